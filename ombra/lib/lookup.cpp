// Keyword lookup and binary search of a sorted character array.
#include <cctype>
#include <string>

#include "ombra/character.h"
#include "ombra/lib/compare.h"
#include "ombra/frame/fortran_string.h"

extern "C" {

// Gives the word's position in LIST counting from 1, or -1. Only the word is raised to upper case,
// so an entry of LIST with lower-case letters cannot match.
RT_API void IDENT_h(const char* word, const char* list, int16_t* result, int32_t word_len,
                    int32_t list_len) {
  constexpr size_t kWordField = 20;
  std::string_view w = ombra::trim_right(ombra::fstr(word, word_len));
  std::string_view l = ombra::fstr(list, list_len);
  *result = -1;
  if (w.size() >= kWordField) return;
  std::string wanted(w);
  for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The blank keeps "AB" from matching "ABC", but the last entry needs one too: "BLUE" is not
  // found in "RED BLUE".
  wanted.push_back(' ');  // the word must be followed by a blank in LIST
  int16_t number = 0;
  size_t p = 0;
  while (p + wanted.size() <= l.size()) {
    // Each blank ends an entry, so two in a row count an empty one: in "A  B " the B is number 3.
    ++number;
    if (l.substr(p, wanted.size()) == wanted) {
      *result = number;
      return;
    }
    while (p < l.size() && l[p] != ' ') ++p;
    if (p >= l.size()) return;
    ++p;
  }
}

RT_API void CHSEEK_h(const char* key, const char* array, const int32_t* n, int32_t* result,
                     int32_t key_len, int32_t element_len) {
  *result = 0;
  const int32_t count = *n;
  if (count < 1) return;
  const int32_t size = static_cast<int16_t>(element_len);  // a 16-bit length
  std::string_view k = ombra::fstr(key, key_len);
  auto element = [&](int64_t i) {
    return ombra::fstr(array + (i - 1) * static_cast<int64_t>(std::max(size, 0)), size);
  };
  // P becomes the first power of two above the count, in 64 bits so that doubling cannot overflow.
  // A count of 5 gives p = 8, first probe 4 and step 2.
  int64_t p = 1;
  while (p <= count) p *= 2;
  int64_t i = p / 2, step = p / 4;
  for (;;) {
    // A probe beyond the array counts as too large and sends the search back: with 5 elements, a
    // key above the fourth probes 4, 6, then 5.
    int c = i <= count ? ombra::compare_padded(element(i), k) : 1;
    if (c == 0) {
      *result = static_cast<int32_t>(i);
      return;
    }
    i += c > 0 ? -step : step;
    if (step == 0) return;
    step /= 2;
  }
}

}  // extern "C"
