// The two ways to the 18 exact digits of a real agree wherever the scaled
// one applies: random values over its whole range, values on and next to
// powers of ten, and values whose 19th digit is an exact 5 (ties).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "ombra/io/decimal_digits.h"

namespace {

using ombra::io::ExactDigits;

std::string shown(const ExactDigits& d) { return std::string(d.digit, sizeof d.digit) + "e" + std::to_string(d.exp); }

// False when the scaled path does not apply; otherwise both must agree.
bool agrees(double a) {
  ExactDigits fast{}, library{};
  if (!ombra::io::scaled_digits(a, fast)) return false;
  ombra::io::library_digits(a, library);
  EXPECT_EQ(shown(fast), shown(library)) << std::hexfloat << a;
  return true;
}

TEST(DecimalDigits, ScaledDigitsMatchTheLibrarysOverTheirRange) {
  std::mt19937_64 random(20261226);
  int taken = 0;
  // Uniform in the exponent, random mantissa bits.
  std::uniform_real_distribution<double> decade(-9.0, 18.0);
  for (int i = 0; i < 400000; ++i) taken += agrees(std::pow(10.0, decade(random))) ? 1 : 0;
  // Random bit patterns: most fall outside and must say so.
  for (int i = 0; i < 400000; ++i) {
    const uint64_t bits = random();
    double a;
    std::memcpy(&a, &bits, sizeof a);
    a = std::fabs(a);
    if (std::isfinite(a)) taken += agrees(a) ? 1 : 0;
  }
  // What the editors meet most: short decimals and integers.
  for (int i = 0; i < 200000; ++i) {
    taken += agrees(static_cast<double>(i) * 0.001 + 0.001) ? 1 : 0;
    taken += agrees(static_cast<double>(i) / 7.0 + 1e-9) ? 1 : 0;
    taken += agrees(static_cast<double>(i) * 1.000001 + 0.5) ? 1 : 0;
  }
  EXPECT_GT(taken, 1000000);
}

TEST(DecimalDigits, EdgesAgree) {
  // On, just below and just above every power of ten of the range, and the
  // range's own ends.
  for (int p = -9; p <= 18; ++p) {
    const double t = std::pow(10.0, p);
    for (double a : {t, std::nextafter(t, 0.0), std::nextafter(t, 1e300), t * (1 - 1e-17), t * (1 + 4e-16)}) {
      if (a >= 1e-9 && a < 1e18) {
        EXPECT_TRUE(agrees(a)) << a;
      }
    }
  }
  // Nines that carry into a new digit at the 18th place.
  for (double a : {0.9999999999999999, 9.999999999999999e16, 999999999999999.9, 99999999999999.99}) EXPECT_TRUE(agrees(a));
  // Exact ties at the 19th digit: M / 16 with M odd has 19 significant
  // digits near 1e14, the last a 5 (0625 / 1875 / ...).
  for (uint64_t m = 1600000000000001ull; m < 1600000000000001ull + 2000; m += 2) EXPECT_TRUE(agrees(m / 16.0));
  for (uint64_t m = 3200000000000001ull; m < 3200000000000001ull + 2000; m += 2) EXPECT_TRUE(agrees(m / 32.0));
  // Outside the range the scaled path declines.
  ExactDigits d{};
  for (double a : {1e18, 1e300, 9.99e-10, 4.9e-324, 0.0}) EXPECT_FALSE(ombra::io::scaled_digits(a, d)) << a;
}

TEST(DecimalDigits, RoundingAtTheAskedDigitIsHalfAwayOnTheExactDigits) {
  struct Case {
    double x;
    bool fixed;
    int n;
    const char* digits;
    int exp;
  } cases[] = {
      {0.125, true, 2, "13", 0},           {1234.5, false, 4, "1235", 4},  {9.995, true, 2, "999", 1},
      {9.9999, true, 2, "1000", 2},        {0.96, false, 1, "1", 1},       {0.04, true, 1, "", -1},
      {0.05, true, 1, "1", 0},             {1e-5, true, 2, "", -4},        {0.0, false, 3, "000", 0},
      {123.0, true, 20, "12300000000000000000000", 3},
  };
  for (const Case& c : cases) {
    const ombra::io::Digits v = ombra::io::round_digits(c.x, c.fixed, c.n);
    std::string got;
    for (int i = 0; i < v.size; ++i) got += v.at(i);
    EXPECT_EQ(got, c.digits) << c.x << " " << c.n;
    EXPECT_EQ(v.exp, c.exp) << c.x << " " << c.n;
  }
}

}  // namespace
