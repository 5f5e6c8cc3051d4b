// Giving a file name a three-character suffix.
#include <cctype>
#include <cstring>
#include <string>

#include "ombra/character.h"
#include "ombra/frame/fortran_string.h"

namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool is_separator(char c) { return c == ':' || c == '\\' || c == '/' || c == '.'; }

// KEEP: leave an existing suffix alone and only report whether it differs.
// The whole of FILE is used; a name without room for ".xxx" is left as it is.
void set_suffix(char* file, const char* suffix, int16_t* changed, int32_t file_len,
                int32_t suffix_len, bool keep) {
  *changed = 0;
  std::string_view name = ombra::fstr(file, file_len);
  ombra::BlankPadded<3> wanted(ombra::fstr(suffix, suffix_len));
  ombra::BlankPadded<3> wanted_upper = wanted;
  for (char& c : wanted_upper.text) c = upper(c);

  const size_t used = ombra::trim_right(name).size();
  size_t p = used;  // 1-based position of the last separator, 0 when none
  while (p > 0 && !is_separator(name[p - 1])) --p;
  size_t stem = used;
  if (p > 0 && name[p - 1] == '.') {
    std::string old;
    size_t end = keep ? std::min(p + 3, name.size()) : used;
    for (size_t i = p; i < end; ++i) old.push_back(upper(name[i]));
    old.resize(std::max<size_t>(old.size(), 3), ' ');
    bool differs = ombra::trim_right(old) != ombra::trim_right(wanted_upper.view());
    if (keep) {
      *changed = differs;
      return;
    }
    if (p - 1 + 4 > name.size()) return;
    *changed = differs;
    stem = p - 1;
  }
  if (stem + 4 > name.size()) return;
  file[stem] = '.';
  std::memcpy(file + stem + 1, wanted.text, 3);
  for (size_t i = stem + 4; i < used; ++i) file[i] = ' ';  // rest of a longer old suffix
}

}  // namespace

extern "C" {

RT_API void SET_SUFFIX_h(char* file, const char* suffix, int16_t* changed, int32_t file_len,
                         int32_t suffix_len) {
  set_suffix(file, suffix, changed, file_len, suffix_len, false);
}

RT_API void SET_SUFFIX1_h(char* file, const char* suffix, int16_t* changed, int32_t file_len,
                          int32_t suffix_len) {
  set_suffix(file, suffix, changed, file_len, suffix_len, true);
}

}  // extern "C"
