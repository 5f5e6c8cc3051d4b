// Environment variables: GETENV#, DOSPARAM# and PUTENV#.
#include <cstdlib>
#include <cstring>
#include <string>

#include "ombra/lib/fortran_string.h"
#include "ombra/process.h"

namespace {

constexpr size_t kValueArea = 160;
constexpr size_t kParameterArea = 120;
constexpr size_t kAssignmentArea = 160;

// The name as its C string would be: trailing blanks gone, a blank name one blank.
std::string c_name(const char* name, int32_t name_len) {
  const std::string_view n = ombra::trim_right(ombra::fstr(name, name_len));
  return n.empty() ? std::string(" ") : std::string(n);
}

}  // namespace

extern "C" {

RT_API char* GETENV_h(char* result, int32_t result_len, const char* name, int32_t name_len) {
  const char* value = std::getenv(c_name(name, name_len).c_str());
  const ombra::Field<kValueArea> area(value ? value : "");
  ombra::assign(result, result_len, area.view());
  return result;
}

RT_API void DOSPARAM_h(const char* name, char* value, int32_t name_len, int32_t value_len) {
  ombra::Field<kParameterArea> area;
  GETENV_h(area.text, kParameterArea, name, name_len);
  ombra::assign(value, value_len, area.view());
}

// NAME=VALUE in 160 characters, VALUE cut to what is left; a blank NAME or
// one leaving no room for "=" is refused.  The string stays with the
// environment for the rest of the process.
RT_API void PUTENV_h(const char* name, const char* value, int16_t* err, int32_t name_len, int32_t value_len) {
  *err = -1;
  ombra::Field<kAssignmentArea> area(ombra::fstr(name, name_len));
  const size_t used = area.trimmed().size();
  if (used == 0 || used >= kAssignmentArea) return;
  area.text[used] = '=';
  ombra::assign(area.text + used + 1, static_cast<int32_t>(kAssignmentArea - used - 1),
                ombra::fstr(value, value_len));
  const std::string_view text = area.trimmed();
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  *err = static_cast<int16_t>(::putenv(copy));
  if (*err != 0) std::free(copy);
}

}  // extern "C"
