// The decimal digits of the real editors: 18 correctly rounded significant
// digits, then halves rounded away from zero at the digit asked for.
#include "ombra/io/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "editing/wide_products.h"

namespace ombra::io {

namespace {

using editing::kLargestFive;
using editing::multiply;
using editing::multiply_short;
using editing::power_of_five;
using editing::U128;

constexpr uint64_t kLow18 = 100000000000000000ull, kHigh18 = 1000000000000000000ull;

// M x 5^S x 2^T as its integer part (below 2^64) and how the fraction
// compares with one half (-1, 0, 1); false when it does not fit.
bool scaled(uint64_t m, int s, int t, uint64_t& integer, int& half) {
  const U128 p = multiply(m, power_of_five(s));
  half = -1;
  if (t >= 0) {
    if (p.hi != 0 || t > 63 || (t > 0 && (p.lo >> (64 - t)) != 0)) return false;
    integer = p.lo << t;
    return true;
  }
  const int sh = -t;
  if (sh > 63 || (p.hi >> sh) != 0) return false;
  integer = (p.hi << (64 - sh)) | (p.lo >> sh);
  const uint64_t rest = p.lo & ((uint64_t{1} << sh) - 1), one_half = uint64_t{1} << (sh - 1);
  half = rest < one_half ? -1 : rest == one_half ? 0 : 1;
  return true;
}

// The nine digits of V (below 10^9).
void put_nine(char* out, uint32_t v) {
  const uint32_t high = v / 10000, low = v % 10000;
  out[0] = static_cast<char>('0' + high / 10000);
  put_pair(out + 1, high % 10000 / 100);
  put_pair(out + 3, high % 100);
  put_pair(out + 5, low / 100);
  put_pair(out + 7, low % 100);
}

// V (below 10^18) as 10^9 x HIGH + LOW.
void split_nine(uint64_t v, uint32_t& high, uint32_t& low) {
#if defined(__i386__)
  // One 64-by-32-bit division: the quotient fits, as V >> 32 is below 10^9.
  asm("divl %4" : "=a"(high), "=d"(low) : "a"(static_cast<uint32_t>(v)), "d"(static_cast<uint32_t>(v >> 32)),
      "rm"(1000000000u));
#else
  high = static_cast<uint32_t>(v / 1000000000u);
  low = static_cast<uint32_t>(v % 1000000000u);
#endif
}

// At least the number of decimal digits of V (and at most one more): from
// its bit length, as 1233 / 4096 is just below log10(2).
int decimal_length_bound(uint64_t v) {
  const int bits = v == 0 ? 0 : 64 - __builtin_clzll(v);
  return ((bits * 1233) >> 12) + 1;
}

}  // namespace

bool fixed_integer(double a, int d, uint64_t& n) {
  if (!(a > 0) || d < 0 || d > 9) return false;
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0 || biased == 0x7FF) return false;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  // A x 10^D = M x 5^D x 2^T; M x 5^D is below 2^74.
  const U128 p = multiply_short(m, static_cast<uint32_t>(power_of_five(d)));
  const int t = biased - 1075 + d;
  uint64_t integer = 0, fraction = 0;  // the fraction in 64 bits, truncated
  if (t >= 0) {
    if (p.hi != 0 || t > 63 || (p.lo >> (63 - t)) != 0) return false;
    integer = p.lo << t;
  } else if (const int sh = -t; sh >= 128) {
    n = 0;  // below 2^-54
    return true;
  } else if (sh >= 64) {
    integer = sh == 64 ? p.hi : p.hi >> (sh - 64);
    fraction = sh == 64 ? p.lo : (p.hi << (128 - sh)) | (p.lo >> (sh - 64));
  } else if (sh >= 32) {
    // P.HI is below 2^10: the integer is its low word and the high word of
    // P.LO shifted by R, and every shift is below 32 (one double-word
    // shift each in 32-bit code).
    const int r = (sh - 32) & 31;
    integer = ((p.hi << 32) | (p.lo >> 32)) >> r;
    fraction = (p.lo << 1) << ((31 - r) & 31);
  } else {
    if ((p.hi >> sh) != 0) return false;
    integer = (p.hi << (64 - sh)) | (p.lo >> sh);
    fraction = p.lo << (64 - sh);
  }
  constexpr uint64_t kLargest = 100000000000000000ull;  // 10^17
  if (integer >= kLargest) return false;
  // The 18 exact digits keep 18 - L of the fraction's digits (L the integer
  // digits, taken from above); their rounding moves the value by at most
  // half a unit of the last, below 2^-3(18 - L).  A fraction that close
  // below one half may round up to it: those go the exact way.
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  const int kept = kExactDigits - decimal_length_bound(integer);
  if (kept < 1) return false;
  if (fraction < kHalf && kHalf - fraction <= (uint64_t{1} << (64 - 3 * kept)) + 1) return false;
  n = integer + (fraction >= kHalf ? 1 : 0);
  return true;
}

