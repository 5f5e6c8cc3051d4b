// F editing, and the asterisks of a field too narrow for its value.
#include "vexil/edit/decimal_text.h"
#include "vexil/edit/exact_decimal.h"
#include "vexil/edit/output_editing.h"

#include <charconv>
#include <cmath>

namespace vexil {

namespace {

// Digits after the point that are converted; further ones are zeros.
constexpr int32_t kMaxFixedDecimals = 344;
// 309 integer digits, the point and the decimals.
constexpr int32_t kFixedBuffer = 309 + 1 + kMaxFixedDecimals + 16;

// kP: K multiplications by 10 (or by 0.1), as many as change the value.
double scaled(double x, int32_t k) {
  for (; k > 0 && std::isfinite(x) && x != 0; --k) x = times_ten(x);
  for (; k < 0 && std::isfinite(x) && x != 0; ++k) x *= 0.1;
  return x;
}

bool rounds_to_zero(const char* text, int32_t len) {
  for (int32_t i = 0; i < len; ++i)
    if (text[i] != '0' && text[i] != '.' && text[i] != ' ') return false;
  return true;
}

// X with D decimals: the integer digits (at least "0"), the point and the
// decimals, correctly rounded.
int32_t fixed_text(double x, int32_t d, char* text) {
  uint64_t r;
  if (scaled_integer(x, d, r)) {
    int32_t n = digit_count(r);
    int32_t whole = n > d ? n - d : 1;
    int32_t total = whole + d;
    fixed_digits(r, total, text + 1);
    editing::move_bytes(text, text + 1, static_cast<size_t>(whole));
    text[whole] = '.';
    return total + 1;
  }
  auto r2 = std::to_chars(text, text + kFixedBuffer, x, std::chars_format::fixed, d);
  int32_t len = static_cast<int32_t>(r2.ptr - text);
  if (d == 0) text[len++] = '.';
  return len;
}

}  // namespace

int32_t output_stars(int64_t w, const RecordSink& sink) {
  FieldWriter out(sink);
  out.repeat('*', w);
  return out.finish();
}

int32_t output_F(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  const int32_t w = edit.w;
  int32_t d = edit.d;
  x = scaled(x, modes.scale);
  bool negative = is_negative(x);
  x = std::fabs(x);
  if (!std::isfinite(x)) return nonfinite_field(x, negative, w, modes, sink);
  if (d < 0) d = 0;
  int32_t converted = d < kMaxFixedDecimals ? d : kMaxFixedDecimals;
  char text[kFixedBuffer];
  int32_t len = fixed_text(x, converted, text);
  int64_t zeros = int64_t{d} - converted;
  if (negative && rounds_to_zero(text, len)) negative = false;
  char sign = field_sign(negative, modes);
  int64_t n = len + zeros + (sign ? 1 : 0);
  int32_t skip = 0;
  if (n == int64_t{w} + 1 && len >= 3 && text[0] == '0') {
    skip = 1;
    --n;
  }
  if (n > w) return output_stars(w, sink);
  FieldWriter out(sink);
  out.repeat(' ', w - n);
  if (sign) out.put(sign);
  out.put(text + skip, len - skip);
  out.repeat('0', zeros);
  return out.finish();
}

}  // namespace vexil
