// I, B, O and Z editing of integers.
#include "editing/integer_digits.h"
#include "vexil/edit/output_editing.h"

namespace vexil {

namespace {

// N DIGITS of B, O or Z editing, at least M of them, in W positions.
int32_t boz_field(const char* digits, int32_t n, int32_t w, int32_t m, const RecordSink& sink) {
  if (n > w || m > w) return output_stars(w, sink);
  FieldWriter out(sink);
  out.repeat(' ', int64_t{w} - std::max(n, m));
  out.repeat('0', int64_t{m} - n);
  out.put(digits, n);
  return out.finish();
}

int32_t based_field(uint32_t v, int32_t shift, const EditDescriptor& edit, const RecordSink& sink) {
  // Binary needs the most room, one digit per bit, so 32 characters are enough; octal takes at
  // most 11 and hexadecimal 8.
  char text[32];
  return boz_field(text, editing::power_of_two_digits(v, shift, text), edit.w, edit.m, sink);
}

}  // namespace

int32_t output_I(int32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  const int32_t w = edit.w, m = edit.m;
  // Negating in unsigned arithmetic lets -2147483648 give the magnitude 2147483648, which an
  // int32_t cannot hold.
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  // Zero takes no plus sign, even when plus signs are in force.
  char sign = v < 0 ? '-' : (modes.plus_sign && v != 0) ? '+' : 0;
  // I0 and Iw.0 give no digit for 0.
  int32_t n = v != 0 || m != 0 ? editing::digit_count(magnitude) : 0;
  char p[10];
  editing::fixed_digits(magnitude, n, p);
  // With v = -7, w = 6 and m = 3, n is 1, digits is 3 and len is 4, so the field is two blanks,
  // the minus sign, two zeros and the 7. The sum is 64-bit so that a huge m plus the sign cannot
  // overflow.
  int64_t digits = std::max<int64_t>(n, m);
  int64_t len = digits + (sign ? 1 : 0);
  if (len > w) return output_stars(w, sink);
  FieldWriter out(sink);
  out.repeat(' ', w - len);
  if (sign) out.put(sign);
  out.repeat('0', digits - n);
  out.put(p, n);
  return out.finish();
}

int32_t output_B(uint32_t v, const EditDescriptor& edit, const EditModes&, const RecordSink& sink) {
  return based_field(v, 1, edit, sink);
}

int32_t output_O(uint32_t v, const EditDescriptor& edit, const EditModes&, const RecordSink& sink) {
  return based_field(v, 3, edit, sink);
}

int32_t output_Z(uint32_t v, const EditDescriptor& edit, const EditModes&, const RecordSink& sink) {
  return based_field(v, 4, edit, sink);
}

}  // namespace vexil
