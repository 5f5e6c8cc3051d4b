// Decimal digits of 64-bit integers, shared by the output editors.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>

#include "editing/integer_digits.h"

namespace {

using editing::digit_count;
using editing::fixed_digits;

// Every power of ten and its neighbours below, up to the largest value.
TEST(IntegerDigits, CountsAtEveryPowerOfTen) {
  EXPECT_EQ(digit_count(0), 1);
  uint64_t p = 1;
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(digit_count(p), n) << p;
    if (p > 1) {
      EXPECT_EQ(digit_count(p - 1), n - 1) << p - 1;
    }
    if (n < 20) p *= 10;
  }
  EXPECT_EQ(digit_count(UINT64_MAX), 20);
  EXPECT_EQ(digit_count(UINT32_MAX), 10);
  EXPECT_EQ(digit_count(uint64_t{UINT32_MAX} + 1), 10);
}

// COUNT digits with leading zeros; fewer than the value has keep its last
// ones.
TEST(IntegerDigits, FixedDigitsAsPrintf) {
  std::mt19937_64 rng(2612);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t v = rng() >> (rng() % 64);
    const int count = 1 + static_cast<int>(rng() % 24);
    char expect[32];
    std::snprintf(expect, sizeof expect, "%024" PRIu64, v);
    char text[32] = {};
    fixed_digits(v, count, text);
    EXPECT_EQ(std::string(text, static_cast<size_t>(count)), std::string(expect + 24 - count)) << v << " " << count;
    EXPECT_EQ(digit_count(v), static_cast<int32_t>(std::to_string(v).size())) << v;
  }
}

}  // namespace
