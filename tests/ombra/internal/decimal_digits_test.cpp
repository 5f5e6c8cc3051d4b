// The two ways to the 18 exact digits of a real agree wherever the scaled
// one applies: random values over its whole range, values on and next to
// powers of ten, and values whose 19th digit is an exact 5 (ties).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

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

// The F digits as one integer from the exact digits' rounding: no leading
// zeros, empty for zero; the point's place checked against N's length.
std::string exact_fixed(double a, int d) {
  const ombra::io::Digits v = ombra::io::round_digits(a, true, d);
  std::string exact;
  for (int i = 0; i < v.size; ++i) exact += v.at(i);
  exact.erase(0, std::min(exact.find_first_not_of('0'), exact.size()));
  if (!exact.empty()) {
    EXPECT_EQ(v.exp, static_cast<int>(exact.size()) - d) << std::hexfloat << a << " d=" << d;
  }
  return exact;
}

std::string shown(uint64_t n) { return n == 0 ? std::string() : std::to_string(n); }

// Both integer ways agree with the exact digits' rounding wherever they
// answer; true where the 64-bit one does.
bool fixed_agrees(double a, int d) {
  uint64_t n = 0;
  uint32_t short_n = 0;
  const bool exact = ombra::io::fixed_integer(a, d, n), fast = ombra::io::fixed_integer_short(a, d, short_n);
  if (!exact && !fast) return false;
  const std::string expected = exact_fixed(a, d);
  if (exact) {
    EXPECT_EQ(shown(n), expected) << std::hexfloat << a << " d=" << d;
  }
  if (fast) {
    EXPECT_EQ(shown(short_n), expected) << "short " << std::hexfloat << a << " d=" << d;
  }
  return exact;
}

TEST(DecimalDigits, FixedIntegersMatchTheExactDigitsRounding) {
  std::mt19937_64 random(20261227);
  std::uniform_real_distribution<double> decade(-12.0, 19.0);
  std::uniform_int_distribution<int> places(0, 9);
  int taken = 0, tried = 0;
  auto both = [&](double a, int d) {
    ++tried;
    taken += fixed_agrees(a, d) ? 1 : 0;
  };
  for (int i = 0; i < 1500000; ++i) both(std::pow(10.0, decade(random)), places(random));
  for (int i = 0; i < 300000; ++i) {
    const uint64_t bits = random();
    double a;
    std::memcpy(&a, &bits, sizeof a);
    a = std::fabs(a);
    if (std::isfinite(a) && a > 0) both(a, places(random));
  }
  // Short decimals, written with as many places as they have and fewer.
  for (int i = 1; i < 300000; ++i) {
    for (int d : {0, 1, 2, 3, 6}) {
      both(i * 0.001, d);
      both(i / 7.0, d);
      both(i * 1.000001 + 0.5, d);
    }
  }
  // Halves at the rounding digit, and the doubles next to them on each side.
  for (int d = 0; d <= 9; ++d) {
    const double scale = std::pow(10.0, d);
    for (int i = 0; i < 20000; ++i) {
      const double half = (i + 0.5) / scale;
      for (double a : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300),
                       std::nextafter(std::nextafter(half, 0.0), 0.0)})
        both(a, d);
    }
    // Nines that carry into a new digit, and the largest integer parts.
    for (double a : {0.999999999 / scale * 10, 9.9999999999e16 / scale, 9.5e16 / scale, 1e17 / scale,
                     std::nextafter(1e17 / scale, 0.0), 1e-300, 4.9e-324, 2.2250738585072014e-308})
      both(a, d);
    // Around 2^31 at the scale, where the short integer stops, halves included.
    for (double a = 0x1p31 - 40; a < 0x1p31 + 40; a += 0.25)
      for (double b : {a / scale, std::nextafter(a / scale, 0.0), std::nextafter(a / scale, 1e300)}) both(b, d);
  }
  // Exact ties at the 19th digit near 1e14 (M / 16 with M odd).
  for (uint64_t m = 1600000000000001ull; m < 1600000000000001ull + 2000; m += 2)
    for (int d = 0; d <= 4; ++d) both(m / 16.0, d);
  // The path answers for most values; the others go the exact way.
  EXPECT_GT(taken, tried / 2);
}

// Around every power of ten and of two, where the count from the bit
// length may be one too many.
TEST(DecimalDigits, DigitCountsAtTheBoundaries) {
  std::vector<uint32_t> values = {0, 1, 9, 536870911u, 536870912u, 999999000u, 999999999u, UINT32_MAX};
  for (uint64_t p = 10; p <= UINT32_MAX; p *= 10)
    for (uint64_t v : {p - 1, p, p + 1}) values.push_back(static_cast<uint32_t>(v));
  for (int b = 1; b < 32; ++b)
    for (uint64_t v : {(uint64_t{1} << b) - 1, uint64_t{1} << b}) values.push_back(static_cast<uint32_t>(v));
  for (uint32_t v : values) {
    EXPECT_EQ(ombra::io::digit_count(v), v == 0 ? 0 : static_cast<int>(std::to_string(v).size())) << v;
  }
}

