// Numeric, logical and character input fields.  A real field's digits,
// with its implied point and scale factor, are rounded once to the item's
// precision.  Blanks inside a number are ignored (BN) or zeros (BZ).
#include "vexil/edit/input_editing.h"
#include "vexil/edit/decimal_conversion.h"
#include "vexil/edit/input_field.h"
#include "vexil/frame.h"

#include <algorithm>
#include <cstring>

namespace vexil::input {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The character under the cursor of a field reader, with its end mark.
struct Cursor {
  InputField field;
  char c = 0;
  bool end = false;

  Cursor(int32_t w, const EditModes& modes, FieldSource& source, std::string_view taken = {})
      : field(w, modes, source, taken) {}
  int32_t advance() { return field.next(&c, &end); }
  bool blank() const { return !end && c == ' '; }
  int32_t skip_blanks() {
    while (blank()) {
      if (field.rest_is_padding()) {
        field.take_padding();
        end = true;
        return 0;
      }
      const char* run;
      field.take_run([](char b) { return b == ' '; }, &run);  // the blanks after it
      if (int32_t code = advance()) return code;
    }
    return 0;
  }
};

// The padding blanks that make up the rest of the field, with the blank
// under the cursor: their count.
int64_t take_padding_run(Cursor& cur) {
  int64_t n = cur.field.remaining() + 1;
  cur.field.take_padding();
  cur.end = true;
  return n;
}

// The blank under the cursor and the padding blanks after it, under BZ: each
// is a zero digit.  STEP applies one digit to the running values and says
// whether another could still change them.
template <typename Step>
void take_padding_as_zeros(Cursor& cur, Step step) {
  const int64_t n = take_padding_run(cur);
  for (int64_t i = 0; i < n && step(); ++i) {
  }
}

// The digits of the integer part or the fraction into DIGITS; whether one
// was seen (a blank under BZ is a zero digit).
template <bool kFraction>
int32_t read_digit_run(Cursor& cur, bool bz, DecimalDigits& digits, bool* seen) {
  while (!cur.end && (is_digit(cur.c) || cur.c == ' ')) {
    if (cur.c == ' ' && cur.field.rest_is_padding()) {
      if (!bz) {
        cur.field.take_padding();
        cur.end = true;
        break;
      }
      *seen = true;
      const int64_t zeros = take_padding_run(cur);
      if (kFraction)
        digits.fraction_zeros(zeros);
      else
        digits.integer_zeros(zeros);
      break;
    }
    if (cur.c != ' ' || bz) {
      *seen = true;
      const char digit = cur.c == ' ' ? '0' : cur.c;
      if (kFraction)
        digits.fraction_digit(digit);
      else
        digits.integer_digit(digit);
    }
    if (cur.c != ' ') {  // the digits right after it, in one step
      const char* run;
      const int64_t n = cur.field.take_run(is_digit, &run);
      if (kFraction)
        digits.fraction_digits(run, n);
      else
        digits.integer_digits(run, n);
    }
    if (int32_t code = cur.advance()) return code;
  }
  return 0;
}

constexpr int64_t kSaturatedExponent = int64_t{1} << 40;
// Exponents of at most this many digits are read in one pass.
constexpr int64_t kPlainExponentDigits = 9;

// The decimal exponent that the field's exponent, or else the scale factor,
// and the implied point add to the digits.
int64_t field_exponent(const EditDescriptor& edit, const EditModes& modes, bool point, bool exponent_digits,
                       bool exponent_negative, int64_t x) {
  // The scale factor applies only without an exponent; without a point the
  // rightmost d digits are the fraction.
  int64_t exponent = exponent_digits ? (exponent_negative ? -x : x) : -int64_t{modes.scale};
  if (!point) exponent -= edit.d < 0 ? 0 : edit.d;
  return exponent;
}

// Past the blanks from P, up to END: four at a time where they allow.
const char* after_blanks(const char* p, const char* end) {
  constexpr uint32_t kFourBlanks = 0x20202020u;
  for (uint32_t x; end - p >= 4 && (std::memcpy(&x, p, sizeof x), x == kFourBlanks);) p += 4;
  while (p < end && *p == ' ') ++p;
  return p;
}

// The blanks before END, back to START.
const char* trailing_blanks(const char* start, const char* end) {
  while (end > start && end[-1] == ' ') --end;
  return end;
}

// The value of the digits of a plain field with more significant digits
// than an integer holds: the integer part and the fraction as runs.
template <typename T>
[[gnu::noinline]] T long_plain_value(std::string_view integer, std::string_view fraction, int64_t exponent,
                                     bool negative) {
  DecimalDigits digits;
  if (!integer.empty()) digits.integer_digits(integer.data(), static_cast<int64_t>(integer.size()));
  if (!fraction.empty()) digits.fraction_digits(fraction.data(), static_cast<int64_t>(fraction.size()));
  return decimal_to_binary<T>(digits.digits(), digits.exponent() + exponent, negative);
}

// The value of the four characters at P when they are all digits, else -1.
// A byte is a digit when its high half is 3 and adding 6 keeps it so.
[[gnu::always_inline]] inline int32_t four_digits(const char* p) {
  uint32_t x;
  std::memcpy(&x, p, sizeof x);  // the first character in the low byte
  if (((x & 0xF0F0F0F0u) | (((x + 0x06060606u) & 0xF0F0F0F0u) >> 4)) != 0x33333333u) return -1;
  x -= 0x30303030u;
  x = x * 10 + (x >> 8);  // the first pair in byte 0, the second in byte 2
  return static_cast<int32_t>((x & 0xFF) * 100 + ((x >> 16) & 0xFF));
}

// The digits from P to END onto *W (times ten plus the digit, modulo W's
// range), four at a time where they allow: where the run of digits ends.
template <typename U>
[[gnu::always_inline]] inline const char* scan_digits(const char* p, const char* end, U* w) {
  U v = *w;
  for (int32_t four; end - p >= 4 && (four = four_digits(p)) >= 0;) {
    p += 4;
    const int32_t next = end - p >= 4 ? four_digits(p) : -1;
    if (next < 0) {
      v = v * 10000 + static_cast<U>(four);
      break;  // fewer than four digits follow
    }
    p += 4;
    v = v * 100000000 + static_cast<U>(static_cast<uint32_t>(four) * 10000 + static_cast<uint32_t>(next));
  }
  uint32_t part = 0, scale = 1;
  for (; p < end && is_digit(*p); ++p, scale *= 10) part = part * 10 + static_cast<uint32_t>(*p - '0');
  *w = scale == 1 ? v : v * scale + part;
  return p;
}

// The count of significant digits of INTEGER followed by FRACTION: from the
// first that is not zero.
size_t significant_count(std::string_view integer, std::string_view fraction) {
  const size_t lead = integer.find_first_not_of('0');
  if (lead != std::string_view::npos) return integer.size() - lead + fraction.size();
  const size_t first = fraction.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : fraction.size() - first;
}

// A real field of the plain form: blanks, an optional sign, digits with at
// most one point, an optional exponent (a letter, a sign or both, then
// digits), blanks; the trailing blanks not under BZ.  Read in one pass to
// the value the character-by-character reader gives; false, with nothing
// stored, for any other text, which that reader then takes.
template <typename T>
bool read_plain_real(std::string_view field, const EditDescriptor& edit, const EditModes& modes, T* value) {
  const char* p = field.data();
  const char* end = trailing_blanks(p, p + field.size());
  if (end != p + field.size() && modes.blank_zero) return false;
  p = after_blanks(p, end);
  if (p == end) {
    *value = 0;
    return true;
  }
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  // The digits' value, exact while there are at most 19 significant ones.
  uint64_t w = 0;
  const char* integer = p;
  p = scan_digits(p, end, &w);
  const std::string_view integer_part(integer, static_cast<size_t>(p - integer));
  std::string_view fraction;
  const bool point = p < end && *p == '.';
  if (point) {
    const char* start = ++p;
    p = scan_digits(p, end, &w);
    fraction = {start, static_cast<size_t>(p - start)};
  }
  if (integer_part.empty() && fraction.empty()) return false;
  bool exponent_present = false, exponent_negative = false;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    exponent_present = true;
    ++p;
  }
  if (p < end && (*p == '+' || *p == '-')) {
    exponent_present = true;
    exponent_negative = *p++ == '-';
  }
  int32_t x = 0;
  if (exponent_present) {
    const char* start = p;
    for (; p < end && is_digit(*p); ++p) {
      if (p - start == kPlainExponentDigits) return false;  // the character reader saturates it
      x = x * 10 + (*p - '0');
    }
    if (p == start) return false;
  }
  if (p != end) return false;
  const int64_t exponent = field_exponent(edit, modes, point, exponent_present, exponent_negative, x);
  if (integer_part.size() + fraction.size() > static_cast<size_t>(kShortSignificand) &&
      significant_count(integer_part, fraction) > static_cast<size_t>(kShortSignificand)) {
    *value = long_plain_value<T>(integer_part, fraction, exponent, negative);
    return true;
  }
  short_decimal_to_binary(w, exponent - static_cast<int64_t>(fraction.size()), negative, value);
  return true;
}

