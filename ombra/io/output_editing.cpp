// Output editing of integers, reals, logicals and characters under the
// current descriptor (or the list-directed defaults).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ombra/console.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/decimal_digits.h"
#include "ombra/io/editors.h"
#include "ombra/io/formats.h"
#include "ombra/io/records.h"

namespace ombra::io {

namespace {

enum Message : int { kMismatch = 1, kMOverW = 4, kMOverWBased = 5, kScale = 11, kInInternalFile = 36, kAnsiA = 95 };

bool list_directed() { return io().format_address == 0; }

// Before a list-directed value of W columns the record is ended when the
// value does not fit in what is left.
bool list_room(int32_t w) {
  auto& s = io();
  if (int64_t{s.position} + w > int64_t{s.record_end} + 1 && s.position > s.record_start + 1) next_record();
  return !s.error_word;
}

// The W columns at the current position, blanked; the position moves past
// them.  Null after an error.
char* field(int32_t w) {
  auto& s = io();
  w = std::max(w, 0);
  if (!blank_fill(w)) return nullptr;
  char* p = at(s.position);
  // Beyond the high-water mark the record is blank already.
  if (s.position < s.high_water)
    std::memset(p, ' ', std::min<size_t>(static_cast<size_t>(w), s.high_water - s.position));
  s.position += static_cast<uint32_t>(w);
  s.high_water = std::max(s.high_water, s.position);
  return p;
}

// The field's W columns exist: checked before any text is built, so that an
// error resuming at ERR= leaves no object behind (it does not unwind).
bool room(int32_t w) { return blank_fill(std::max(w, 0)); }

void put_stars(char* p, int32_t w) { std::memset(p, '*', static_cast<size_t>(std::max(w, 0))); }

// TEXT right-justified in W columns, or W asterisks when it does not fit.
void put_right(std::string_view text, int32_t w) {
  w = std::max(w, 0);
  char* p = field(w);
  if (!p) return;
  if (static_cast<int32_t>(text.size()) > w) put_stars(p, w);
  else std::memcpy(p + w - text.size(), text.data(), text.size());
}

void put_marks(int32_t w) {
  if (char* p = field(w)) std::memset(p, '?', static_cast<size_t>(std::max(w, 0)));
}

// The digits of V in BASE, ending at END; returns where they begin.
template <uint32_t Base>
char* digits_of(uint64_t v, char* end) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char* p = end;
  // 32-bit division where the value allows it: the 64-bit one is a call.
  for (; v > UINT32_MAX; v /= Base) *--p = kDigits[v % Base];
  auto v32 = static_cast<uint32_t>(v);
  do {
    *--p = kDigits[v32 % Base];
    v32 /= Base;
  } while (v32 != 0);
  return p;
}

char* digits_in_base(uint64_t v, int base, char* end) {
  switch (base) {
    case 2: return digits_of<2>(v, end);
    case 8: return digits_of<8>(v, end);
    case 16: return digits_of<16>(v, end);
    default: return digits_of<10>(v, end);
  }
}

// Room for the digits of any 64-bit value in base 2.
constexpr int kDigitRoom = 64;

// SIGN (0 for none), leading zeros up to M digits, then the N DIGITS,
// right-justified in the W columns at P; asterisks when they do not fit.
void put_integer_text(char* p, int32_t w, char sign, const char* digits, int32_t n, int32_t m) {
  const int32_t zeros = std::max(m - n, 0);
  const int32_t length = (sign ? 1 : 0) + zeros + n;
  if (length > w) return put_stars(p, w);
  char* q = p + (w - length);
  if (sign) *q++ = sign;
  if (zeros > 0) std::memset(q, '0', static_cast<size_t>(zeros));
  std::memcpy(q + zeros, digits, static_cast<size_t>(n));
}

// I, B, O, Z: sign (I only), digits, leading zeros up to m; all blank for
// zero with m = 0.
void put_integer(int64_t value, int size, int16_t code, int16_t m, int32_t w) {
  auto& s = io();
  char buf[kDigitRoom];
  char* end = buf + sizeof buf;
  char* first;
  char sign = 0;
  if (code == kI) {
    first = digits_of<10>(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), end);
    if (value < 0) sign = '-';
    else if (s.sign_mode == 1) sign = '+';
  } else {
    const int base = code == kB ? 2 : code == kO ? 8 : 16;
    const uint64_t mask = size >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * size)) - 1;
    first = digits_in_base(static_cast<uint64_t>(value) & mask, base, end);
  }
  char* p = field(w);
  if (!p || (value == 0 && m == 0)) return;
  put_integer_text(p, std::max(w, 0), sign, first, static_cast<int32_t>(end - first), m);
}

