// Wildcard matching and WILDCHECK#.
#include "ombra/lib/wildcard.h"

#include "ombra/files.h"
#include "ombra/lib/compare.h"
#include "ombra/lib/fortran_string.h"

namespace {

// Whether the set starting at pattern[at] == '[' holds C; END receives the
// position after its "]".  False with END = npos when the set is not closed.
bool in_set(std::string_view pattern, size_t at, unsigned char c, size_t* end) {
  size_t i = at + 1;
  const bool negated = i < pattern.size() && pattern[i] == '!';
  if (negated) ++i;
  const size_t close = pattern.find(']', i + 1);
  if (i >= pattern.size() || close == std::string_view::npos) {
    *end = std::string_view::npos;
    return false;
  }
  bool found = false;
  for (; i < close; ++i) {
    const auto low = static_cast<unsigned char>(pattern[i]);
    if (i + 2 < close && pattern[i + 1] == '-') {
      found |= low <= c && c <= static_cast<unsigned char>(pattern[i + 2]);
      i += 2;
    } else {
      found |= low == c;
    }
  }
  *end = close + 1;
  return found != negated;
}

// Whether the one-character element at pattern[p] matches C; NEXT
// receives the position after it.
bool element_matches(std::string_view pattern, size_t p, char c, size_t* next) {
  if (pattern[p] == '[') {
    size_t end;
    const bool hit = in_set(pattern, p, static_cast<unsigned char>(c), &end);
    if (end != std::string_view::npos) {
      *next = end;
      return hit;
    }
  }
  *next = p + 1;
  return pattern[p] == '?' || pattern[p] == c;
}

}  // namespace

namespace ombra {

// Left to right, remembering only the last "*": a mismatch after it retries
// the text one character further on, so no position pair is tried twice.
bool wild_match(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0;
  size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    size_t next;
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      star_n = n;
    } else if (p < pattern.size() && element_matches(pattern, p, name[n], &next)) {
      p = next;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace ombra

extern "C" {

RT_API int32_t WILDCHECK_h(const char* pattern, const char* name, int32_t pattern_len, int32_t name_len) {
  std::string_view p = ombra::fstr(pattern, pattern_len), n = ombra::fstr(name, name_len);
  if (p.find_first_of("*?[") == std::string_view::npos) return ombra::compare_padded(p, n) == 0;
  return ombra::wild_match(ombra::trim_right(p), ombra::trim_right(n));
}

}  // extern "C"
