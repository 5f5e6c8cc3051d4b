#include "vexil/edit/exact_decimal.h"

#include <cstring>

namespace vexil {

namespace {

// R = N / 2^K rounded to an integer (ties to even), 0 < K < 64; false when
// it does not fit in 64 bits.  The remainder, shifted to the top of a word,
// is compared with one half.
bool shifted_right(const U128& n, int32_t k, uint64_t& r) {
  if (n.hi >> k != 0) return false;
  uint64_t q = (n.lo >> k) | (n.hi << (64 - k));
  const uint64_t rest = n.lo << (64 - k), half = uint64_t{1} << 63;
  if (rest > half || (rest == half && (q & 1))) {
    if (q == UINT64_MAX) return false;
    ++q;
  }
  r = q;
  return true;
}

}  // namespace

bool scaled_integer(double x, int32_t s, uint64_t& r) {
  if (s < 0 || s > editing::kLargestFive) return false;
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  int32_t field = static_cast<int32_t>((bits >> 52) & 0x7ff);
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  if (field != 0) m |= uint64_t{1} << 52;
  int32_t e = (field != 0 ? field : 1) - 1075;
  if (m == 0) {
    r = 0;
    return true;
  }
  // x * 10^s = m * 5^s * 2^(e + s); 5^13 and below take two 32-bit products.
  const uint64_t five = power_of_five(s);
  const U128 n = five >> 32 == 0 ? multiply_short(m, static_cast<uint32_t>(five)) : multiply(m, five);
  int32_t shift = e + s;
  if (shift < 0 && shift > -64) return shifted_right(n, -shift, r);
  if (shift >= 0) {
    if (n.hi != 0 || shift >= 64 || (shift > 0 && (n.lo >> (64 - shift)) != 0)) return false;
    r = n.lo << shift;
    return true;
  }
  // Shifts of at least 64: q = n >> k; the remainder against one half
  // decides the rounding.
  int32_t k = -shift;
  if (k > 128) {
    r = 0;
    return true;
  }
  uint64_t q, rem_hi, rem_lo, half_hi, half_lo;
  if (k == 128) {
    q = 0;
    rem_hi = n.hi;
    rem_lo = n.lo;
    half_hi = uint64_t{1} << 63;
    half_lo = 0;
  } else {
    if (k == 64) {
      q = n.hi;
      rem_hi = 0;
    } else {
      q = n.hi >> (k - 64);
      rem_hi = n.hi & ((uint64_t{1} << (k - 64)) - 1);
    }
    rem_lo = n.lo;
    half_hi = k == 64 ? 0 : uint64_t{1} << (k - 65);
    half_lo = k == 64 ? uint64_t{1} << 63 : 0;
  }
  bool above = rem_hi > half_hi || (rem_hi == half_hi && rem_lo > half_lo);
  bool tie = rem_hi == half_hi && rem_lo == half_lo;
  if (above || (tie && (q & 1))) {
    if (q == UINT64_MAX) return false;
    ++q;
  }
  r = q;
  return true;
}

}  // namespace vexil