char sign_of(bool negative) { return negative ? '-' : io().sign_mode == 1 ? '+' : 0; }

// Digits FROM to FROM + N - 1 of V at Q; returns the end.
char* put_digits(char* q, const Digits& v, int from, int n) {
  if (from >= 0 && n >= 8 && from + n <= kExactDigits) {
    std::memcpy(q, v.digit + from, static_cast<size_t>(n));
  } else {
    for (int i = 0; i < n; ++i) q[i] = v.at(from + i);
  }
  return q + std::max(n, 0);
}

// The start of an F text of BEFORE digits before the point and D after it
// in the W columns at P: SIGN (0 for none) and the zero before the point
// where it has room written; where the digits go next, null (nothing
// written) when the text does not fit.
char* fixed_start(char* p, int32_t w, char sign, int32_t before, int d) {
  // Below 2^31: d is 16-bit, BEFORE at most 309 + 32767.
  int32_t length = (sign ? 1 : 0) + std::max(before, 0) + 1 + d;
  const bool zero = before <= 0 && length < w;
  length += zero ? 1 : 0;
  if (length > w) return nullptr;
  char* q = p + (w - length);
  if (sign) *q++ = sign;
  if (zero) *q++ = '0';
  return q;
}

// The F text of N / 10^D (N the rounded value of X, D at most 9)
// with SIGN, right-justified in the W columns at P, written from the
// right: the D places, the point, the integer digits; false, with nothing
// written, when it does not fit.  The same text as the digits of
// round_digits give.  Always in line: it calls nothing, and its callers
// have their frame already.
[[gnu::always_inline]] inline bool fixed_short_text(char* p, uint32_t n, char sign, int32_t w, int d) {
  const uint32_t power = power_of_ten32(d), high = n / power, low = n % power;
  const int32_t before = digit_count(high);
  const int32_t length = (sign ? 1 : 0) + before + 1 + d;
  if (length > w) return false;
  char* const point = p + w - d - 1;
  put_digits_before<true>(p + w, low, d);
  *point = '.';
  char* first = put_digits_before(point, high, before);
  if (before == 0 && length < w) *--first = '0';
  if (sign) first[-1] = sign;
  return true;
}

bool fixed_integer_text(char* p, uint64_t n, char sign, int32_t w, int d) {
  if (n <= UINT32_MAX) return fixed_short_text(p, static_cast<uint32_t>(n), sign, w, d);
  char buf[24];
  const char* first = digits_of<10>(n, buf + sizeof buf);
  const auto before = static_cast<int32_t>(buf + sizeof buf - first) - d;
  char* q = fixed_start(p, w, sign, before, d);
  if (!q) return false;
  std::memcpy(q, first, static_cast<size_t>(before));
  q[before] = '.';
  std::memcpy(q + before + 1, first + before, static_cast<size_t>(d));
  return true;
}

