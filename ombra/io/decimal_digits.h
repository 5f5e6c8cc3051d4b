// The decimal digits the real editors and CVD# write: a value's 18
// correctly rounded significant digits, then rounded half away from zero at
// the digit asked for; digits past the 18th are zeros.
#pragma once

#include <cstdint>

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

}  // namespace ombra::io
