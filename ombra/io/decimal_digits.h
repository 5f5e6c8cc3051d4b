// The decimal digits the real editors and CVD# write: a value's 18
// correctly rounded significant digits, then rounded half away from zero at
// the digit asked for; digits past the 18th are zeros.
#pragma once

#include <cstdint>
#include <cstring>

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

// Decimal digits by pairs.
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
inline constexpr uint32_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

inline void put_pair(char* out, uint32_t v) { std::memcpy(out, kPairs + 2 * v, 2); }

// The decimal digits of V: 0 for 0.
inline int digit_count(uint32_t v) {
  if (v == 0) return 0;
  const int n = (((32 - __builtin_clz(v)) * 1233) >> 12) + 1;  // the count or one more
  return n - (v >= kPowers[n - 1] ? 0 : 1);  // n is at most 10: kPowers[9] is 10^9
}

// The N lowest decimal digits of V (zeros in front) ending at END.
inline void put_digits_before(char* end, uint32_t v, int n) {
  for (; n >= 2; n -= 2) {
    end -= 2;
    put_pair(end, v % 100);
    v /= 100;
  }
  if (n > 0) *--end = static_cast<char>('0' + v % 10);
}

}  // namespace ombra::io