// The short integer holds in every rounding mode: its product is off by
// at most one unit then.
TEST(DecimalDigits, ShortFixedIntegersHoldInEveryRoundingMode) {
  std::mt19937_64 random(20261228);
  std::uniform_real_distribution<double> decade(-10.0, 9.5);
  std::vector<std::pair<double, int>> cases;
  for (int i = 0; i < 100000; ++i) cases.emplace_back(std::pow(10.0, decade(random)), i % 10);
  for (int i = 1; i < 50000; ++i) cases.emplace_back(i * 0.001, 6);
  for (int d = 0; d <= 9; ++d)
    for (int i = 0; i < 5000; ++i) {
      const double half = (i + 0.5) / std::pow(10.0, d);
      for (double a : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)}) cases.emplace_back(a, d);
    }
  std::vector<std::string> expected;
  for (auto [a, d] : cases) expected.push_back(exact_fixed(a, d));
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    std::vector<std::string> got;
    for (auto [a, d] : cases) {
      uint32_t n = 0;
      got.push_back(ombra::io::fixed_integer_short(a, d, n) ? shown(n) : "declined");
    }
    std::fesetround(FE_TONEAREST);
    for (size_t i = 0; i < cases.size(); ++i) {
      if (got[i] != "declined") {
        EXPECT_EQ(got[i], expected[i]) << mode << " " << std::hexfloat << cases[i].first << " d=" << cases[i].second;
      }
    }
  }
}

// Exactly N digits with zeros in front, for every count; over the left, an
// odd count writes one zero more; nothing else is touched.
TEST(DecimalDigits, DigitsBeforeAnEndTakeTheirCount) {
  std::mt19937 random(20261229);
  for (int n = 0; n <= 10; ++n) {
    const uint64_t limit = std::min<uint64_t>(static_cast<uint64_t>(std::pow(10, n)), uint64_t{1} << 32);
    std::vector<uint32_t> values = {0, static_cast<uint32_t>(limit - 1), static_cast<uint32_t>(limit / 2)};
    for (int i = 0; i < 200; ++i) values.push_back(static_cast<uint32_t>(random() % limit));
    for (uint32_t v : values) {
      char wanted[16];
      std::snprintf(wanted, sizeof wanted, "%0*u", n, v);
      const std::string digits = n == 0 ? std::string() : std::string(wanted);
      for (bool over : {false, true}) {
        char area[16];
        std::memset(area, '#', sizeof area);
        char* const end = area + 13;
        char* first = over ? ombra::io::put_digits_before<true>(end, v, n) : ombra::io::put_digits_before(end, v, n);
        EXPECT_EQ(first, end - n) << n << " " << v;
        const std::string before = over && (n & 1) ? "0" : "#";
        EXPECT_EQ(std::string(area, sizeof area), std::string(12 - n, '#') + before + digits + "###") << n << " " << v;
      }
    }
  }
}

TEST(DecimalDigits, FixedIntegersDeclineWhatTheyCannotProve) {
  uint64_t n = 0;
  // Eighteen or more integer digits at the scale, places beyond 9, no value.
  for (auto [a, d] : {std::pair{1e17, 0}, {1e12, 5}, {1.5, 10}, {1.5, -1}, {0.0, 2}, {-1.0, 2}})
    EXPECT_FALSE(ombra::io::fixed_integer(a, d, n)) << a << " " << d;
  // Just below one half, within the margin the 18 digits might cross: the exact way.
  EXPECT_FALSE(ombra::io::fixed_integer(std::nextafter(0.5, 0.0), 0, n));
  EXPECT_TRUE(ombra::io::fixed_integer(0.125, 2, n));
  EXPECT_EQ(n, 13u);
  // The short one: at and above 2^31 at the scale, places beyond 9,
  // subnormal values, and within 2^-21 of one half; zero is zero.  It
  // raises no flag but inexact.
  uint32_t m = 1;
  const std::pair<double, int> declined[] = {{0x1p31, 0}, {3.0, 9}, {1e300, 3}, {1.5, 10}, {1.5, -1},
                                             {4.9e-324, 9}, {std::nextafter(0x1p-1022, 0.0), 9},
                                             {std::nextafter(0.5, 0.0), 0}, {0.5 + 0x1p-22, 0}, {5e-7, 6}};
  std::feclearexcept(FE_ALL_EXCEPT);
  for (auto [a, d] : declined) EXPECT_FALSE(ombra::io::fixed_integer_short(a, d, m)) << a << " " << d;
  EXPECT_TRUE(ombra::io::fixed_integer_short(0x1p-1022, 9, m));
  EXPECT_EQ(m, 0u);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
  EXPECT_TRUE(ombra::io::fixed_integer_short(0.0, 4, m));
  EXPECT_EQ(m, 0u);
  EXPECT_TRUE(ombra::io::fixed_integer_short(2147483.6474, 3, m));
  EXPECT_EQ(m, 2147483647u);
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
