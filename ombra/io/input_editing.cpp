// Input editing of integers, reals, logicals and characters from the
// current field of the record.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/editors.h"
#include "ombra/io/formats.h"
#include "ombra/io/records.h"

namespace ombra::io {

namespace {

enum Message : int { kMismatch = 1, kInvalidCharacter = 2, kOverflow = 3, kBlankLogical = 20, kAnsiA = 95 };

// The exponent stops growing here, so a long run of exponent digits cannot overflow: E999999 is
// carried as 99999.
constexpr int kExponentLimit = 99999;

// The W characters of the current field; the position moves past them, or
// past a comma that ends the field early (END_AT).
struct InputField {
  // Null when the field could not be made available; the editors then return without converting
  // anything.
  const char* p;
  int32_t w;
  // take_field has already moved past all W characters, so this goes back to the start and forward
  // I. A field of 10 from position 100 leaves 110; a comma at index 3 calls end_at(4) and gives
  // 104.
  void end_at(int32_t i) const {
    auto& s = io();
    s.position = s.position - static_cast<uint32_t>(w) + static_cast<uint32_t>(i);
  }
};

// A negative width counts as 0. blank_fill must succeed before the address is taken, because the
// caller reads all W characters without further checks.
InputField take_field(int32_t w) {
  auto& s = io();
  w = std::max(w, 0);
  if (!blank_fill(w)) return {nullptr, 0};
  const char* p = at(s.position);
  s.position += static_cast<uint32_t>(w);
  return {p, w};
}

// With the ANSI flag set a comma ends nothing and falls through to the caller's invalid character
// error.
bool comma_ends(char c) { return c == ',' && !io().ansi_flag; }

// The significant digits of a real field, kept in place (no object to
// destroy when an error resumes at ERR=).  Beyond the digits that can
// change a correctly rounded double, a non-zero digit is kept as one
// sticky digit.
struct DecimalText {
  // The point halfway between two neighbouring doubles has fewer than 800 significant digits, so
  // the digits beyond matter only by being zero or not.
  static constexpr int kKept = 800;
  char digits[kKept + 1];
  int n = 0;
  // Text 0.0012 keeps the digits 12 with shift -4: the two zeros after the point and the two kept
  // digits each lower it by one.
  int64_t shift = 0;  // the value is digits x 10^shift
  bool point = false, sticky = false;

  // Leading zeros take no room in the buffer, but those after the point still move the value down
  // by a power of ten.
  void add(char c) {
    if (n == 0 && c == '0') {
      if (point) --shift;
      return;
    }
    if (n < kKept) {
      digits[n++] = c;
      if (point) --shift;
      return;
    }
    // A digit dropped before the point still multiplies the value by ten; one dropped after the
    // point changes no place.
    if (!point) ++shift;
    if (c != '0') sticky = true;
  }

