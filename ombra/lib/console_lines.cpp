// Text to the console and the error console: whole lines, partial lines,
// trimmed forms and line ends.
#include <cstring>

#include "host/ombra_services.h"
#include "ombra/console.h"
#include "ombra/lib/alias.h"
#include "ombra/lib/fortran_string.h"

namespace {

using host::Console;

constexpr Console kOut = Console::standard;
constexpr Console kErr = Console::error;

void line(Console c, const char* s, int32_t n) {
  // An empty text still ends the line, so it goes out as a bare newline.
  if (n <= 0)
    host::console_newline(c);
  else
    host::console_line(c, s, n);
}

void append(Console c, const char* s, int32_t n) {
  // Unlike line(), an empty text has no effect here.
  if (n > 0) host::console_append(c, s, n);
}

int32_t last_nonblank(const char* s, int32_t len) {
  return static_cast<int32_t>(ombra::trim_right(ombra::fstr(s, len)).size());
}

// S as its C string would be: without trailing blanks, one blank when
// blank, and ended by a NUL inside it.
std::string_view c_text(const char* s, int32_t len) {
  // Blanks are trimmed before the NUL is looked for, so blanks in front of a NUL stay: "AB",
  // blank, NUL, "CD" gives "AB" and one blank. Without a NUL, find gives npos and substr keeps the
  // whole text.
  std::string_view t = ombra::trim_right(ombra::fstr(s, len));
  if (t.empty()) return " ";
  return t.substr(0, t.find('\0'));
}

void c_line(Console c, const char* s, int32_t len) {
  const std::string_view t = c_text(s, len);
  host::console_line(c, t.data(), static_cast<int32_t>(t.size()));
}

void c_append(Console c, const char* s, int32_t len) {
  const std::string_view t = c_text(s, len);
  append(c, t.data(), static_cast<int32_t>(t.size()));
}

}  // namespace

extern "C" {

// Writes the declared length, trailing blanks included; SOU_h is the trimmed form.
RT_API void COU_h(const char* s, int32_t len) { line(kOut, s, len); }
// The count comes from N alone and the declared length is unused, so the caller must keep N within
// the string.
RT_API void COU1_h(const char* s, const int32_t* n, int32_t) { line(kOut, s, *n); }
RT_API void ERRCOU_h(const char* s, int32_t len) { line(kErr, s, len); }
RT_API void ERRCOU1_h(const char* s, const int32_t* n, int32_t) { line(kErr, s, *n); }
RT_API void COUA_h(const char* s, int32_t len) { append(kOut, s, len); }
RT_API void COUA1_h(const char* s, const int32_t* n, int32_t) { append(kOut, s, *n); }
RT_API void ERRCOUA_h(const char* s, int32_t len) { append(kErr, s, len); }
RT_API void ERRCOUA1_h(const char* s, const int32_t* n, int32_t) { append(kErr, s, *n); }

// Not an alias of COU_h: this name goes through c_text, so trailing blanks go, a NUL ends the text
// and a blank string prints one blank.
RT_API void COU(const char* s, int32_t len) { c_line(kOut, s, len); }
RT_API void COU_(const char*, int32_t) __attribute__((alias("COU")));
RT_API void ERRCOU(const char* s, int32_t len) { c_line(kErr, s, len); }
RT_API void ERRCOU_(const char*, int32_t) __attribute__((alias("ERRCOU")));
// A blank string appends one blank, where SOUA_h appends nothing.
RT_API void COUA(const char* s, int32_t len) { c_append(kOut, s, len); }
RT_API void COUA_(const char*, int32_t) __attribute__((alias("COUA")));
RT_API void ERRCOUA(const char* s, int32_t len) { c_append(kErr, s, len); }
RT_API void ERRCOUA_(const char*, int32_t) __attribute__((alias("ERRCOUA")));

// A blank string has length 0 after trimming and so gives a bare newline.
RT_API void SOU_h(const char* s, int32_t len) { line(kOut, s, last_nonblank(s, len)); }
RT_API void SOU(const char*, int32_t) OMBRA_ALIAS("SOU#");
RT_API void SOU_(const char*, int32_t) OMBRA_ALIAS("SOU#");
// With the count given by the caller there is nothing to trim, so the COU1# code serves both
// names.
RT_API void SOU1_h(const char*, const int32_t*, int32_t) OMBRA_ALIAS("COU1#");
// Trailing blanks are lost, so a caller that needs a gap before the next part must use COUA_h.
RT_API void SOUA_h(const char* s, int32_t len) { append(kOut, s, last_nonblank(s, len)); }
RT_API void SOUA(const char*, int32_t) OMBRA_ALIAS("SOUA#");
RT_API void SOUA_(const char*, int32_t) OMBRA_ALIAS("SOUA#");
RT_API void ERRSOU_h(const char* s, int32_t len) { line(kErr, s, last_nonblank(s, len)); }
RT_API void ERRSOU1_h(const char*, const int32_t*, int32_t) OMBRA_ALIAS("ERRCOU1#");
RT_API void ERRSOUA_h(const char* s, int32_t len) { append(kErr, s, last_nonblank(s, len)); }
// As with SOU1_h, an explicit count makes the trimmed and untrimmed forms the same.
RT_API void ERRSOUA1_h(const char*, const int32_t*, int32_t) OMBRA_ALIAS("ERRCOUA1#");

RT_API void NEWLINE_h(void) { host::console_newline(kOut); }
RT_API void NEWLINE(void) OMBRA_ALIAS("NEWLINE#");
RT_API void NEWLINE_(void) OMBRA_ALIAS("NEWLINE#");
RT_API void ERRNEWLINE_h(void) { host::console_newline(kErr); }

}  // extern "C"
