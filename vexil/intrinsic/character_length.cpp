// ICHAR, IACHAR, LEN and LEN_TRIM of scalars and arrays.
#include "vexil/intrinsic/character_length.h"

#include "vexil/character.h"
#include "vexil/frame/fatal.h"
#include "vexil/intrinsic/argument_view.h"

namespace vexil {

// Gives the trimmed length as a count, not an index. Only the space character is a blank, so tabs
// and NULs count as content: "ab  " has its last non-blank at index 1 and gives 2.
int32_t last_non_blank(std::string_view s) {
  size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int32_t>(last) + 1;
}

namespace {

int32_t single_byte(const char* s, int32_t len, const char* name) {
  if (len != 1) crash("Invalid string length (%d) to %s", len, name);
  // Going through unsigned char keeps bytes above 127 positive: 0xE9 gives 233 even where char is
  // signed.
  return static_cast<unsigned char>(*s);
}

}  // namespace

}  // namespace vexil

extern "C" {

RT_API int32_t ichar(const char* s, int32_t len) { return vexil::single_byte(s, len, "ICHAR"); }

// No check that the byte is ASCII.
RT_API int32_t iachar(const char* s, int32_t len) { return vexil::single_byte(s, len, "IACHAR"); }

RT_API int32_t f90_len(const char*, int32_t len) { return vexil::usable_length(len); }

RT_API int32_t len_trim(const char* s, int32_t len) {
  return vexil::last_non_blank(vexil::text(s, vexil::usable_length(len)));
}

// The single element_len applies to every element. Results are written through an advancing
// pointer in the order for_each visits the elements.
RT_API vector_desc* len_trima(vector_desc* result, int32_t rank, const cptr_desc* source,
                              int32_t element_len) {
  vexil::ArrayView view(rank, source);
  int32_t* out = vexil::make_temporary<int32_t>(result, view);
  int32_t len = vexil::usable_length(element_len);
  view.for_each([&](const char* element) { *out++ = len_trim(element, len); });
  return result;
}

}  // extern "C"