// fixed_text where the short integer declines: the exact integer, else
// the digits.
[[gnu::noinline]] bool fixed_exact_text(char* p, double x, int32_t w, int d, int k) {
  const char sign = sign_of(x < 0);
  uint64_t n;
  if (k == 0 && x != 0 && fixed_integer(std::fabs(x), d, n)) return fixed_integer_text(p, n, sign, w, d);
  const Digits v = round_digits(x, true, d + k);
  const int before = (x == 0 ? 0 : v.exp) + k;
  char* q = fixed_start(p, w, sign, before, d);
  if (!q) return false;
  q = put_digits(q, v, 0, before);
  *q++ = '.';
  put_digits(q, v, before, d);
  return true;
}

// The F text of X (d digits after the point, scale factor k) right-justified
// in the W columns at P; false, with nothing written, when it does not fit.
// In line in its callers, with the short text: a function that calls
// realigns its stack on entry.
inline bool fixed_text(char* p, double x, int32_t w, int d, int k) {
  uint32_t n;
  if (k == 0 && fixed_integer_short(std::fabs(x), d, n)) return fixed_short_text(p, n, sign_of(x < 0), w, d);
  return fixed_exact_text(p, x, w, d, k);
}

// The E or D text of X right-justified in the W columns at P (the scale
// factor already checked); false, with nothing written, when it does not
// fit, its exponent included.
bool exponent_text(char* p, double x, int32_t w, int d, int e, int k, char letter, int size) {
  const int significant = k <= 0 ? d + k : d + 1;
  const Digits v = round_digits(x, false, significant);
  const int exponent = x == 0 ? 0 : v.exp - k;
  const int magnitude = std::abs(exponent);
  const char esign = exponent < 0 ? '-' : '+';
  char digits[8];
  char* const dend = digits + sizeof digits;
  const char* dfirst = digits_of<10>(static_cast<uint64_t>(magnitude), dend);
  const auto ndigits = static_cast<int32_t>(dend - dfirst);
  // The exponent field: letter (unless dropped), sign, digits with leading zeros.
  bool with_letter = true;
  int32_t edigits;
  if (e > 0) {
    if (ndigits > e) return false;
    edigits = e;
  } else if (magnitude <= 99) {
    edigits = 2;
  } else if (size == 8 && magnitude <= 999) {
    with_letter = false;
    edigits = 3;
  } else {
    return false;
  }
  const char sign = sign_of(x < 0);
  const int32_t mantissa = k <= 0 ? 1 - k + v.size : v.size + 1;
  int32_t length = (sign ? 1 : 0) + mantissa + (with_letter ? 1 : 0) + 1 + edigits;
  const bool zero = k <= 0 && length < w;
  length += zero ? 1 : 0;
  if (length > w) return false;
  char* q = p + (w - length);
  if (sign) *q++ = sign;
  if (zero) *q++ = '0';
  if (k <= 0) {
    *q++ = '.';
    if (k < 0) std::memset(q, '0', static_cast<size_t>(-k));
    q += -k;
    q = put_digits(q, v, 0, v.size);
  } else {
    q = put_digits(q, v, 0, k);
    *q++ = '.';
    q = put_digits(q, v, k, v.size - k);
  }
  if (with_letter) *q++ = letter;
  *q++ = esign;
  if (edigits <= 3) {  // the usual exponents, digit by digit
    if (edigits == 3) *q++ = static_cast<char>('0' + magnitude / 100);
    if (edigits >= 2) *q++ = static_cast<char>('0' + magnitude / 10 % 10);
    *q = static_cast<char>('0' + magnitude % 10);
    return true;
  }
  std::memset(q, '0', static_cast<size_t>(edigits - ndigits));
  std::memcpy(q + (edigits - ndigits), dfirst, static_cast<size_t>(ndigits));
  return true;
}

// A real field of W columns at P that X does not fit: asterisks, or with
// the overflow-display word set "*" and X in 1PE17.10 form, the field
// widened to those 18 columns where the record has room for them.
void real_overflow(char* p, int32_t w, double x, int size) {
  auto& s = io();
  constexpr int32_t kShown = 18;
  w = std::max(w, 0);
  const int32_t wider = std::max(kShown - w, 0);
  if (!s.overflow_display || int64_t{s.position} + wider > int64_t{s.record_end} + 1) return put_stars(p, w);
  if (wider > 0 && !field(wider)) return;
  char* q = p + std::max(w - kShown, 0);
  *q = '*';
  if (!exponent_text(q + 1, x, kShown - 1, 10, 0, 1, 'E', size)) put_stars(q + 1, kShown - 1);
}