bool scaled_digits(double a, ExactDigits& out) {
  if (!(a >= 1e-9 && a < 1e18)) return false;
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int q = biased - 1075, e2 = biased - 1023;
  // 10^(E-1) <= A < 10^E; from the binary exponent E is G or G + 1.
  int e = ((e2 * 1233) >> 12) + 1;
  if (e >= -9 && e <= 18 && a >= ten_to(e)) ++e;
  uint64_t integer = 0;
  int half = -1;
  for (int tries = 0;; ++tries) {
    const int s = 18 - e;
    if (tries > 2 || s < 0 || s > kLargestFive || !scaled(m, s, q + s, integer, half)) return false;
    if (integer < kLow18) --e;
    else if (integer >= kHigh18) ++e;
    else break;
  }
  // Nearest, ties to even, as the library rounds.
  if (half > 0 || (half == 0 && (integer & 1))) ++integer;
  if (integer == kHigh18) {
    integer = kLow18;
    ++e;
  }
  uint32_t high, low;
  split_nine(integer, high, low);
  put_nine(out.digit, high);
  put_nine(out.digit + 9, low);
  out.exp = e;
  return true;
}

void library_digits(double a, ExactDigits& out) {
  // d.ddddddddddddddddde+XXX
  char buf[48];
  const auto end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kExactDigits - 1).ptr;
  out.digit[0] = buf[0];
  std::memcpy(out.digit + 1, buf + 2, kExactDigits - 1);
  int e10 = 0;
  const char* at_e = std::find(buf, end, 'e') + 1;
  std::from_chars(at_e + (*at_e == '+' ? 1 : 0), end, e10);
  out.exp = e10 + 1;
}

void exact_digits(double a, ExactDigits& out) {
  if (!scaled_digits(a, out)) library_digits(a, out);
}

Digits round_digits(double x, bool fixed, int n) {
  Digits r;
  r.negative = std::signbit(x);
  x = std::fabs(x);
  if (x == 0) {
    std::memset(r.digit, '0', sizeof r.digit);
    r.size = std::max(n, 0);
    return r;
  }
  exact_digits(x, r);
  const int count = fixed ? r.exp + n : n;
  if (count < 0) {
    std::memset(r.digit, '0', sizeof r.digit);
    return r;
  }
  r.stored = std::min(count, kExactDigits);
  const bool up = count < kExactDigits && r.digit[count] >= '5';
  for (int i = r.stored; i < kExactDigits; ++i) r.digit[i] = '0';
  if (up) {
    int i = r.stored - 1;
    while (i >= 0 && r.digit[i] == '9') r.digit[i--] = '0';
    if (i >= 0) {
      ++r.digit[i];
    } else {
      // All nines: 1 and zeros, one digit more (fixed) or the same count.
      r.digit[0] = '1';
      ++r.exp;
      if (fixed) ++r.stored;
      else if (r.stored == 0) r.digit[0] = '0';
    }
  }
  r.size = std::max(r.stored, count);
  return r;
}

}  // namespace ombra::io
