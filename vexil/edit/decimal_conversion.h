// Correctly rounded conversion of the decimal numbers that input fields and
// list-directed constants denote: the readers assemble the significant digits
// and a decimal exponent, and one rounding makes the REAL or DOUBLE value.
#pragma once

#include <cstdint>
#include <string_view>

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
void short_decimal_to_binary(uint64_t significand, int64_t exponent, bool negative, double* value);
void short_decimal_to_binary(uint64_t significand, int64_t exponent, bool negative, float* value);

// At most this many digits make such a significand.
constexpr int32_t kShortSignificand = 19;

// W * 10^n + the value of the n decimal digits of RUN (nine at a time in
// 32-bit arithmetic), for a result below 2^64.
inline uint64_t append_digits(uint64_t w, std::string_view run) {
  for (size_t at = 0; at < run.size();) {
    const size_t n = run.size() - at < 9 ? run.size() - at : 9;
    uint32_t part = 0, scale = 1;
    for (size_t i = 0; i < n; ++i, scale *= 10) part = part * 10 + static_cast<uint32_t>(run[at + i] - '0');
    w = w * scale + part;
    at += n;
  }
  return w;
}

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
