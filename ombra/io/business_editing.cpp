// Business editing: the picture FMT# placed at the current position is
// checked, then replaced by the edited number.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/editors.h"
#include "ombra/io/records.h"

namespace ombra::io {

namespace {

enum Message : int {
  kSignNotAtStart = 85, kSignInside = 109, kDollarAfterSigns = 110, kStarPlace = 111, kDollarAfterDigits = 112,
  kZAfterPoint = 113, kSecondPoint = 114, kCommaPlace = 115, kInvalidCharacter = 116,
};

// What the picture asks for.
struct Picture {
  char leading_sign = 0;  // '+' or '-'
  // A count of one is a fixed symbol in its own column. From two on the symbol floats: its columns
  // also take digits, and it lands just left of the first one.
  int signs = 0, dollars = 0;
  bool star = false;
  int point = -1;          // index of '.', -1 none
  int fraction = 0;        // '#' after the point
  char trailing_sign = 0;  // '+', '-' or 'C' for CR
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The picture's upper-case characters, read in place.
struct PictureText {
  // Points at the picture in the record itself, so it can be read only until the edited number
  // overwrites it.
  const char* raw;
  int n;
  char operator[](int i) const { return upper(raw[i]); }
};

// Checks the picture before any object is built: an error resuming at ERR=
// leaves nothing behind (it does not unwind).
bool check(const PictureText& p, Picture& pic) {
  const int n = p.n;
  int i = 0;
  while (i < n && (p[i] == '+' || p[i] == '-')) {
    if (pic.leading_sign && p[i] != pic.leading_sign) return io_error(kSignNotAtStart), false;
    pic.leading_sign = p[i++];
    ++pic.signs;
  }
  while (i < n && p[i] == '$') {
    // One fixed sign may stand before dollars, a floating one may not: "+$$#" passes, "++$#"
    // raises 110.
    if (pic.signs > 1) return io_error(kDollarAfterSigns), false;
    ++pic.dollars;
    ++i;
  }
  bool digits = false;
  for (; i < n; ++i) {
    const char c = p[i];
    if (c == '*') {
      if (digits || pic.signs > 1 || pic.dollars > 1) return io_error(kStarPlace), false;
      pic.star = true;
    } else if (c == '#' || c == 'Z') {
      if (c == 'Z' && pic.point >= 0) return io_error(kZAfterPoint), false;
      if (pic.point >= 0) ++pic.fraction;
      digits = true;
    } else if (c == '.') {
      if (pic.point >= 0) return io_error(kSecondPoint), false;
      pic.point = i;
    } else if (c == ',') {
      if (i == 0 || pic.point >= 0) return io_error(kCommaPlace), false;
    } else if (c == '$') {
      return io_error(digits ? kDollarAfterDigits : kInvalidCharacter), false;
    } else if (c == '+' || c == '-') {
      // After the leading run a sign is accepted only as the last character of the picture.
      if (i != n - 1) return io_error(kSignInside), false;
      pic.trailing_sign = c;
    } else if (c == 'C' && i == n - 2 && p[i + 1] == 'R') {
      pic.trailing_sign = 'C';
      ++i;
    } else {
      return io_error(kInvalidCharacter), false;
    }
  }
  return true;
}

bool is_slot(char c, const Picture& pic) {
  // A slot is a column that can hold a digit of the whole part. Floating symbols count, a single
  // sign or dollar does not.
  return c == '#' || c == 'Z' || c == '*' || (pic.signs > 1 && (c == '+' || c == '-')) || (pic.dollars > 1 && c == '$');
}

}  // namespace

void write_picture(double x, bool defined) {
  auto& s = io();
  const int32_t w = std::max<int16_t>(s.w, 0);
  // place_picture left the picture here without advancing the position, so OUT is both the source
  // of the picture and the place of the result, and s.w is the length of both.
  char* out = at(s.position);
  if (!blank_fill(w)) return;
  auto finish = [&] {
    s.position += static_cast<uint32_t>(w);
    s.high_water = std::max(s.high_water, s.position);
  };
  if (!defined || !std::isfinite(x)) {
    std::memset(out, '?', static_cast<size_t>(w));
    return finish();
  }
  Picture pic;
  // After a picture error the position stays where it was, as finish is not called.
  if (!check(PictureText{out, w}, pic)) return;
  std::string p(out, static_cast<size_t>(w));
  for (char& c : p) c = upper(c);
  // Taken from X before rounding, so a small negative number keeps its minus even when its digits
  // all round to zero.
  const bool negative = x < 0;
  const Decimal v = decimal(std::fabs(x), -pic.fraction);
  const int integer_digits = x == 0 ? 0 : std::max(v.exp, 0);
  std::string whole = v.digits.substr(0, static_cast<size_t>(std::min<int>(integer_digits, static_cast<int>(v.digits.size()))));
  while (!whole.empty() && whole[0] == '0') whole.erase(0, 1);
  std::string fraction;
  for (int i = 0; i < pic.fraction; ++i) {
    const int at_digit = integer_digits + i;
    // Places beyond the digits that decimal returned are filled with '0'.
    fraction += at_digit < static_cast<int>(v.digits.size()) && at_digit >= 0 ? v.digits[static_cast<size_t>(at_digit)] : '0';
  }
  // Without a point the whole part ends before the trailing sign, which takes one column or, for
  // CR, two: in "###CR" it ends at index 3.
  const int end_of_whole = pic.point >= 0 ? pic.point : static_cast<int>(p.size()) - (pic.trailing_sign == 'C' ? 2 : pic.trailing_sign ? 1 : 0);
  int slots = 0;
  for (int i = 0; i < end_of_whole; ++i) slots += is_slot(p[static_cast<size_t>(i)], pic) ? 1 : 0;
  const bool floating = pic.signs > 1 || pic.dollars > 1;
  // A floating symbol needs one slot for itself: "$$$$" has four slots but holds three digits, so
  // 1234 fills the field with asterisks.
  if (static_cast<int>(whole.size()) > slots - (floating ? 1 : 0)) {
    std::memset(out, '*', static_cast<size_t>(w));
    return finish();
  }
  std::string r = p;
  // The whole part, right to left.
  int next = static_cast<int>(whole.size()) - 1, first_digit = end_of_whole;
  char fill = ' ';
  // Digits go in from the right, and slots left over take the filler of their own picture
  // character. With "Z###" the value 7 gives " 007".
  for (int i = end_of_whole - 1; i >= 0; --i) {
    char& c = r[static_cast<size_t>(i)];
    const char pc = p[static_cast<size_t>(i)];
    if (is_slot(pc, pic)) {
      if (next >= 0) {
        c = whole[static_cast<size_t>(next--)];
        first_digit = i;
      } else {
        fill = pc == '*' ? '*' : pc == '#' ? '0' : ' ';
        // A zero supplied by '#' counts as a digit, so a floating symbol goes to its left and not
        // over it.
        if (fill == '0') first_digit = i;
        c = fill;
      }
    } else if (pc == ',') {
      // The comma stays while digits are still to be placed on its left, or once a '#' has filled
      // with '0'. With "Z,ZZ#" the value 12 gives three blanks and "12".
      c = next >= 0 || fill == '0' ? ',' : pic.star ? '*' : ' ';
    } else if (pc == '+' || pc == '-') {
      c = negative ? '-' : pc == '+' ? '+' : ' ';
    }
  }
  if (floating) {
    // first_digit starts at end_of_whole, so with no whole digits the symbol stands right before
    // the point. With "$$$$#.##" the value 12.5 has its first digit at index 3, the dollar goes to
    // index 2 and the field reads "  $12.50".
    const int at_symbol = std::max(first_digit - 1, 0);
    r[static_cast<size_t>(at_symbol)] = pic.dollars > 1 ? '$' : negative ? '-' : pic.leading_sign == '+' ? '+' : ' ';
    if (pic.dollars > 1 && pic.leading_sign && pic.signs == 1) r[0] = negative ? '-' : pic.leading_sign == '+' ? '+' : ' ';
  }
  if (pic.point >= 0) {
    for (int i = 0; i < pic.fraction; ++i) r[static_cast<size_t>(pic.point + 1 + i)] = fraction[static_cast<size_t>(i)];
  }
  const size_t n = r.size();
  if (pic.trailing_sign == 'C') {
    // The letters come from OUT, not from the upper-cased copy, so "cr" in the picture prints as
    // "cr".
    r[n - 2] = negative ? out[n - 2] : ' ';
    r[n - 1] = negative ? out[n - 1] : ' ';
  } else if (pic.trailing_sign) {
    r[n - 1] = negative ? '-' : pic.trailing_sign == '+' ? '+' : ' ';
  }
  std::memcpy(out, r.data(), n);
  finish();
}

}  // namespace ombra::io

extern "C" {

void BED_hI() {
  const auto& s = ombra::io::io();
  int32_t v = 0;
  // Short items land in the low bytes of V and are sign-extended below: a one-byte 0xFF is first
  // 255, then -1.
  std::memcpy(&v, ombra::io::at(s.item_address), static_cast<size_t>(std::clamp(s.item_size, 0, 4)));
  if (s.item_size == 1) v = static_cast<int8_t>(v);
  if (s.item_size == 2) v = static_cast<int16_t>(v);
  ombra::io::write_picture(v, true);
}

void BED_hDP() {
  const auto& s = ombra::io::io();
  double v = 0;
  bool defined = true;
  if (s.item_size == 4) {
    float f;
    std::memcpy(&f, ombra::io::at(s.item_address), 4);
    v = f;
    // The undefined pattern, every byte 0x80, is tested on the four bytes as stored, because
    // widening to double changes the bits. A match makes write_picture fill the field with '?'.
    defined = std::memcmp(&f, "\x80\x80\x80\x80", 4) != 0;
  } else {
    std::memcpy(&v, ombra::io::at(s.item_address), 8);
    defined = std::memcmp(&v, "\x80\x80\x80\x80\x80\x80\x80\x80", 8) != 0;
  }
  ombra::io::write_picture(v, defined);
}

}  // extern "C"