void put_fixed(double x, int32_t w, int d, int k, int size) {
  char* p = field(w);
  if (p && !fixed_text(p, x, std::max(w, 0), d, k)) real_overflow(p, w, x, size);
}

void put_exponent_form(double x, int32_t w, int d, int e, int k, char letter, int size) {
  if ((k <= 0 && -k >= d) || (k > 0 && k > d + 1)) return io_error(kScale);
  char* p = field(w);
  if (p && !exponent_text(p, x, std::max(w, 0), d, e, k, letter, size)) real_overflow(p, w, x, size);
}

void put_general(double x, int32_t w, int d, int e, int k, int size) {
  const double a = std::fabs(x);
  if (a != 0 && (a < 0.1 || a >= std::pow(10.0, d))) return put_exponent_form(x, w, d, e, k, 'E', size);
  const int integer_digits = a == 0 ? 1 : static_cast<int>(std::floor(std::log10(a))) + 1;
  const int trailing = e > 0 ? e + 2 : 4;
  char* p = field(w);
  if (!p) return;
  // The F part, then the trailing blanks; no column left for the F part
  // before them is a field that does not fit.
  if (w <= trailing || !fixed_text(p, x, w - trailing, std::max(d - integer_digits, 0), 0)) real_overflow(p, w, x, size);
}

// Every byte of the REAL*4 or REAL*8 element is 0x80.
bool undefined(const void* element, int size) {
  constexpr uint32_t kMarks = 0x80808080u;
  uint32_t word[2];
  if (size == 8) {
    std::memcpy(word, element, 8);
    return word[0] == kMarks && word[1] == kMarks;
  }
  std::memcpy(word, element, 4);
  return word[0] == kMarks;
}

// An integer in words: upper case, lower case, or capitalised; refused
// under ANSI checking.  The area holds the longest INTEGER*4 spelling.
void put_words(int32_t value, int16_t code, int32_t w) {
  if (io().ansi_flag) return io_error(kAnsiA);
  char text[132];
  SAYINT_h(text, sizeof text, &value);
  int32_t n = sizeof text;
  while (n > 0 && text[n - 1] == ' ') --n;
  for (int32_t i = 0; i < n; ++i) {
    if (code == kWordsLower || (code == kWordsCapital && i > 0))
      text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  if (w == 0) w = n;
  char* p = field(w);
  if (!p) return;
  if (n > w) std::memset(p, '*', static_cast<size_t>(w));
  else std::memcpy(p, text, static_cast<size_t>(n));
}

}  // namespace

Decimal decimal(double x, int n) {
  const Digits v = round_digits(x, n <= 0, n <= 0 ? -n : n);
  Decimal r;
  r.negative = v.negative;
  r.exp = v.exp;
  r.digits.resize(static_cast<size_t>(v.size));
  for (int i = 0; i < v.size; ++i) r.digits[static_cast<size_t>(i)] = v.at(i);
  return r;
}

void write_integer(int64_t value, int size) {
  auto& s = io();
  if (list_directed()) {
    if (!list_room(12) || !room(12)) return;
    return put_integer(value, size, kI, -1, 12);
  }
  if (!room(s.w)) return;
  switch (s.descriptor) {
    case kI:
      if (s.m > s.w) return io_error(kMOverW);
      return put_integer(value, size, kI, s.m, s.w);
    case kB: case kO: case kZ:
      if (s.m > s.w) return io_error(kMOverWBased);
      return put_integer(value, size, s.descriptor, s.m, s.w);
    case kA: {
      const auto v = value;
      return write_bytes_as_characters(reinterpret_cast<const char*>(&v), size);
    }
    case kWordsUpper: case kWordsLower: case kWordsCapital:
      return put_words(static_cast<int32_t>(value), s.descriptor, s.w);
    case kPicture: return write_picture(static_cast<double>(value), true);
    default: return io_error(kMismatch);
  }
}

