#include "vexil/edit/decimal_conversion.h"
#include "vexil/edit/exact_decimal.h"
#include "vexil/edit/short_decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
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

// The powers of kNearPowersOfTen.
constexpr int64_t kMediumPowers = 27;
static_assert(std::size(kNearPowersOfTen) == kMediumPowers + 1);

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

// The value of up to 19 digits: nine at a time in 32-bit arithmetic.
uint64_t integer_of(std::string_view digits) {
  uint64_t v = 0;
  for (size_t at = 0; at < digits.size();) {
    const size_t n = std::min<size_t>(9, digits.size() - at);
    uint32_t part = 0, scale = 1;
    for (size_t i = 0; i < n; ++i, scale *= 10) part = part * 10 + static_cast<uint32_t>(digits[at + i] - '0');
    v = v * scale + part;
    at += n;
  }
  return v;
}

// The nearest double to W * 10^Q without the general conversion, when the
// quick paths decide it.
bool quick_double(uint64_t w, int64_t q, double& value) {
  return exact_double_of_short(w, q, value) || nearest_double_of_short(w, q, value);
}

int32_t bit_length(const U128& a) {
  return a.hi != 0 ? 128 - __builtin_clzll(a.hi) : 64 - __builtin_clzll(a.lo);
}

U128 shifted_left(const U128& a, int32_t n) {
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// The sign of A * 2^EA - B * 2^EB, for A and B not zero.
int32_t compare_scaled(U128 a, int32_t ea, U128 b, int32_t eb) {
  const int32_t la = bit_length(a) + ea, lb = bit_length(b) + eb;
  if (la != lb) return la < lb ? -1 : 1;
  if (ea > eb) {
    a = shifted_left(a, ea - eb);
  } else {
    b = shifted_left(b, eb - ea);
  }
  if (a.hi != b.hi) return a.hi < b.hi ? -1 : 1;
  if (a.lo != b.lo) return a.lo < b.lo ? -1 : 1;
  return 0;
}

// W of up to 19 digits (an integer below 2^64) and a decimal exponent of at
// most 27 (5^27 < 2^63): an approximation in double arithmetic, then exact
// integer comparisons with the midpoints around it decide the nearest
// double.  False (for the C++ library) when the approximation is too far off.
bool medium_double(uint64_t w, int64_t exponent, double& value) {
  if (exponent < -kMediumPowers || exponent > kMediumPowers) return false;
  const int32_t q = static_cast<int32_t>(exponent);
  // The number is A * 2^q / 5^-q (q < 0) or A * 2^q (q >= 0).
  const U128 a = q > 0 ? multiply(w, power_of_five(q)) : U128{0, w};
  const uint64_t divisor = q < 0 ? power_of_five(-q) : 1;
  // Within a few units in the last place of the number.
  double x = static_cast<double>(w);
  x = q >= 0 ? x * kNearPowersOfTen[q] : x / kNearPowersOfTen[-q];
  if (!std::isnormal(x)) return false;
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  constexpr uint64_t kHidden = uint64_t{1} << 52;
  for (int32_t step = 0; step < 4; ++step) {
    const uint64_t m = (bits & (kHidden - 1)) | kHidden;
    const int32_t e = static_cast<int32_t>(bits >> 52) - 1075;  // x = m * 2^e
    // The midpoints between x and its neighbours, as odd multiples of a
    // power of two: (2m + 1) * 2^(e-1) above, (2m - 1) * 2^(e-1) below (or
    // (4m - 1) * 2^(e-2) at a power of two).
    const int32_t above = compare_scaled(a, q, multiply(2 * m + 1, divisor), e - 1);
    const int32_t below = m == kHidden ? compare_scaled(a, q, multiply(4 * m - 1, divisor), e - 2)
                                       : compare_scaled(a, q, multiply(2 * m - 1, divisor), e - 1);
    const bool even = (m & 1) == 0;
    if (above > 0 || (above == 0 && !even)) {
      ++bits;
    } else if (below < 0 || (below == 0 && !even)) {
      --bits;
    } else {
      std::memcpy(&value, &bits, sizeof value);
      return (bits >> 52) != 0x7ff;
    }
  }
  return false;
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
    if (!n.sticky && n.digits.size() <= static_cast<size_t>(kShortSignificand)) {
      const uint64_t w = integer_of(n.digits);
      if (quick_double(w, n.exponent, value) || medium_double(w, n.exponent, value)) return value;
    }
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

// The digits of W, for the general conversion.
template <typename T>
T integer_decimal_to_binary(uint64_t w, int64_t exponent, bool negative) {
  char text[24];
  const char* end = std::to_chars(text, text + sizeof text, w).ptr;
  return decimal_to_binary<T>({text, static_cast<size_t>(end - text)}, exponent, negative);
}
template double integer_decimal_to_binary<double>(uint64_t, int64_t, bool);
template float integer_decimal_to_binary<float>(uint64_t, int64_t, bool);

// As decimal_to_binary<float>: the nearest double decides unless it is a
// REAL midpoint.
void short_decimal_to_binary(uint64_t significand, int64_t exponent, bool negative, float* value) {
  double v = 0;
  if (significand != 0 && (!quick_double(significand, exponent, v) || is_real_midpoint(v))) {
    *value = integer_decimal_to_binary<float>(significand, exponent, negative);
    return;
  }
  *value = signed_value(static_cast<float>(v), negative);
}

void DecimalDigits::integer_digits(const char* run, int64_t n) {
  int64_t i = 0;
  if (count_ == 0)
    while (i < n && run[i] == '0') ++i;
  const int64_t kept = std::min<int64_t>(n - i, kKept - count_);
  std::memcpy(digits_ + count_, run + i, static_cast<size_t>(kept));
  count_ += static_cast<int32_t>(kept);
  for (i += kept; i < n; ++i) {
    ++exponent_;
    drop(run[i]);
  }
}

void DecimalDigits::fraction_digits(const char* run, int64_t n) {
  int64_t i = 0;
  if (count_ == 0)
    for (; i < n && run[i] == '0'; ++i) --exponent_;
  const int64_t kept = std::min<int64_t>(n - i, kKept - count_);
  std::memcpy(digits_ + count_, run + i, static_cast<size_t>(kept));
  count_ += static_cast<int32_t>(kept);
  exponent_ -= kept;
  for (i += kept; i < n; ++i) drop(run[i]);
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
