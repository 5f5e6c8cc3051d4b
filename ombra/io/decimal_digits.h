// The decimal digits the real editors and CVD# write: a value's 18
// correctly rounded significant digits, then rounded half away from zero at
// the digit asked for; digits past the 18th are zeros.
#pragma once

#include <cstdint>
#include <cstring>

#include "editing/integer_digits.h"

namespace ombra::io {

constexpr int kExactDigits = 18;

// The 18 correctly rounded significant digits of A (finite, above 0) as
// characters, and the place of the point relative to the first of them:
// A is 0.DIGITS x 10^EXP.
struct ExactDigits {
  char digit[kExactDigits];
  int exp = 0;
};

// Exact 128-bit integer arithmetic for 1e-9 <= A < 1e18, where a power of
// five below 2^63 scales A to 18 integer digits; false outside that range.
bool scaled_digits(double a, ExactDigits& out);
// Any A, through the standard library's shortest-exact conversion.
void library_digits(double a, ExactDigits& out);
// Whichever of the two applies.
void exact_digits(double a, ExactDigits& out);

// The digits of |X| rounded half away from zero: FIXED, N digits after the
// point, else N significant digits.  SIZE digits in all, the first STORED
// of them (at most 18) in DIGIT, the others zeros; DIGIT holds zeros after
// the stored ones.
// The exact digits are rounded where they were made.
struct Digits : ExactDigits {
  bool negative = false;
  int stored = 0;
  int size = 0;
  char at(int i) const { return static_cast<unsigned>(i) < kExactDigits ? digit[i] : '0'; }
};
Digits round_digits(double x, bool fixed, int n);

// A (finite, above 0) rounded to D digits after the point (0 <= D <= 9) as
// one integer N, exactly the digits round_digits(A, true, D) gives: the
// exact value times 10^D rounded half away from zero.  False where that
// could differ: more than 17 integer digits at that scale, or a fraction
// so little below one half that the 18 exact digits round it up to it.
bool fixed_integer(double a, int d, uint64_t& n);

// 10^E in double for E from -9 to 18: exact from 10^0 on, the ones below 1
// rounded (the scaled digits' first guess of the exponent then only misses).
inline constexpr double kTens[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4,
                                   1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
inline double ten_to(int e) { return kTens[e + 9]; }

// The same integer where A x 10^D is below 2^31, from the one product in
// double: within one unit of its last place (2^-22 there, in any rounding
// mode) of the exact value, which the 18 exact digits move by at most
// 5e-9 (ten integer digits at most).  A fraction farther than 2^-21 from
// one half thus rounds the same all ways; false nearer one half, at or
// above 2^31 and for D outside 0 to 9.  A is finite and not negative; 0
// gives 0.  No exception flag is raised but inexact: subnormal values
// (whose product could underflow) are declined, and the conversions are
// in range.
inline bool fixed_integer_short(double a, int d, uint32_t& n) {
  if (static_cast<unsigned>(d) > 9) return false;
  if (!(a >= 0x1p-1022)) {
    n = 0;
    return a == 0;
  }
  const double y = a * ten_to(d);
  if (y >= 0x1p31) return false;  // A is finite
  const auto whole = static_cast<int32_t>(y);  // truncated
  // The fraction (exact) in units of 2^-21, truncated: one half is 2^20,
  // and the three units around it are too near.
  const auto units = static_cast<int32_t>((y - whole) * 0x1p21);
  if (static_cast<uint32_t>(units - ((1 << 20) - 1)) <= 2) return false;
  n = static_cast<uint32_t>(whole) + (units >= 1 << 20 ? 1 : 0);
  return true;
}

inline void put_pair(char* out, uint32_t v) { std::memcpy(out, editing::kDigitPairs + 2 * v, 2); }

// 10^N (N at most 9) in 32 bits.
inline uint32_t power_of_ten32(int n) { return static_cast<uint32_t>(editing::kPowersOfTen[n]); }

// The decimal digits of V: 0 for 0 (an F text with no integer digits), in
// 32 bits (editing::digit_count gives 1 for 0 and costs a 64-bit test).
inline int digit_count(uint32_t v) {
  if (v == 0) return 0;
  const int n = (((32 - __builtin_clz(v)) * 1233) >> 12) + 1;  // the count or one more
  return n - (v >= power_of_ten32(n - 1) ? 0 : 1);  // n is at most 10
}

// The N decimal digits of V (below 10^N, zeros in front, N at most 10)
// ending at END; returns where they begin.  Straight pairs entered at the
// count; the last pair or digit needs no division.  With OVER_LEFT, an odd
// N writes a zero before them too, in a place the caller writes after.
template <bool OverLeft = false>
inline char* put_digits_before(char* end, uint32_t v, int n) {
  auto pair = [&] {
    end -= 2;
    put_pair(end, v % 100);
    v /= 100;
  };
  switch ((n - 1) >> 1) {
    case 4: pair(); [[fallthrough]];
    case 3: pair(); [[fallthrough]];
    case 2: pair(); [[fallthrough]];
    case 1: pair(); [[fallthrough]];
    case 0: break;
    default: return end;  // N is 0
  }
  // V is below 100 now, below 10 for an odd N.
  if (!OverLeft && (n & 1)) {
    *--end = static_cast<char>('0' + v);
    return end;
  }
  end -= 2;
  put_pair(end, v);
  return end + (n & 1);
}

}  // namespace ombra::io