  // "digits e exponent" for the converter; returns its length.
  size_t text(int64_t power, char* out) {
    int count = n;
    int64_t exponent = power + shift;
    // With no significant digit the text is a plain 0, so a blank or all-zero field converts to
    // zero.
    if (count == 0) out[count++] = '0';
    std::memcpy(out, count == n ? digits : out, static_cast<size_t>(n));
    // The extra 1 stands one place below the kept digits, hence the lower exponent. It puts the
    // value just above them, which decides a tie the way the dropped digits would.
    if (sticky) {
      out[count++] = '1';
      --exponent;
    }
    out[count++] = 'e';
    const auto r = std::to_chars(out + count, out + count + 24, exponent);
    return static_cast<size_t>(r.ptr - out);
  }
};

bool fail(int message) {
  io_error(message);
  return false;
}

}  // namespace

// Gathers the magnitude unsigned and applies the sign at the end. Leading blanks are skipped in
// either blank mode, and a wholly blank field gives 0.
bool read_integer(int64_t& value, int size) {
  auto& s = io();
  if (s.descriptor == kB || s.descriptor == kO || s.descriptor == kZ) return read_based_integer(value, size);
  if (s.descriptor != kI) return fail(kMismatch);
  const InputField f = take_field(s.w);
  if (!f.p) return false;
  int i = 0;
  while (i < f.w && f.p[i] == ' ') ++i;
  bool negative = false, sign = false, digits = false;
  uint64_t v = 0;
  for (; i < f.w; ++i) {
    const char c = f.p[i];
    if (c >= '0' && c <= '9') {
      v = v * 10 + static_cast<uint64_t>(c - '0');
      digits = true;
    } else if (c == ' ') {
      // Without blank mode an embedded or trailing blank is a zero: "1 2" reads as 102, and as 12
      // with it.
      if (!s.blank_mode) v *= 10;
    } else if ((c == '+' || c == '-') && !sign && !digits) {
      sign = true;
      negative = c == '-';
    } else if (comma_ends(c)) {
      f.end_at(i + 1);
      break;
    } else {
      return fail(kInvalidCharacter);
    }
    // Tested after each character, so the next multiplication by ten stays far inside 64 bits.
    // 2147483648 passes here because it is valid after a minus sign; the test after the loop
    // refuses it without one.
    if (v > 2147483648u) return fail(kOverflow);
  }
  if (sign && !digits) return fail(kInvalidCharacter);
  if (!negative && v > 2147483647u) return fail(kOverflow);
  value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  const int64_t low = size == 1 ? -128 : size == 2 ? -32768 : INT32_MIN;
  const int64_t high = size == 1 ? 127 : size == 2 ? 32767 : INT32_MAX;
  if (value < low || value > high) return fail(kOverflow);
  return true;
}

bool read_based_integer(int64_t& value, int size) {
  auto& s = io();
  const int base = s.descriptor == kZ ? 16 : s.descriptor == kB ? 2 : 8;
  // The bits the next digit would shift out: four for Z, three for O, one for B. FFFFFFFF is
  // accepted and a ninth digit overflows, while leading zeros cost nothing.
  const uint32_t top = base == 16 ? 0xF0000000u : base == 8 ? 0xE0000000u : 0x80000000u;
  const InputField f = take_field(s.w);
  if (!f.p) return false;
  uint32_t v = 0;
  for (int i = 0; i < f.w; ++i) {
    const char c = f.p[i];
    // Blanks are skipped here whatever the blank mode says.
    if (c == ' ') continue;
    if (comma_ends(c)) {
      f.end_at(i + 1);
      break;
    }
    int digit = -1;
    if (c >= '0' && c <= '7') digit = c - '0';
    if (c >= '8' && c <= '9' && base == 16) digit = c - '0';
    if (c >= 'A' && c <= 'F' && base == 16) digit = c - 'A' + 10;
    if (digit < 0 || digit >= base) return fail(kMismatch);
    if (v & top) return fail(kOverflow);
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  // The digits are a bit pattern, not a signed number: FFFF into two bytes is accepted and gives
  // -1, while 10000 overflows.
  if (size == 4) {
    value = static_cast<int32_t>(v);
  } else if (size == 2) {
    if (v > 0xFFFF) return fail(kOverflow);
    value = static_cast<int16_t>(v);
  } else {
    if (v > 0xFF) return fail(kOverflow);
    value = static_cast<int8_t>(v);
  }
  return true;
}

// The field's decimal text, as the reals read it: digits, the point, the
// exponent; the value is the correctly rounded value of that text.
bool read_real(double& value, float& single, int size) {
  auto& s = io();
  if (s.descriptor != kF && s.descriptor != kE && s.descriptor != kD && s.descriptor != kG) return fail(kMismatch);
  const InputField f = take_field(s.w);
  if (!f.p) return false;
  DecimalText mantissa;
  bool negative = false, sign = false, point = false, any = false, in_exponent = false;
  bool exponent_sign = false, exponent_negative = false, exponent_digits = false;
  int64_t exponent = 0;
  int i = 0;
  while (i < f.w && f.p[i] == ' ') ++i;
  for (; i < f.w; ++i) {
    char c = f.p[i];
    // A blank counting as zero does so in the exponent too: "1E2 " then has the exponent 20.
    if (c == ' ') {
      if (s.blank_mode) continue;
      c = '0';
    }
    if (in_exponent) {
      if (c >= '0' && c <= '9') {
        exponent = std::min<int64_t>(exponent * 10 + (c - '0'), kExponentLimit);
        exponent_digits = true;
      } else if ((c == '+' || c == '-') && !exponent_sign && !exponent_digits) {
        exponent_sign = true;
        exponent_negative = c == '-';
      } else if (comma_ends(c)) {
        f.end_at(i + 1);
        break;
      } else {
        return fail(kInvalidCharacter);
      }
      continue;
    }
    if (c >= '0' && c <= '9') {
      mantissa.add(c);
      any = true;
    } else if (c == '.' && !point) {
      mantissa.point = true;
      point = true;
    } else if ((c == '+' || c == '-') && !sign && !any && !point) {
      sign = true;
      negative = c == '-';
    } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      in_exponent = true;
    } else if ((c == '+' || c == '-') && (any || point)) {
      // A sign after the mantissa starts an exponent without a letter: 1.5+3 is 1500.
      in_exponent = exponent_sign = true;
      exponent_negative = c == '-';
    } else if (comma_ends(c)) {
      f.end_at(i + 1);
      break;
    } else {
      return fail(kInvalidCharacter);
    }
  }
  // A sign alone is an error, but a sign with a point and no digits reads as zero.
  if (sign && !any && !point) return fail(kInvalidCharacter);
  int64_t power = exponent_negative ? -exponent : exponent;
  // Without a point in the field the last D digits are the fraction: 12345 with D = 2 is 123.45,
  // and an exponent is applied on top of that.
  if (!point) power -= std::max<int16_t>(s.d, 0);
  // The scale factor counts only when the field has no exponent: with a factor of 2, 1.5 reads as
  // 0.015.
  if (!in_exponent) power -= s.scale_factor;
  char text[DecimalText::kKept + 32];
  const size_t length = mantissa.text(power, text);
  // A four-byte real is converted straight to float; going through double would round twice and
  // could miss the nearest float.
  if (size == 4) {
    float v = 0;
    auto r = std::from_chars(text, text + length, v);
    if (r.ec == std::errc::result_out_of_range) v = power > 0 ? HUGE_VALF : 0.0f;
    single = negative ? -v : v;
    value = single;
  } else {
    double v = 0;
    auto r = std::from_chars(text, text + length, v);
    if (r.ec == std::errc::result_out_of_range) v = power > 0 ? HUGE_VAL : 0.0;
    value = negative ? -v : v;
  }
  return true;
}

// Only the first character after blanks and one optional point decides, in either case: T, .true.
// and TOTAL are all true. A field with nothing there is a blank logical error.
bool read_logical(int64_t& value) {
  auto& s = io();
  if (s.descriptor != kL) return fail(kMismatch);
  const InputField f = take_field(s.w);
  if (!f.p) return false;
  int i = 0;
  while (i < f.w && f.p[i] == ' ') ++i;
  if (i < f.w && f.p[i] == '.') ++i;
  if (i >= f.w) return fail(kBlankLogical);
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(f.p[i])));
  if (c != 'T' && c != 'F') return fail(kInvalidCharacter);
  value = c == 'T' ? 1 : 0;
  return true;
}