// Inline in each input_F: it is their whole body.
template <typename T>
[[gnu::always_inline]] inline int32_t read_real_field(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, T* value) {
  std::string_view whole;
  if (int32_t code = take_whole_field(source, edit.w, &whole)) return code;
  if (!whole.empty() && read_plain_real(whole, edit, modes, value)) return 0;
  Cursor cur(edit.w, modes, source, whole);
  if (int32_t code = cur.advance()) return code;
  if (int32_t code = cur.skip_blanks()) return code;
  if (cur.end) {
    *value = 0;
    return 0;
  }
  bool negative = false;
  if (cur.c == '-' || cur.c == '+') {
    negative = cur.c == '-';
    if (int32_t code = cur.advance()) return code;
    if (cur.end) return ioerr(138);
  }
  const bool bz = modes.blank_zero;
  DecimalDigits digits;
  bool any_digit = false;
  if (int32_t code = read_digit_run<false>(cur, bz, digits, &any_digit)) return code;
  bool point = false;
  if (!cur.end && cur.c == '.') {
    point = true;
    if (int32_t code = cur.advance()) return code;
    if (int32_t code = read_digit_run<true>(cur, bz, digits, &any_digit)) return code;
  }
  // Exponent.
  bool exponent_present = false, exponent_digits = false, exponent_negative = false;
  int64_t x = 0;
  if (!cur.end && (cur.c == 'E' || cur.c == 'e' || cur.c == 'D' || cur.c == 'd')) {
    exponent_present = true;
    if (int32_t code = cur.advance()) return code;
    while (cur.blank()) {
      if (cur.field.rest_is_padding()) {
        cur.field.take_padding();
        cur.end = true;
        break;
      }
      if (int32_t code = cur.advance()) return code;
    }
  }
  if (!cur.end && (cur.c == '+' || cur.c == '-')) {
    exponent_present = true;
    exponent_negative = cur.c == '-';
    if (int32_t code = cur.advance()) return code;
  }
  if (exponent_present) {
    while (!cur.end && (is_digit(cur.c) || cur.c == ' ')) {
      if (cur.c == ' ' && cur.field.rest_is_padding()) {
        if (bz) {
          exponent_digits = true;
          take_padding_as_zeros(cur, [&] {
            x = std::min(x * 10, kSaturatedExponent);
            return x != 0 && x < kSaturatedExponent;
          });
        } else {
          cur.field.take_padding();
          cur.end = true;
        }
        break;
      }
      if (cur.c != ' ') {
        x = std::min(x * 10 + (cur.c - '0'), kSaturatedExponent);
        exponent_digits = true;
      } else if (bz) {
        x = std::min(x * 10, kSaturatedExponent);
        exponent_digits = true;
      }
      if (int32_t code = cur.advance()) return code;
    }
  }
  if (!any_digit || !cur.end) return ioerr(140);
  if (exponent_present && !exponent_digits) return ioerr(139);
  const int64_t exponent = field_exponent(edit, modes, point, exponent_digits, exponent_negative, x);
  *value = decimal_to_binary<T>(digits.digits(), digits.exponent() + exponent, negative);
  return 0;
}

}  // namespace

