// E, D and EN editing: a mantissa and an exponent.
#include "vexil/edit/decimal_text.h"
#include "vexil/edit/exact_decimal.h"
#include "vexil/edit/output_editing.h"
#include "vexil/frame.h"

#include <cmath>

namespace vexil {

namespace {

// Significant digits converted in E editing; further ones are zeros.
constexpr int32_t kMaxEPrecision = 40;

// The digit string DIGITS followed by as many zeros as asked.
struct DigitRun {
  const char* digits;
  int64_t count;

  // Puts the characters from FROM up to but not including TO. With count 3, from 1 and to 5, that
  // is two stored digits and two zeros. When TO falls inside the stored digits the zero count is
  // negative, and repeat has to add nothing.
  void write(FieldWriter& out, int64_t from, int64_t to) const {
    if (from < count) out.put(digits + from, std::min(to, count) - from);
    out.repeat('0', to - std::max(from, count));
  }
};

// The exponent part: LETTER (none when it is 0), the sign and DIGITS digits.
[[gnu::always_inline]] inline void write_exponent(FieldWriter& out, char letter, int64_t exponent, int64_t digits) {
  // Negated as unsigned, so that the lowest int64_t does not overflow.
  uint64_t magnitude = exponent < 0 ? 0 - static_cast<uint64_t>(exponent) : static_cast<uint64_t>(exponent);
  const char sign = exponent < 0 ? '-' : '+';
  if (magnitude < 100 && digits == 2) {  // the usual case, in one piece
    const uint32_t m = static_cast<uint32_t>(magnitude);
    const char text[4] = {letter, sign, static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
    if (letter)
      out.put(text, 4);
    else
      out.put(text + 1, 3);
    return;
  }
  if (letter) out.put(letter);
  out.put(sign);
  int32_t n = digit_count(magnitude);
  // Both callers have already turned away a magnitude with more than DIGITS digits, so the padding
  // is not negative.
  out.repeat('0', digits - n);
  char text[24];
  fixed_digits(magnitude, n, text);
  out.put(text, n);
}

}  // namespace

int32_t output_E(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  const int32_t w = edit.w, d = edit.d;
  const char letter = edit.letter;
  // D has no exponent width of its own.
  const int32_t e = letter == 'D' ? -1 : edit.e;
  bool unsized = e < 0;
  int64_t ee = unsized ? 2 : e;
  int32_t k = modes.scale;
  // Keeps the digit counts below sound: k <= 0 leaves d + k >= 1 digits after the zeros, and k > 0
  // leaves d + 1 - k >= 0 decimals.
  if (!(k > -int64_t{d} && k <= int64_t{d} + 1)) return ioerr(102, k, d);
  bool negative = is_negative(x);
  x = std::fabs(x);
  char sign = field_sign(negative, modes);
  // The 4 is one digit before the point, the point, the exponent letter and the exponent sign. For
  // w = 12, d = 4 and two exponent digits, 12 - 10 leaves 2 blanks when there is no sign.
  int64_t room = int64_t{w} - (int64_t{d} + ee + 4) - (sign ? 1 : 0);
  bool leading_zero = true;
  int64_t significant = int64_t{d} + 1;
  if (k <= 0) {
    // The zero before the point is optional, so a field one position short is saved by dropping
    // it.
    if (room < 0) {
      leading_zero = false;
      ++room;
    }
    significant = int64_t{d} + k;
  }
  if (room < 0) return output_stars(w, sink);
  if (!std::isfinite(x)) return nonfinite_field(x, negative, w, modes, sink);
  int32_t precision = static_cast<int32_t>(std::min<int64_t>(significant - 1, kMaxEPrecision));
  char buffer[kScientificBuffer];
  ScientificDigits sci = scientific_digits(x, precision, buffer);
  DigitRun run{sci.digits, sci.count};
  // The digits read as 0.d1d2... times 10^(exponent + 1), and moving the point K places right
  // takes K off. 1234 has sci.exponent 3, giving 4 for k = 0 and 3 for k = 1. Zero prints exponent
  // 0 under every scale.
  int64_t exponent = x == 0 ? 0 : int64_t{sci.exponent} + 1 - k;
  uint64_t magnitude = exponent < 0 ? 0 - static_cast<uint64_t>(exponent) : static_cast<uint64_t>(exponent);
  int64_t exponent_digits = ee;
  bool with_letter = true;
  if (!unsized && ee == 1) {
    if (magnitude > 9) return output_stars(w, sink);
  } else if (unsized && magnitude >= 100) {
    if (magnitude > 999) return ioerr(103, letter);
    // Three digits without the letter fill the same four positions as the letter form, so ROOM
    // still holds.
    with_letter = false;
    exponent_digits = 3;
  } else if (digit_count(magnitude) > ee) {
    return output_stars(w, sink);
  }
  FieldWriter out(sink);
  out.repeat(' ', room);
  if (sign) out.put(sign);
  if (k <= 0) {
    if (leading_zero) out.put('0');
    out.put('.');
    out.repeat('0', -int64_t{k});
    run.write(out, 0, significant);
  } else if (sci.digits == buffer && significant <= sci.count) {
    // The digits with the point among them, in one piece.
    editing::move_bytes(buffer + k + 1, buffer + k, static_cast<size_t>(significant - k));
    // For k = 1 and digits 1234, 234 has moved up one place and the point fills the gap: 1.234.
    buffer[k] = '.';
    out.put(buffer, significant + 1);
  } else {
    run.write(out, 0, k);
    out.put('.');
    run.write(out, k, significant);
  }
  write_exponent(out, with_letter ? letter : '\0', exponent, exponent_digits);
  return out.finish();
}

// The exponent is a multiple of three, with R = 1 to 3 digits before the point.
int32_t output_EN(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  const int32_t w = edit.w, d = edit.d, e = edit.e;
  bool unsized = e < 0;
  int64_t ee = unsized ? 2 : e;
  bool negative = is_negative(x);
  x = std::fabs(x);
  char sign = field_sign(negative, modes);
  int64_t room = int64_t{w} - (int64_t{d} + ee + 4) - (sign ? 1 : 0);
  if (room < 0) return output_stars(w, sink);
  if (!std::isfinite(x)) return nonfinite_field(x, negative, w, modes, sink);
  // Every significant digit of the double, so that rounding half up at
  // r + d digits sees the exact value.
  char buffer[kScientificBuffer];
  ScientificDigits sci = scientific_digits(x, kMaxScientificPrecision, buffer);
  int32_t X = sci.exponent;
  // The remainder of a negative X is negative in C++, hence the + 3. X = 4 gives r = 2 and E = 3;
  // X = -1 gives r = 3 and E = -3.
  int32_t r = ((X % 3) + 3) % 3 + 1;
  int64_t keep = r + int64_t{d};
  int64_t E = int64_t{X} + 1 - r;
  char* digits = buffer;
  int64_t count = std::min<int64_t>(keep, sci.count);
  if (keep < sci.count && digits[keep] >= '5') {
    // The carry runs left through the nines, turning them into zeros.
    int64_t i = keep - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // All kept digits were nines, so the value is now the next power of ten and the point moves.
      // 9996 with d = 2 goes from r = 1 to r = 2 and prints 10.00E+03; from r = 3 it wraps to r =
      // 1 and E rises by three.
      digits[0] = '1';
      r = r % 3 + 1;
      E = int64_t{X} + 2 - r;
    }
  }
  uint64_t magnitude = E < 0 ? 0 - static_cast<uint64_t>(E) : static_cast<uint64_t>(E);
  if (unsized && magnitude > 99) return ioerr(103, 'E');
  if (digit_count(magnitude) > ee) return output_stars(w, sink);
  // ROOM allowed for one integer digit. The other r - 1 are charged only here, because the carry
  // may have changed R.
  int64_t room2 = room + 1 - r;
  if (room2 < 0) return output_stars(w, sink);
  DigitRun run{digits, count};
  FieldWriter out(sink);
  out.repeat(' ', room2);
  if (sign) out.put(sign);
  run.write(out, 0, r);
  out.put('.');
  run.write(out, r, r + int64_t{d});
  write_exponent(out, 'E', E, ee);
  return out.finish();
}

}  // namespace vexil
