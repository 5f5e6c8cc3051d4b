#include "vexil/edit/short_decimal.h"
#include "vexil/edit/decimal_conversion.h"
#include "vexil/edit/exact_decimal.h"

#include <array>
#include <bit>

namespace vexil {

namespace {

// The decimal exponents the table covers: every W * 10^Q outside them is
// zero or beyond the range of a double.
constexpr int32_t kLowestPower = -342;
constexpr int32_t kHighestPower = 308;
constexpr int32_t kPowerCount = kHighestPower - kLowestPower + 1;

// 10^Q = T * 2^P with T in [2^127, 2^128): the first 128 bits of T, rounded
// down.  5^Q has the same significant bits as 10^Q.
struct PowerOfTen {
  uint64_t hi, lo;
};

// A fixed-width unsigned integer of 32-bit words, least significant first,
// wide enough for 5^308 and for 2^1151 / 5^342 with 128 bits to spare.
constexpr int32_t kWords = 36;
using Wide = std::array<uint32_t, kWords>;

constexpr void multiply_by_five(Wide& a) {
  uint64_t carry = 0;
  for (uint32_t& word : a) {
    const uint64_t p = uint64_t{word} * 5 + carry;
    word = static_cast<uint32_t>(p);
    carry = p >> 32;
  }
}

// A / 5, rounded down: floor(floor(x / 5^n) / 5) = floor(x / 5^(n+1)).
constexpr void divide_by_five(Wide& a) {
  uint64_t rest = 0;
  for (int32_t i = kWords - 1; i >= 0; --i) {
    const uint64_t part = (rest << 32) | a[i];
    a[i] = static_cast<uint32_t>(part / 5);
    rest = part % 5;
  }
}

// The first 128 bits of A (not zero), rounded down.
constexpr PowerOfTen leading_bits(const Wide& a) {
  int32_t top = kWords - 1;
  while (a[top] == 0) --top;
  const int32_t shift = std::countl_zero(a[top]);  // brings the first 1 to bit 31 of its word
  auto bits_at = [&](int32_t word) -> uint32_t {
    const uint32_t here = word >= 0 ? a[word] : 0;
    const uint32_t below = word >= 1 ? a[word - 1] : 0;
    return shift == 0 ? here : (here << shift) | (below >> (32 - shift));
  };
  const uint64_t w3 = bits_at(top), w2 = bits_at(top - 1), w1 = bits_at(top - 2), w0 = bits_at(top - 3);
  return {(w3 << 32) | w2, (w1 << 32) | w0};
}

constexpr std::array<PowerOfTen, kPowerCount> make_powers() {
  std::array<PowerOfTen, kPowerCount> table{};
  Wide up{};
  up[0] = 1;
  for (int32_t q = 0; q <= kHighestPower; ++q) {
    table[q - kLowestPower] = leading_bits(up);
    multiply_by_five(up);
  }
  Wide down{};
  down[kWords - 1] = uint32_t{1} << 31;
  for (int32_t q = -1; q >= kLowestPower; --q) {
    divide_by_five(down);
    table[q - kLowestPower] = leading_bits(down);
  }
  return table;
}

constexpr std::array<PowerOfTen, kPowerCount> kPowersOfTen = make_powers();

static_assert(kPowersOfTen[0 - kLowestPower].hi == uint64_t{1} << 63 && kPowersOfTen[0 - kLowestPower].lo == 0);
// 5^-1 = 0.CCCC... in binary: 0xCCCC...CCCC rounded down.
static_assert(kPowersOfTen[-1 - kLowestPower].hi == 0xCCCCCCCCCCCCCCCCull &&
              kPowersOfTen[-1 - kLowestPower].lo == 0xCCCCCCCCCCCCCCCCull);
// 10^43 = 0xE596B7B0C643C7196D9CCD05D0000000 * 2^15.
static_assert(kPowersOfTen[43 - kLowestPower].hi == 0xE596B7B0C643C719ull &&
              kPowersOfTen[43 - kLowestPower].lo == 0x6D9CCD05D0000000ull);

constexpr uint64_t kLowNine = 0x1FF;

}  // namespace

// W is brought to [2^63, 2^64) and multiplied by T: the product's first 54
// bits are the double's 53 and a rounding bit, unless the bits after them
// are all ones (the truncated T may be one unit short: a second product
// with T's low half settles that) or all zeros (the number may be exactly
// halfway).  The binary exponent is floor(Q * log2(10)) from a fixed-point
// product, corrected by the product's leading bit.
bool nearest_double_of_short(uint64_t w, int64_t q, double& value) {
  if (w == 0 || q < kLowestPower || q > kHighestPower) return false;
  const int32_t q32 = static_cast<int32_t>(q);
  const PowerOfTen& t = kPowersOfTen[q32 - kLowestPower];
  const int32_t lz = std::countl_zero(w);
  w <<= lz;
  int32_t exponent = ((217706 * q32) >> 16) + 64 + 1023 - lz;
  U128 x = multiply(w, t.hi);
  if ((x.hi & kLowNine) == kLowNine && x.lo + w < w) {
    const U128 y = multiply(w, t.lo);
    U128 merged{x.hi, x.lo + y.hi};
    if (merged.lo < x.lo) ++merged.hi;
    if ((merged.hi & kLowNine) == kLowNine && merged.lo + 1 == 0 && y.lo + w < w) return false;
    x = merged;
  }
  const int32_t msb = static_cast<int32_t>(x.hi >> 63);
  uint64_t mantissa = x.hi >> (msb + 9);
  exponent -= 1 ^ msb;
  if (x.lo == 0 && (x.hi & kLowNine) == 0 && (mantissa & 3) == 1) return false;
  mantissa += mantissa & 1;
  mantissa >>= 1;
  if (mantissa >> 53) {
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent <= 0 || exponent >= 0x7FF) return false;
  value = std::bit_cast<double>(static_cast<uint64_t>(exponent) << 52 | (mantissa & ((uint64_t{1} << 52) - 1)));
  return true;
}

// Here, so that the product is made inline.
void short_decimal_to_binary_beyond_exact(uint64_t significand, int64_t exponent, bool negative, double* value) {
  double v = 0;
  if (significand != 0 && !nearest_double_of_short(significand, exponent, v)) {
    *value = integer_decimal_to_binary<double>(significand, exponent, negative);
    return;
  }
  *value = negative ? -v : v;
}

}  // namespace vexil
