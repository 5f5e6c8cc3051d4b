// The exact scaling behind the quick paths of F and E editing: X * 10^S
// rounded to an integer against the correctly rounded fixed-point text of
// the standard library.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "vexil/edit/exact_decimal.h"

namespace {

using vexil::scaled_integer;

// X * 10^S rounded as the library rounds it, or false beyond 64 bits.
bool reference(double x, int s, uint64_t& r) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, s).ptr;
  std::string digits;
  for (const char* p = text; p < end; ++p)
    if (*p != '.') digits += *p;
  return std::from_chars(digits.data(), digits.data() + digits.size(), r).ec == std::errc();
}

void expect_as_reference(double x, int s) {
  uint64_t got = 0, want = 0;
  if (!scaled_integer(x, s, got)) return;  // the general conversion takes it
  ASSERT_TRUE(reference(x, s, want)) << x << " 10^" << s;
  ASSERT_EQ(got, want) << std::hexfloat << x << " 10^" << s;
}

// Random values whose scaled integer has up to about 20 digits, every scale.
TEST(ScaledInteger, MatchesTheLibraryOnRandomValues) {
  std::mt19937_64 rng(2026);
  for (int i = 0; i < 2000000; ++i) {
    const int s = static_cast<int>(rng() % 28);
    const double mantissa = static_cast<double>(rng() >> 11);  // below 2^53
    // x * 10^s near 2^0 to 2^66.
    const int target = static_cast<int>(rng() % 67);
    const int e = target - 53 - static_cast<int>(std::ceil(s * 3.321928));
    expect_as_reference(std::ldexp(mantissa, e), s);
  }
}

// Exact ties go to the even integer, below it and above it.
TEST(ScaledInteger, TiesGoToEven) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    const int s = static_cast<int>(rng() % 20);
    // An odd T over 2^(S+1): T * 5^S / 2 has a fraction of exactly one half.
    const double t = static_cast<double>((rng() >> (12 + 2 * s + rng() % 8)) | 1);
    const double x = std::ldexp(t, -(s + 1));
    expect_as_reference(x, s);
    expect_as_reference(std::nextafter(x, 0.0), s);
    expect_as_reference(std::nextafter(x, 1e300), s);
  }
  uint64_t r = 0;
  ASSERT_TRUE(scaled_integer(2.5, 0, r));
  EXPECT_EQ(r, 2u);
  ASSERT_TRUE(scaled_integer(0.375, 2, r));
  EXPECT_EQ(r, 38u);
  ASSERT_TRUE(scaled_integer(0.125, 2, r));
  EXPECT_EQ(r, 12u);
}

// Rounding that carries into a new digit, subnormals, zero, huge values and
// the largest results.
TEST(ScaledInteger, EdgeValues) {
  for (int s = 0; s <= 27; ++s) {
    for (int p = -20; p <= 20; ++p) {
      const double ten = std::pow(10.0, p);
      expect_as_reference(ten, s);
      expect_as_reference(std::nextafter(ten, 0.0), s);
      expect_as_reference(std::nextafter(ten, 1e300), s);
      const double half_unit = std::pow(10.0, -s) / 2;
      if (ten > half_unit) expect_as_reference(ten - half_unit, s);
    }
    for (double x : {0.0, 5e-324, 2.2250738585072009e-308, 2.2250738585072014e-308, 1e-30, 0.5, 1.0,
                     9007199254740991.0, 9007199254740993.0, 18446744073709549568.0, 1.8446744073709552e19})
      expect_as_reference(x, s);
  }
  uint64_t r = 1;
  ASSERT_TRUE(scaled_integer(5e-324, 27, r));
  EXPECT_EQ(r, 0u);
  EXPECT_FALSE(scaled_integer(1e300, 0, r));
  EXPECT_FALSE(scaled_integer(1e19, 1, r));
  EXPECT_FALSE(scaled_integer(1.0, 28, r));
  ASSERT_TRUE(scaled_integer(0.9999999999999999, 3, r));
  EXPECT_EQ(r, 1000u);
  ASSERT_TRUE(scaled_integer(18446744073709549568.0, 0, r));
  EXPECT_EQ(r, 18446744073709549568u);
}

}  // namespace
