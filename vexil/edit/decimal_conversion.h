// Correctly rounded conversion of the decimal numbers that input fields and
// list-directed constants denote: the readers assemble the significant digits
// and a decimal exponent, and one rounding makes the REAL or DOUBLE value.
#pragma once

#include <cstdint>
#include <string_view>

#include "vexil/edit/short_decimal.h"

namespace vexil {

// The value (-1)^NEGATIVE * DIGITS * 10^EXPONENT, where DIGITS is a string of
// decimal digits of any length (leading and trailing zeros allowed, empty for
// zero), rounded once to the nearest T (float or double), ties to even.
// Beyond the range it is the signed infinity; below it, the nearest
// subnormal or the signed zero.
template <typename T>
T decimal_to_binary(std::string_view digits, int64_t exponent, bool negative);

template <>
float decimal_to_binary<float>(std::string_view digits, int64_t exponent, bool negative);
template <>
double decimal_to_binary<double>(std::string_view digits, int64_t exponent, bool negative);

// Both roundings of one number, for a value that may be stored in either.
struct BinaryPair {
  double nearest_double;
  float nearest_real;
};
BinaryPair decimal_to_binary_pair(std::string_view digits, int64_t exponent, bool negative);

// The same for a number whose digits make an integer of at most 19 digits:
// (-1)^NEGATIVE * SIGNIFICAND * 10^EXPONENT into *VALUE, for readers that
// build the integer as they scan.
// The general conversion of such a number.
template <typename T>
T integer_decimal_to_binary(uint64_t significand, int64_t exponent, bool negative);

// The double when the exact quick case does not apply.
void short_decimal_to_binary_beyond_exact(uint64_t significand, int64_t exponent, bool negative, double* value);
inline void short_decimal_to_binary(uint64_t significand, int64_t exponent, bool negative, double* value) {
  double v;
  if (!exact_double_of_short(significand, exponent, v)) {
    short_decimal_to_binary_beyond_exact(significand, exponent, negative, value);
    return;
  }
  *value = negative ? -v : v;
}
void short_decimal_to_binary(uint64_t significand, int64_t exponent, bool negative, float* value);

// At most this many digits make such a significand.
constexpr int32_t kShortSignificand = 19;

// The digits of a number as a reader meets them, one at a time or as runs of
// zeros, with the exponent that places them: the value is
// digits() * 10^exponent().  The first kKept significant digits are kept
// exactly; of the rest only whether one is not zero matters (a sticky digit
// takes their place), since a halfway point between two doubles has at most
// 767 significant digits.  Any field length and any count of zeros fit.
class DecimalDigits {
 public:
  static constexpr int32_t kKept = 800;

  void integer_digit(char c) {
    if (count_ == 0 && c == '0') return;
    if (count_ < kKept) {
      digits_[count_++] = c;
      return;
    }
    ++exponent_;
    drop(c);
  }
  void fraction_digit(char c) {
    if (count_ == 0 && c == '0') {
      --exponent_;
      return;
    }
    if (count_ < kKept) {
      digits_[count_++] = c;
      --exponent_;
      return;
    }
    drop(c);
  }
  // N digits at once, as N calls of integer_digit or fraction_digit.
  void integer_digits(const char* run, int64_t n);
  void fraction_digits(const char* run, int64_t n);
  void integer_zeros(int64_t n);
  void fraction_zeros(int64_t n);

  std::string_view digits() const { return {digits_, static_cast<size_t>(count_ + (sticky_ ? 1 : 0))}; }
  int64_t exponent() const { return exponent_ - (sticky_ ? 1 : 0); }

 private:
  // A digit beyond the kept ones.
  void drop(char c) {
    if (c == '0') return;
    sticky_ = true;
    digits_[kKept] = '1';
  }

  // One more than kKept: the sticky digit goes after the kept ones.
  char digits_[kKept + 1];
  int32_t count_ = 0;
  bool sticky_ = false;
  int64_t exponent_ = 0;
};

}  // namespace vexil
