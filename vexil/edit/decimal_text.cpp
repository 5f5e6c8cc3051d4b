#include "vexil/edit/decimal_text.h"
#include "vexil/edit/field_writer.h"
#include "vexil/edit/output_editing.h"

#include <charconv>
#include <cmath>

namespace vexil {

ScientificDigits scientific_digits(double x, int32_t precision, char* buffer) {
  if (precision > kMaxScientificPrecision) precision = kMaxScientificPrecision;
  auto r = std::to_chars(buffer, buffer + kScientificBuffer, std::fabs(x), std::chars_format::scientific,
                         precision);
  // d[.ddd]e±xx: the point is dropped so that the digits are contiguous.
  char* p = buffer + 1;
  if (*p == '.') {
    std::memmove(p, p + 1, static_cast<size_t>(precision));
    p += precision;
  }
  ScientificDigits out{buffer, static_cast<int32_t>(p - buffer), 0};
  const char* q = buffer + (out.count == 1 ? 1 : out.count + 1);
  ++q;  // 'e'
  bool minus = *q++ == '-';
  int32_t v = 0;
  for (; q < r.ptr; ++q) v = v * 10 + (*q - '0');
  out.exponent = minus ? -v : v;
  return out;
}

char field_sign(bool negative) { return negative ? '-' : io_state.plus_sign ? '+' : 0; }

int32_t nonfinite_field(double x, bool negative, int64_t w) {
  bool nan = std::isnan(x);
  char sign = nan ? 0 : field_sign(negative);
  int64_t sign_len = sign ? 1 : 0;
  const char* text = nan ? "NaN" : sign_len + 8 <= w ? "Infinity" : "Inf";
  int64_t len = static_cast<int64_t>(std::strlen(text));
  if (sign_len + len > w) return stars(w);
  FieldWriter out;
  out.repeat(' ', w - sign_len - len);
  if (sign) out.put(sign);
  out.put(text, len);
  return out.finish();
}

}  // namespace vexil
