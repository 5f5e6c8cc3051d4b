// I, B, O and Z editing of integers.
#include "vexil/edit/field_writer.h"
#include "vexil/edit/output_editing.h"

namespace vexil {

namespace {

// Digits of V in base 2^SHIFT, most significant first, into TEXT (32).
int32_t power_of_two_digits(uint32_t v, int32_t shift, char* text) {
  static const char kDigits[] = "0123456789ABCDEF";
  char reversed[32];
  int32_t n = 0;
  for (; v != 0; v >>= shift) reversed[n++] = kDigits[v & ((1u << shift) - 1)];
  for (int32_t i = 0; i < n; ++i) text[i] = reversed[n - 1 - i];
  return n;
}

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
  char text[32];
  return boz_field(text, power_of_two_digits(v, shift, text), edit.w, edit.m, sink);
}

}  // namespace

int32_t output_I(int32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  const int32_t w = edit.w, m = edit.m;
  uint32_t magnitude = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
  char sign = v < 0 ? '-' : (modes.plus_sign && v != 0) ? '+' : 0;
  char text[12];
  char* p = text + sizeof text;
  if (v != 0 || m != 0) {
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
  }
  int32_t n = static_cast<int32_t>(text + sizeof text - p);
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
