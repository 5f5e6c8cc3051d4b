#include "vexil/edit/decimal_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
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

// Up to 15 digits make an integer below 2^53 and 10^22 is the largest power
// of ten that is a double: one SSE multiplication or division of the two
// exact operands is the correctly rounded value.
constexpr size_t kShortDigits = 15;
constexpr int64_t kShortPowers = 22;
constexpr double kPowersOfTen[kShortPowers + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <typename T>
T signed_value(T magnitude, bool negative) { return negative ? -magnitude : magnitude; }

// A number as significant digits from the first to the last that is not
// zero, at most kKept of them, and a sticky 1 after them when digits beyond
// were dropped (the last of those is not zero): the value is those digits
// * 10^exponent.  Empty for zero.
struct Significant {
  std::string_view digits;
  bool sticky = false;
  int64_t exponent = 0;

  int64_t length() const { return static_cast<int64_t>(digits.size()) + (sticky ? 1 : 0); }
};

Significant significant_of(std::string_view digits, int64_t exponent) {
  Significant n;
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return n;
  const size_t last = digits.find_last_not_of('0');
  n.exponent = exponent + static_cast<int64_t>(digits.size() - 1 - last);
  n.digits = digits.substr(first, last - first + 1);
  if (n.digits.size() > DecimalDigits::kKept) {
    n.sticky = true;
    n.exponent += static_cast<int64_t>(n.digits.size() - DecimalDigits::kKept) - 1;
    n.digits = n.digits.substr(0, DecimalDigits::kKept);
  }
  return n;
}

bool short_double(const Significant& n, double& value) {
  if (n.sticky || n.digits.size() > kShortDigits || n.exponent < -kShortPowers || n.exponent > kShortPowers)
    return false;
  uint64_t m = 0;
  for (char c : n.digits) m = m * 10 + static_cast<uint64_t>(c - '0');
  const double x = static_cast<double>(m);
  value = n.exponent >= 0 ? x * kPowersOfTen[n.exponent] : x / kPowersOfTen[-n.exponent];
  return true;
}

// The magnitude of a number that is neither far beyond the range nor far
// below it, by the C++ library.
template <typename T>
T library_value(const Significant& n, int64_t lead) {
  char text[DecimalDigits::kKept + kLongPath + 24];
  size_t length = n.digits.size();
  int64_t exponent = n.exponent;
  std::memcpy(text, n.digits.data(), length);
  if (n.sticky) text[length++] = '1';
  for (; length < kLongPath; ++length, --exponent) text[length] = '0';
  text[length++] = 'e';
  char* end = std::to_chars(text + length, text + sizeof text, exponent).ptr;
  T value = 0;
  const std::from_chars_result r = std::from_chars(text, end, value);
  if (r.ec == std::errc::result_out_of_range) return lead > 0 ? std::numeric_limits<T>::infinity() : T(0);
  return value;
}

template <typename T>
T magnitude_of(const Significant& n) {
  if (n.digits.empty()) return 0;
  const int64_t lead = n.exponent + n.length();  // the value is below 10^lead
  if (lead > kAboveRange) return std::numeric_limits<T>::infinity();
  if (lead < kBelowRange) return 0;
  if constexpr (sizeof(T) == sizeof(double)) {
    double value;
    if (short_double(n, value)) return value;
  }
  return library_value<T>(n, lead);
}

// Whether X lies halfway between two neighbouring REAL values (or on the
// threshold of REAL overflow, or halfway below the smallest subnormal): an
// odd number of halves of the REAL unit in the last place at X.
bool is_real_midpoint(double x) {
  int e;
  std::frexp(x, &e);
  const double halves = std::ldexp(x, 25 - std::max(e, -125));
  return halves == std::floor(halves) && std::fmod(halves, 2.0) == 1.0;
}

// The nearest REAL to the number whose nearest double is NEAREST: the double
// rounded, unless it lies on a REAL midpoint (then the number may be on
// either side, or on it), when the digits decide.
float real_of(double nearest, const Significant& n) {
  if (!is_real_midpoint(nearest)) return static_cast<float>(nearest);
  return magnitude_of<float>(n);
}

}  // namespace

template <>
double decimal_to_binary<double>(std::string_view digits, int64_t exponent, bool negative) {
  return signed_value(magnitude_of<double>(significant_of(digits, exponent)), negative);
}

// A double that is not a REAL midpoint is on the same side of every REAL
// midpoint as the number (one would otherwise be a nearer double), so
// rounding it gives the REAL value.
template <>
float decimal_to_binary<float>(std::string_view digits, int64_t exponent, bool negative) {
  const Significant n = significant_of(digits, exponent);
  return signed_value(real_of(magnitude_of<double>(n), n), negative);
}

BinaryPair decimal_to_binary_pair(std::string_view digits, int64_t exponent, bool negative) {
  const Significant n = significant_of(digits, exponent);
  const double nearest = magnitude_of<double>(n);
  return {signed_value(nearest, negative), signed_value(real_of(nearest, n), negative)};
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