void read_characters(char* item, int32_t length) {
  auto& s = io();
  length = std::max(length, 0);
  if (s.descriptor != kA) return static_cast<void>(fail(kMismatch));
  const int32_t w = s.w == 0 ? length : s.w;
  const InputField f = take_field(w);
  if (!f.p) return;
  // A field wider than the item keeps its rightmost characters: ABCDE into three gives CDE. A
  // narrower one is stored from the left and padded with blanks.
  if (w > length) {
    std::memcpy(item, f.p + (w - length), static_cast<size_t>(length));
  } else {
    std::memcpy(item, f.p, static_cast<size_t>(w));
    std::memset(item + w, ' ', static_cast<size_t>(length - w));
  }
}

void read_bytes_as_characters(char* item, int size) {
  auto& s = io();
  if (s.ansi_flag) return static_cast<void>(fail(kAnsiA));
  read_characters(item, size);
}

}  // namespace ombra::io

extern "C" void AREAD_h() {
  const auto& s = ombra::io::io();
  ombra::io::read_bytes_as_characters(ombra::io::at(s.item_address), s.item_size);
}

// B, O and Z input into the current item, in its own size.
extern "C" void OREAD_h() {
  const auto& s = ombra::io::io();
  int64_t v = 0;
  const int size = std::clamp(s.item_size, 1, 4);
  // The item is touched only after a good conversion. V's low-order bytes come first in memory, so
  // copying SIZE of them stores the value in the item's width.
  if (ombra::io::read_based_integer(v, size)) std::memcpy(ombra::io::at(s.item_address), &v, static_cast<size_t>(size));
}
