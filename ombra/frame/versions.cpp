// Version numbers, in hundredths, and the check of the host library's.
#include <cstdio>

#include "host/ombra_services.h"
#include "ombra/frame.h"
#include "ombra/frame/errors.h"
#include "ombra/frame/fortran_string.h"

namespace {

constexpr int32_t kLibraryVersion = 125;
// Hundredths keep the comparison in whole numbers: 130 is version 1.30 and is divided by 100 only
// for printing.
constexpr int32_t kOldestHost = 130;

std::string f5_2(int32_t hundredths) {
  char text[32];
  // The width of 5 puts a blank before a version below 10.00: 130 becomes " 1.30".
  std::snprintf(text, sizeof text, "%5.2f", hundredths / 100.0);
  return text;
}

void error_open(const std::string& s) {
  host::console_append(host::Console::error, s.data(), static_cast<int32_t>(s.size()));
}
void error_line(const std::string& s) {
  host::console_line(host::Console::error, s.data(), static_cast<int32_t>(s.size()));
}

}  // namespace

extern "C" {

RT_API int32_t _get_ombralib_ver(void) { return kLibraryVersion; }
RT_API int32_t _get_compiled_orclib_ver(void) { return kOldestHost; }

RT_API int32_t _invalid_orclib_ver(void) {
  const int32_t v = host::orc_lib_version();
  // The result is the outdated version itself, or 0 when the host is recent enough: 129 gives 129,
  // 130 gives 0.
  return v < kOldestHost ? v : 0;
}

RT_API void VALIDATE_ORC_LIBRARY_h(void) {
  const int32_t v = _invalid_orclib_ver();
  // Returning here is the normal case; past it the message goes to the error console and the
  // program exits with -1.
  if (v <= 0) return;
  error_open("Found old version of tarrlibc.dll : Ver[");
  error_open(f5_2(v));
  error_line(" ]");
  error_open("This version of ombralib.dll requires ");
  error_open("tarrlibc.dll version [");
  error_open(f5_2(kOldestHost));
  error_line(" ]");
  error_open("Contact your distributor for latest version of ");
  error_line("orclibc.dll");
  ombra::exit_program(-1);
}

RT_API void OMBRA_LIBRARY_VERSION_h(char* text, int32_t text_len) {
  char v[16];
  // Version 125 gives "1.25" with no leading blank, unlike f5_2.
  std::snprintf(v, sizeof v, kLibraryVersion > 1000 ? "%5.2f" : "%4.2f", kLibraryVersion / 100.0);
  ombra::assign(text, text_len, v);
}

// The host has no stack service to adjust: nothing to pass on.
RT_API int32_t ADJUST_STACK_uu(void) { return 0; }

}  // extern "C"
