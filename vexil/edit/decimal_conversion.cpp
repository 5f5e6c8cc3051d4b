#include "vexil/edit/decimal_conversion.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace vexil {

namespace {

// Numbers of at least 10^310 are beyond every range, numbers below 10^-330
// round to zero in every precision: the exponent handed to the C++ library
// stays small whatever the field said.
constexpr int64_t kAboveRange = 310;
constexpr int64_t kBelowRange = -330;

// The C++ library's short path for up to 19 significant digits multiplies in
// the x87 unit's extended precision on this target and can round twice
// (25442348798867E9 came out one unit high); with 20 digits or more it
// decides in integer arithmetic alone, which rounds correctly.  Trailing
// zeros bring every number to that length.
constexpr size_t kLongPath = 20;

template <typename T>
T signed_value(T magnitude, bool negative) { return negative ? -magnitude : magnitude; }

}  // namespace

template <typename T>
T decimal_to_binary(std::string_view digits, int64_t exponent, bool negative) {
  const T zero = signed_value(T(0), negative);
  const T infinity = signed_value(std::numeric_limits<T>::infinity(), negative);
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return zero;
  const size_t last = digits.find_last_not_of('0');
  exponent += static_cast<int64_t>(digits.size() - 1 - last);
  std::string_view significant = digits.substr(first, last - first + 1);
  // Beyond the kept digits only whether one is not zero matters, and the
  // last of them is not.
  const bool sticky = significant.size() > DecimalDigits::kKept;
  if (sticky) {
    exponent += static_cast<int64_t>(significant.size() - DecimalDigits::kKept) - 1;
    significant = significant.substr(0, DecimalDigits::kKept);
  }
  const int64_t length = static_cast<int64_t>(significant.size()) + (sticky ? 1 : 0);
  const int64_t lead = exponent + length;  // the value is below 10^lead
  if (lead > kAboveRange) return infinity;
  if (lead < kBelowRange) return zero;

  char text[DecimalDigits::kKept + kLongPath + 24];
  size_t n = significant.size();
  std::memcpy(text, significant.data(), n);
  if (sticky) text[n++] = '1';
  for (; n < kLongPath; ++n, --exponent) text[n] = '0';
  text[n++] = 'e';
  char* end = std::to_chars(text + n, text + sizeof text, exponent).ptr;
  T value = 0;
  const std::from_chars_result r = std::from_chars(text, end, value);
  if (r.ec == std::errc::result_out_of_range) return lead > 0 ? infinity : zero;
  return signed_value(value, negative);
}

template float decimal_to_binary<float>(std::string_view, int64_t, bool);
template double decimal_to_binary<double>(std::string_view, int64_t, bool);

void DecimalDigits::drop(char c) {
  if (c == '0') return;
  sticky_ = true;
  digits_[kKept] = '1';
}

void DecimalDigits::integer_digit(char c) {
  if (count_ == 0 && c == '0') return;
  if (count_ < kKept) {
    digits_[count_++] = c;
    return;
  }
  ++exponent_;
  drop(c);
}

void DecimalDigits::fraction_digit(char c) {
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

void DecimalDigits::integer_zeros(int64_t n) {
  if (count_ == 0 || n <= 0) return;
  const int64_t kept = std::min<int64_t>(n, kKept - count_);
  std::memset(digits_ + count_, '0', static_cast<size_t>(kept));
  count_ += static_cast<int32_t>(kept);
  exponent_ += n - kept;
}

void DecimalDigits::fraction_zeros(int64_t n) {
  if (n <= 0) return;
  if (count_ == 0) {
    exponent_ -= n;
    return;
  }
  const int64_t kept = std::min<int64_t>(n, kKept - count_);
  std::memset(digits_ + count_, '0', static_cast<size_t>(kept));
  count_ += static_cast<int32_t>(kept);
  exponent_ -= kept;
}

}  // namespace vexil
