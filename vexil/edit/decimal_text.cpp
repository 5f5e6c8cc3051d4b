#include "vexil/edit/decimal_text.h"
#include "vexil/edit/exact_decimal.h"
#include "vexil/edit/output_editing.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace vexil {

namespace {

// floor(log2(X)) of a positive finite double, from its bits.
int32_t binary_exponent_of(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int32_t field = static_cast<int32_t>(bits >> 52);
  if (field != 0) return field - 1023;
  return std::ilogb(x);  // subnormal
}

// Up to 17 significant digits of a normal double by exact integer scaling;
// false when the value needs the general conversion.
bool quick_scientific(double x, int32_t precision, char* buffer, ScientificDigits& out) {
  if (precision > 16) return false;
  int32_t digits = precision + 1;
  if (x == 0) {
    std::memset(buffer, '0', static_cast<size_t>(digits));
    out = {buffer, digits, 0};
    return true;
  }
  int32_t binary_exponent = binary_exponent_of(x);
  int32_t e10 = (binary_exponent * 78913) >> 18;  // floor(e2 * log10(2)), or one below
  // One below when x reaches the next power of ten (a guess near it: the
  // scaled integer below decides).
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                     1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  constexpr int32_t kTensTop = 19;
  const int32_t next = e10 + 1;
  if (next >= 0 ? next <= kTensTop && x >= kTens[next] : next >= -kTensTop && x * kTens[-next] >= 1.0) ++e10;
  uint64_t low = power_of_ten(digits - 1), high = low * 10;
  for (int32_t attempt = 0; attempt < 3; ++attempt) {
    uint64_t r;
    if (!scaled_integer(x, digits - 1 - e10, r)) return false;
    if (r >= high) {
      ++e10;
    } else if (r < low) {
      --e10;
    } else {
      fixed_digits(r, digits, buffer);
      out = {buffer, digits, e10};
      return true;
    }
  }
  return false;
}

}  // namespace

ScientificDigits scientific_digits(double x, int32_t precision, char* buffer) {
  x = std::fabs(x);
  ScientificDigits quick;
  if (quick_scientific(x, precision, buffer, quick)) return quick;
  if (precision > kMaxScientificPrecision) precision = kMaxScientificPrecision;
  auto r = std::to_chars(buffer, buffer + kScientificBuffer, x, std::chars_format::scientific,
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

double times_ten(double x) {
  if (!std::isfinite(x) || std::fabs(x) < 1e300) return x * 10.0;
  // x = f * 2^e: f * 10 rounds as x * 10 does while the product is normal.
  int e;
  double y = std::frexp(x, &e) * 10.0;
  if (std::ilogb(y) + e > DBL_MAX_EXP - 1) return std::copysign(HUGE_VAL, x);
  return std::ldexp(y, e);
}


int32_t nonfinite_field(double x, bool negative, int64_t w, const EditModes& modes,
                        const RecordSink& sink) {
  bool nan = std::isnan(x);
  char sign = nan ? 0 : field_sign(negative, modes);
  int64_t sign_len = sign ? 1 : 0;
  const char* text = nan ? "NaN" : sign_len + 8 <= w ? "Infinity" : "Inf";
  int64_t len = static_cast<int64_t>(std::strlen(text));
  if (sign_len + len > w) return output_stars(w, sink);
  FieldWriter out(sink);
  out.repeat(' ', w - sign_len - len);
  if (sign) out.put(sign);
  out.put(text, len);
  return out.finish();
}

}  // namespace vexil
