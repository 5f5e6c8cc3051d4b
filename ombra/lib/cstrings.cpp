// Conversion between Fortran strings and NUL-terminated strings.
#include <cstring>

#include "ombra/character.h"
#include "ombra/frame/fortran_string.h"

namespace {

// A null string reads as empty.
std::string_view c_view(const char* s) { return s ? std::string_view(s) : std::string_view(); }

}  // namespace

extern "C" {

RT_API void MAKE_CSTRING_h(const char* text, char* buffer, const int32_t* length) {
  std::string_view t = ombra::trim_right(ombra::fstr(text, *length));
  if (t.empty()) {
    buffer[0] = ' ';
    buffer[1] = '\0';
    return;
  }
  std::memmove(buffer, t.data(), t.size());
  buffer[t.size()] = '\0';
}

RT_API void GET_CSTRING_h(char* s, const char* cstring, const int32_t* length) {
  ombra::assign(s, *length, c_view(cstring));
}

// The C string comes from the RETURNED_CSTRING# entry, which takes it from eax.
void ombra_returned_cstring_body(char* s, const int32_t* length, const char* cstring) {
  ombra::assign(s, *length, c_view(cstring));
}

RT_API char* GETSTR_h(char* result, int32_t result_len, const int32_t* p) {
  const char* s = reinterpret_cast<const char*>(static_cast<uintptr_t>(*p));
  ombra::assign(result, result_len, c_view(s));
  return result;
}

}  // extern "C"
