/*
 * Builds report texts as std::string values, so callers can join or shorten them before output.
 * One formatter walks the message itself and the other hands the format to vsnprintf, and both
 * take their values from a va_list.
 */
#include "vexil/frame/message_text.h"

#include <cstdint>
#include <cstdio>

namespace vexil {

std::string format_values(const char* message, va_list values) {
  std::string out;
  for (const char* p = message; *p; ++p) {
    // A percent sign that ends the message is copied, since stepping past it would land on the
    // terminating NUL.
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    switch (*++p) {
      case 'd': out += std::to_string(va_arg(values, int32_t)); break;
      case 's': {
        const char* s = va_arg(values, const char*);
        out += s ? s : "(null)";
        break;
      }
      case 'c': {
        char c = static_cast<char>(va_arg(values, int));
        if (c != '\0') out += c;
        break;
      }
      case '%': out += '%'; break;
      default: out += '%'; out += *p; break;
    }
  }
  return out;
}

std::string vformat(const char* format, va_list values) {
  if (!format) return "(null)";
  va_list copy;
  // Measuring uses up a va_list, so the first pass reads a copy and VALUES is still whole for the
  // second.
  va_copy(copy, values);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, values);
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string cut(std::string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace vexil
