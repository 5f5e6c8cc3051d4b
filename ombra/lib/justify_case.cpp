// Justifying, case conversion, filling, appending and searching.
#include <cctype>
#include <cstring>

#include "ombra/character.h"
#include "ombra/frame/alias.h"
#include "ombra/frame/fortran_string.h"

namespace {

using ombra::fstr;

// Shift is added to letters in From..To; with 'A' - 'a' = -32, 'a' (97) becomes 'A' (65). Bytes
// outside the range stay as they are, and a length of 0 or less changes nothing.
template <char From, char To, int Shift>
void change_case(char* s, int32_t len) {
  for (int32_t i = 0; i < len; ++i)
    if (s[i] >= From && s[i] <= To) s[i] = static_cast<char>(s[i] + Shift);
}

}  // namespace

extern "C" {

// Left-justifies in place: the leading blanks move to the end and the length stays, so "  AB "
// becomes "AB   ". A blank field, or one that starts with text, is left alone.
RT_API void TRIM_h(char* s, int32_t len) {
  std::string_view v = fstr(s, len);
  size_t first = v.find_first_not_of(' ');
  if (first == std::string_view::npos || first == 0) return;
  std::memmove(s, s + first, v.size() - first);
  std::memset(s + v.size() - first, ' ', first);
}
void TRIM(char*, int32_t) OMBRA_ALIAS("TRIM#");
void TRIM_(char*, int32_t) OMBRA_ALIAS("TRIM#");

// Right-justifies in place. For "AB  " the last non-blank is at 1, so shift is 4 - 1 - 1 = 2 and
// the result is "  AB".
RT_API void TRIMR_h(char* s, int32_t len) {
  std::string_view v = fstr(s, len);
  size_t last = v.find_last_not_of(' ');
  if (last == std::string_view::npos) return;
  size_t shift = v.size() - 1 - last;
  if (shift == 0) return;
  // The text moves before the blanks are written, since the fill covers bytes where it began; the
  // two ranges may overlap, hence memmove.
  std::memmove(s + shift, s, last + 1);
  std::memset(s, ' ', shift);
}

RT_API void UPCASE_h(char* s, int32_t len) { change_case<'a', 'z', 'A' - 'a'>(s, len); }
void UPCASE(char*, int32_t) OMBRA_ALIAS("UPCASE#");
void UPCASE_(char*, int32_t) OMBRA_ALIAS("UPCASE#");

RT_API void LCASE_h(char* s, int32_t len) { change_case<'A', 'Z', 'a' - 'A'>(s, len); }
void LCASE(char*, int32_t) OMBRA_ALIAS("LCASE#");
void LCASE_(char*, int32_t) OMBRA_ALIAS("LCASE#");

// Only the first character of the fill string counts; an empty one fills with blanks.
RT_API void CHAR_FILL_h(char* s, const char* fill, int32_t len, int32_t fill_len) {
  if (len <= 0) return;
  std::memset(s, fill_len > 0 ? fill[0] : ' ', static_cast<size_t>(len));
}

RT_API void APPEND_STRING_h(char* s, const char* tail, int32_t len, int32_t tail_len) {
  // Only the low 16 bits count: a length of 65546 is taken as 10.
  const int32_t room = static_cast<int16_t>(len);  // a 16-bit length
  std::string_view v = fstr(s, room);
  // The tail goes straight after the last non-blank, so trailing blanks of S are overwritten: "AB
  // " with "CD" gives "ABCD ". A field without trailing blanks is left unchanged.
  size_t used = ombra::trim_right(v).size();
  if (used >= v.size()) return;
  ombra::assign(s + used, static_cast<int32_t>(v.size() - used), fstr(tail, tail_len));
}

RT_API int32_t NONBLK_h(const char* s, int32_t len) {
  size_t first = fstr(s, len).find_first_not_of(' ');
  return first == std::string_view::npos ? 0 : static_cast<int32_t>(first + 1);
}
int32_t NONBLK(const char*, int32_t) OMBRA_ALIAS("NONBLK#");
int32_t NONBLK_(const char*, int32_t) OMBRA_ALIAS("NONBLK#");

RT_API int32_t INDEX_h(const char* s, const char* sub, int32_t len, int32_t sub_len) {
  std::string_view v = fstr(s, len), w = fstr(sub, sub_len);
  // Positions count from 1, so 0 is free to mean not found.
  if (w.size() > v.size()) return 0;
  size_t at = v.find(w);
  return at == std::string_view::npos ? 0 : static_cast<int32_t>(at + 1);
}
int32_t JNDEX_h(const char*, const char*, int32_t, int32_t) OMBRA_ALIAS("INDEX#");

RT_API char* CENTRE_h(char* result, int32_t result_len, const char* s, const int32_t* width,
                      int32_t len) {
  constexpr int32_t kField = 80;
  ombra::BlankPadded<kField> field;
  std::string_view v = fstr(s, len);
  // Trailing blanks don't count for centring: four characters in a width of 20 start at offset (20
  // - 4) / 2 = 8.
  const int64_t text = static_cast<int64_t>(ombra::trim_right(v).size());
  // A text wider than WIDTH starts at the beginning of the field.
  const int64_t offset = std::max<int64_t>((static_cast<int64_t>(*width) - text) / 2, 0);
  if (offset < kField) {
    size_t n = std::min(v.size(), static_cast<size_t>(kField - offset));
    if (n > 0) std::memcpy(field.text + offset, v.data(), n);
  }
  // The text was built in a separate field, so S has been read completely before the result is
  // written.
  ombra::assign(result, result_len, field.view());
  return result;
}

}  // extern "C"