int32_t input_F(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, double* value) {
  return read_real_field(edit, modes, source, value);
}
int32_t input_F(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, float* value) {
  return read_real_field(edit, modes, source, value);
}

namespace {

// An integer field of the plain form: blanks, an optional sign, digits,
// blanks; the trailing blanks not under BZ.  The value the character-by-
// character reader gives (modulo 2^32 as there); false for any other text.
bool read_plain_integer(std::string_view field, const EditModes& modes, int32_t* value) {
  const char* p = field.data();
  const char* end = trailing_blanks(p, p + field.size());
  if (end != p + field.size() && modes.blank_zero) return false;
  p = after_blanks(p, end);
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) {
    negative = *p++ == '-';
    if (p == end) return false;
  }
  uint32_t v = 0;
  p = scan_digits(p, end, &v);
  if (p != end) return false;
  *value = static_cast<int32_t>(negative ? 0u - v : v);
  return true;
}

}  // namespace

int32_t input_I(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value) {
  std::string_view whole;
  if (int32_t code = take_whole_field(source, edit.w, &whole)) return code;
  if (!whole.empty() && read_plain_integer(whole, modes, value)) return 0;
  const bool bz = modes.blank_zero;
  Cursor cur(edit.w, modes, source, whole);
  if (int32_t code = cur.advance()) return code;
  if (int32_t code = cur.skip_blanks()) return code;
  bool negative = false;
  if (!cur.end && (cur.c == '-' || cur.c == '+')) {
    negative = cur.c == '-';
    if (int32_t code = cur.advance()) return code;
    if (!bz)
      if (int32_t code = cur.skip_blanks()) return code;
    if (cur.end) return ioerr(138);
  }
  uint32_t v = 0;
  while (!cur.end && (is_digit(cur.c) || cur.c == ' ')) {
    if (cur.c == ' ' && cur.field.rest_is_padding()) {
      if (bz)
        take_padding_as_zeros(cur, [&] { v *= 10u; return v != 0; });
      else {
        cur.field.take_padding();
        cur.end = true;
      }
      break;
    }
    if (cur.c != ' ') {
      v = v * 10u + static_cast<uint32_t>(cur.c - '0');
      const char* run;  // the digits right after it, in one step
      const int64_t n = cur.field.take_run(is_digit, &run);
      for (int64_t i = 0; i < n; ++i) v = v * 10u + static_cast<uint32_t>(run[i] - '0');
    } else if (bz) {
      v *= 10u;
    }
    if (int32_t code = cur.advance()) return code;
  }
  *value = static_cast<int32_t>(negative ? 0u - v : v);
  if (!cur.end) return ioerr(141);
  return 0;
}

