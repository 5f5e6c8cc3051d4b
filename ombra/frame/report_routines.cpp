// Reporting routines callable from Fortran, and the host error number.
#include <cstring>
#include <string>

#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame/errors.h"
#include "ombra/frame/alias.h"
#include "ombra/frame/fortran_string.h"

namespace {

using host::Console;
using ombra::fstr;
using ombra::trim_right;

void write_open(std::string_view s) {
  host::console_append(Console::standard, s.data(), static_cast<int32_t>(s.size()));
}
void write_line(std::string_view s) {
  host::console_line(Console::standard, s.data(), static_cast<int32_t>(s.size()));
}

// The system text of CODE in a field of WIDTH characters.
std::string system_field(int code, size_t width) {
  // The resize cuts as well as pads: a system text longer than WIDTH loses its end. Callers that
  // want no padding trim the result.
  std::string s(ombra::system_text(code));
  s.resize(width, ' ');
  return s;
}

// PRERR# and UNIXERR#: TEXT or "System error (CODE)", then the system text.
void console_report(int16_t code, const char* text, int32_t text_len) {
  // A TEXT of nothing but blanks counts as absent, and only then is the number shown: code 5 with
  // a blank TEXT opens with "System error (5): ".
  std::string_view t = trim_right(fstr(text, text_len));
  if (!t.empty()) {
    write_open(t);
    write_open(": ");
  } else {
    write_open("System error (");
    write_open(std::to_string(code));
    write_open("): ");
  }
  if (code == -1)
    write_line("OMBRA library error.");
  else
    write_line(trim_right(system_field(code, 120)));
}

}  // namespace

extern "C" {

RT_API void RUNERR_h(const int16_t* n) {
  std::string body = "Error: " + std::string(ombra::message(*n));
  std::string_view t = trim_right(body);
  host::error_report(t.data(), static_cast<int32_t>(t.size()));
}

RT_API void FORTRAN_ERROR_MESSAGE_h(const int16_t* n, char* msg, int32_t msg_len) {
  // Numbers above 10000 are system codes shifted by 10000: 10005 gives "NT ERROR: " and the text
  // of system code 5, while 10000 itself is still looked up with message().
  std::string text = *n > 10000 ? "NT ERROR: " + std::string(ombra::system_text(*n - 10000))
                                : std::string(ombra::message(*n));
  text.resize(130, ' ');
  ombra::assign(msg, msg_len, text);
}

RT_API void SET_ERRSTRG_h(const char* text, int32_t text_len) {
  // The string kept here is what neaten puts in place of "%1", less its trailing blanks.
  ombra::assign(LIB_h_.error_string, sizeof LIB_h_.error_string, fstr(text, text_len));
}

RT_API void DUMP_CORE_ON_ERROR_h(void) { LIB_h_.dump_core_flag = 1; }

RT_API void ERROR_h(const char* text, int32_t text_len) {
  std::string body = "Error: " + std::string(fstr(text, text_len));
  // The 120 characters include the seven of "Error: ", so at most 113 of TEXT survive.
  body.resize(120, ' ');
  ombra::error_text(trim_right(body), true);
}

RT_API void ERR77_h(const char* text, const int16_t* code, int32_t text_len) {
  if (*code == 0) return;
  std::string m = system_field(*code, 80);
  // A code whose system text is blank prints nothing, yet the program still exits with 1.
  if (!trim_right(m).empty()) {
    write_open(trim_right(fstr(text, text_len)));
    write_open(": ");
    write_line(trim_right(m));
  }
  ombra::exit_program(1);
}
void ERR77(const char*, const int16_t*, int32_t) OMBRA_ALIAS("ERR77#");

// Prints the same report as UNIXERR# but returns to the caller, where UNIXERR# goes on to exit
// with 1. Both take code 0 as no error and do nothing.
RT_API void PRERR_h(const int16_t* code, const char* text, int32_t text_len) {
  if (*code != 0) console_report(*code, text, text_len);
}

RT_API void UNIXERR_h(const int16_t* code, const char* text, int32_t text_len) {
  if (*code == 0) return;
  console_report(*code, text, text_len);
  ombra::exit_program(1);
}

// Exits with the code itself; a code whose low byte is 0 would read as
// success, so it exits with 1.
RT_API void DOSERR_h(const int16_t* code) {
  if (*code == 0) return;
  write_line(system_field(*code, 120));
  ombra::exit_program((*code & 0xFF) == 0 ? 1 : *code);
}

RT_API void UNIX_ERROR_MESSAGE_h(const int16_t* code, char* text, int32_t text_len) {
  ombra::assign(text, text_len, ombra::system_text(*code));
}
void DOS_ERROR_MESSAGE_h(const int16_t*, char*, int32_t)
    OMBRA_ALIAS("UNIX_ERROR_MESSAGE#");

// BUF must have room for the whole text and the closing zero, as no length is passed to limit the
// copy. The result is BUF itself.
RT_API char* get_errtext(int n, char* buf) {
  std::string_view s = ombra::system_text(n);
  std::memcpy(buf, s.data(), s.size());
  buf[s.size()] = '\0';
  return buf;
}

RT_API void GET_ERRNO_h(int16_t* n) { *n = static_cast<int16_t>(host::get_errno()); }
RT_API void SET_ERRNO_h(const int16_t* n) { host::set_errno(*n); }

}  // extern "C"