void write_real(double x, const void* element, int size) {
  auto& s = io();
  const bool marks = undefined(element, size) || !std::isfinite(x);
  if (list_directed()) {
    const int32_t w = size == 8 ? 27 : 16;
    const int d = size == 8 ? 12 : 6;
    const double a = std::fabs(x);
    const int e = size == 8 && a != 0 && (a <= 1e-100 || a >= 1e100) ? 4 : 0;
    if (!list_room(w) || !room(w)) return;
    if (marks) return put_marks(w);
    return put_general(x, w, d, e, 1, size);
  }
  if (!room(s.w)) return;
  switch (s.descriptor) {
    case kF: case kE: case kD: case kG:
      if (marks) return put_marks(s.w);
      break;
    case kA: return write_bytes_as_characters(static_cast<const char*>(element), size);
    case kPicture: return write_picture(x, !marks);
    case kB: case kO: case kZ: {
      uint64_t bits = 0;
      std::memcpy(&bits, element, static_cast<size_t>(size));
      const int base = s.descriptor == kB ? 2 : s.descriptor == kO ? 8 : 16;
      const int width = base == 2 ? 8 * size : base == 16 ? 2 * size : size == 8 ? 22 : 11;
      char buf[kDigitRoom];
      const char* first = digits_in_base(bits, base, buf + sizeof buf);
      if (char* p = field(s.w))
        put_integer_text(p, std::max<int16_t>(s.w, 0), 0, first, static_cast<int32_t>(buf + sizeof buf - first), width);
      return;
    }
    default: return io_error(kMismatch);
  }
  const int d = std::max<int16_t>(s.d, 0);
  switch (s.descriptor) {
    case kF: return put_fixed(x, s.w, d, s.scale_factor, size);
    case kE: return put_exponent_form(x, s.w, d, s.e, s.scale_factor, 'E', size);
    case kD: return put_exponent_form(x, s.w, d, s.e, s.scale_factor, 'D', size);
    default: return put_general(x, s.w, d, s.e, s.scale_factor, size);
  }
}

// A list-directed complex element: " (re,im) ", each part narrowed to the
// characters its value needs, the record ended first where the parts would
// not fit (19 and 18 columns for COMPLEX, 30 and 29 for DOUBLE COMPLEX).
void write_list_complex(const void* element, int size) {
  auto& s = io();
  double part[2];
  for (int k = 0; k < 2; ++k) {
    if (size == 4) part[k] = static_cast<const float*>(element)[k];
    else part[k] = static_cast<const double*>(element)[k];
  }
  const int wide = size == 8 ? 30 : 19;
  if (int64_t{s.position} + wide > int64_t{s.record_end} + 1) next_record();
  auto narrowed = [&](int k) {
    const uint32_t start = s.position;
    if (!room(size == 8 ? 27 : 16)) return;
    s.inside_complex = 1;
    const char* bytes = static_cast<const char*>(element) + k * size;
    const bool marks = undefined(bytes, size) || !std::isfinite(part[k]);
    const double a = std::fabs(part[k]);
    const int e = size == 8 && a != 0 && (a <= 1e-100 || a >= 1e100) ? 4 : 0;
    if (marks) put_marks(size == 8 ? 27 : 16);
    else put_general(part[k], size == 8 ? 27 : 16, size == 8 ? 12 : 6, e, 1, size);
    s.inside_complex = 0;
    if (s.error_word) return;
    char* p = at(start);
    int32_t n = static_cast<int32_t>(s.position - start), lead = 0;
    while (lead < n && p[lead] == ' ') ++lead;
    while (n > lead && p[n - 1] == ' ') --n;
    std::memmove(p, p + lead, static_cast<size_t>(n - lead));
    std::memset(p + (n - lead), ' ', static_cast<size_t>(s.position - start) - static_cast<size_t>(n - lead));
    s.position = start + static_cast<uint32_t>(n - lead);
  };
  if (!field(1) || !write_literal("(", 1)) return;
  narrowed(0);
  if (s.error_word || !write_literal(",", 1)) return;
  if (int64_t{s.position} + wide - 1 > int64_t{s.record_end} + 1) next_record();
  narrowed(1);
  if (s.error_word || !write_literal(")", 1)) return;
  field(1);
}