namespace {

int32_t digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

int32_t read_based(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, uint32_t base,
                   int32_t error, int32_t* value) {
  const bool bz = modes.blank_zero;
  Cursor cur(edit.w, modes, source);
  if (int32_t code = cur.advance()) return code;
  if (int32_t code = cur.skip_blanks()) return code;
  uint32_t v = 0;
  bool bad = false;
  while (!cur.end) {
    if (cur.c == ' ') {
      if (cur.field.rest_is_padding()) {
        if (bz)
          take_padding_as_zeros(cur, [&] { v *= base; return v != 0; });
        else
          cur.field.take_padding();
        break;
      }
      if (bz) v *= base;
    } else {
      uint32_t digit = static_cast<uint32_t>(digit_value(cur.c));
      if (digit >= base) {
        bad = true;
        break;
      }
      v = v * base + digit;
    }
    if (int32_t code = cur.advance()) return code;
  }
  *value = static_cast<int32_t>(v);
  return bad ? ioerr(error) : 0;
}

}  // namespace

int32_t input_B(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value) {
  return read_based(edit, modes, source, 2, 142, value);
}

int32_t input_O(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value) {
  return read_based(edit, modes, source, 8, 143, value);
}

int32_t input_Z(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value) {
  return read_based(edit, modes, source, 16, 144, value);
}

int32_t input_L(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value) {
  Cursor cur(edit.w, modes, source);
  if (int32_t code = cur.advance()) return code;
  if (int32_t code = cur.skip_blanks()) return code;
  if (!cur.end && cur.c == '.')
    if (int32_t code = cur.advance()) return code;
  if (cur.end) return ioerr(182);
  if (cur.c == 'T' || cur.c == 't')
    *value = 1;
  else if (cur.c == 'F' || cur.c == 'f')
    *value = 0;
  else
    return ioerr(181, cur.c);
  // The rest of the field is read and ignored.
  while (!cur.end) {
    if (cur.field.rest_is_padding()) {
      cur.field.take_padding();
      break;
    }
    if (int32_t code = cur.advance()) return code;
  }
  return 0;
}

int32_t input_A(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, char* item,
                int32_t length) {
  const int32_t w = edit.w;
  if (length < 0) length = 0;
  InputField field(w, modes, source);
  char c;
  bool end;
  // Characters beyond the item's length are read and discarded.
  for (int64_t skip = int64_t{w} - length; skip > 0; --skip) {
    if (field.rest_is_padding()) {
      field.take_padding();
      break;
    }
    if (int32_t code = field.next(&c, &end)) return code;
  }
  int32_t taken = 0;
  while (taken < length) {
    if (field.rest_is_padding()) {
      field.take_padding();
      break;
    }
    if (int32_t code = field.next(&c, &end)) return code;
    if (end) break;
    item[taken++] = c;
  }
  if (taken < length) std::memset(item + taken, ' ', length - taken);
  return 0;
}

}  // namespace vexil::input