void write_logical(int64_t value, int size) {
  auto& s = io();
  const int32_t w = list_directed() ? 3 : s.w;
  if (list_directed()) {
    if (!list_room(w)) return;
  } else if (s.descriptor == kA) {
    return write_bytes_as_characters(reinterpret_cast<const char*>(&value), size);
  } else if (s.descriptor != kL) {
    return io_error(kMismatch);
  }
  if (value != 0 && value != 1) return put_marks(w);
  put_right(value ? "T" : "F", std::max(w, 1));  // w - 1 blanks, never fewer than none
}

void write_characters(const char* item, int32_t length) {
  auto& s = io();
  length = std::max(length, 0);
  if (s.internal_file && item < at(s.internal_end) &&
      item + length > at(s.internal_start) - std::max(s.internal_record_length, 0))
    return io_error(kInInternalFile);
  if (list_directed()) {
    // Long values continue in the next record after its blank.
    for (int32_t done = 0; done < length && !s.error_word;) {
      const int64_t room = int64_t{s.record_end} + 1 - s.position;
      if (room <= 0) {
        next_record();
        continue;
      }
      if (done == 0 && length <= s.record_length - 1 && length > room) {
        next_record();
        continue;
      }
      const auto n = static_cast<int32_t>(std::min<int64_t>(room, length - done));
      if (char* p = field(n)) std::memcpy(p, item + done, static_cast<size_t>(n));
      done += n;
    }
    return;
  }
  if (s.descriptor != kA) return io_error(kMismatch);
  const int32_t w = s.w == 0 ? length : s.w;
  char* p = field(w);
  if (!p) return;
  if (w > length) std::memcpy(p + (w - length), item, static_cast<size_t>(length));
  else std::memcpy(p, item, static_cast<size_t>(w));
}

void write_bytes_as_characters(const char* item, int size) {
  auto& s = io();
  if (s.ansi_flag) return io_error(kAnsiA);
  const int32_t w = s.w == 0 ? size : s.w;
  char* p = field(w);
  if (!p) return;
  if (w > size) std::memcpy(p + (w - size), item, static_cast<size_t>(size));
  else std::memcpy(p, item, static_cast<size_t>(w));
}

}  // namespace ombra::io

extern "C" void CVD_h(const double* x, int16_t* sign, int16_t* digits, int16_t* exp, const int16_t* n) {
  const ombra::io::Decimal v = ombra::io::decimal(*x, *n);
  *sign = v.negative ? 1 : 0;
  *exp = static_cast<int16_t>(v.exp);
  for (size_t i = 0; i < v.digits.size(); ++i) digits[i] = static_cast<int16_t>(v.digits[i]);
}

// The A editing of a non-character item and the integer in words, over the
// current item of the statement fields.
extern "C" void AWRIT_h() {
  const auto& s = ombra::io::io();
  ombra::io::write_bytes_as_characters(ombra::io::at(s.item_address), s.item_size);
}

extern "C" void TEXTINT_h() {
  const auto& s = ombra::io::io();
  int32_t v = 0;
  std::memcpy(&v, ombra::io::at(s.item_address), static_cast<size_t>(std::clamp(s.item_size, 0, 4)));
  if (s.item_size == 1) v = static_cast<int8_t>(v);
  if (s.item_size == 2) v = static_cast<int16_t>(v);
  ombra::io::write_integer(v, s.item_size);
}
