// The conversion of decimal digits to REAL and DOUBLE values: correctly
// rounded for any number of digits and any exponent, checked against the C
// library's own correctly rounded strtod/strtof and against exact cases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "vexil/edit/decimal_conversion.h"

using vexil::decimal_to_binary;
using vexil::DecimalDigits;

namespace {

uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }
uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }

struct Exact {
  const char* digits;
  int64_t exponent;
  uint64_t double_bits;
  uint32_t float_bits;
};

// Hand-checked results, including the numbers that a short cut through
// extended precision rounds twice and the halfway points between neighbours.
TEST(DecimalToBinary, ExactCases) {
  const Exact cases[] = {
      {"10", -301, 0x01A56E1FC2F8F359, 0x00000000},
      {"25442348798867", 9, 0x44958CEE1264E9D7, 0x64AC6771},
      {"257708162", 16, 0x45010DBEFF161329, 0x68086DF8},
      {"1235", -3, 0x3FF3C28F5C28F5C3, 0x3F9E147B},
      // 1 + 2^-24 is halfway between two REAL values: ties to even, and
      // anything above it rounds up.
      {"1000000059604644775390625", -24, 0x3FF0000010000000, 0x3F800000},
      {"1000000059604644775390625000001", -30, 0x3FF0000010000000, 0x3F800001},
      // Halfway between 1 and the next double.
      {"100000000000000011102230246251565404236316680908203125", -53, 0x3FF0000000000000, 0x3F800000},
      {"1000000000000000111022302462515654042363166809082031250000001", -60, 0x3FF0000000000001,
       0x3F800000},
      // Smallest subnormals and the point halfway below them.
      {"49406564584124654", -340, 0x0000000000000001, 0x00000000},
      {"24703282292062328", -340, 0x0000000000000001, 0x00000000},
      {"14012984643248171", -61, 0x36A0000000000000, 0x00000001},
      // The largest values and the overflow threshold.
      {"17976931348623157", 292, 0x7FEFFFFFFFFFFFFF, 0x7F800000},
      {"1797693134862315807937289714053034150799", 269, 0x7FEFFFFFFFFFFFFF, 0x7F800000},
      {"1797693134862315807937289714053034150800", 269, 0x7FF0000000000000, 0x7F800000},
      {"340282356779733661637539395458142568447", 0, 0x47EFFFFFF0000000, 0x7F7FFFFF},
      {"340282356779733661637539395458142568448", 0, 0x47EFFFFFF0000000, 0x7F800000},
      {"", 0, 0, 0},
      {"0000", 12, 0, 0},
      {"0001000", -3, 0x3FF0000000000000, 0x3F800000},
  };
  for (const Exact& c : cases) {
    EXPECT_EQ(bits(decimal_to_binary<double>(c.digits, c.exponent, false)), c.double_bits)
        << c.digits << "e" << c.exponent;
    EXPECT_EQ(bits(decimal_to_binary<float>(c.digits, c.exponent, false)), c.float_bits)
        << c.digits << "e" << c.exponent;
    EXPECT_EQ(bits(decimal_to_binary<double>(c.digits, c.exponent, true)), c.double_bits | 1ull << 63);
    EXPECT_EQ(bits(decimal_to_binary<float>(c.digits, c.exponent, true)), c.float_bits | 1u << 31);
  }
}

TEST(DecimalToBinary, ExponentsOfAnySize) {
  const double inf = std::numeric_limits<double>::infinity();
  const int64_t huge = std::numeric_limits<int64_t>::max() / 4;
  EXPECT_EQ(decimal_to_binary<double>("1", huge, false), inf);
  EXPECT_EQ(decimal_to_binary<float>("1", huge, true), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(bits(decimal_to_binary<double>("1", -huge, true)), 1ull << 63);
  EXPECT_EQ(decimal_to_binary<float>("1", -huge, false), 0.0f);
  EXPECT_EQ(decimal_to_binary<double>("1", 309, false), inf);
  EXPECT_EQ(decimal_to_binary<double>("1", -325, false), 0.0);
  // Many digits bring a small exponent back into range.
  EXPECT_EQ(decimal_to_binary<double>("1" + std::string(5000, '0'), -5000, false), 1.0);
}

TEST(DecimalToBinary, EveryDigitOfALongNumberCounts) {
  // Halfway between 1 and the next double, then a 1 after thousands of zeros.
  const std::string half = "100000000000000011102230246251565404236316680908203125";
  for (size_t zeros : {0u, 800u, 10000u}) {
    std::string digits = half + std::string(zeros, '0');
    const int64_t exponent = -53 - static_cast<int64_t>(zeros);
    EXPECT_EQ(bits(decimal_to_binary<double>(digits, exponent, false)), 0x3FF0000000000000u) << zeros;
    EXPECT_EQ(bits(decimal_to_binary<double>(digits + "1", exponent - 1, false)), 0x3FF0000000000001u)
        << zeros;
  }
}

// Random digit strings of 1 to 40 digits and exponents over the whole range,
// against the C library's conversions (which round correctly).
TEST(DecimalToBinary, AgreesWithTheCLibrary) {
  std::mt19937_64 rng(20261226);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    const int length = 1 + static_cast<int>(rng() % 40);
    for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + rng() % 10);
    const int64_t exponent = static_cast<int64_t>(rng() % 700) - 360;
    const std::string text = digits + "e" + std::to_string(exponent);
    EXPECT_EQ(bits(decimal_to_binary<double>(digits, exponent, false)), bits(std::strtod(text.c_str(), nullptr)))
        << text;
    const int64_t near = static_cast<int64_t>(rng() % 100) - 60 - length;
    const std::string short_text = digits + "e" + std::to_string(near);
    EXPECT_EQ(bits(decimal_to_binary<float>(digits, near, false)), bits(std::strtof(short_text.c_str(), nullptr)))
        << short_text;
  }
}

// The digits and exponent of the exact decimal text glibc prints for X.
void exact_digits(double x, std::string& digits, int64_t& exponent) {
  char text[400];
  std::snprintf(text, sizeof text, "%.300e", x);
  const char* e = std::strchr(text, 'e');
  digits = std::string(text, 1) + std::string(static_cast<const char*>(text + 2), e);
  exponent = std::atoll(e + 1) - 300;
}

// Short numbers, which take the direct path, and the points halfway between
// REAL neighbours (and just above them), where the double alone cannot
// decide the REAL value.
TEST(DecimalToBinary, ShortNumbersAndRealMidpoints) {
  std::mt19937_64 rng(1226);
  for (int i = 0; i < 20000; ++i) {
    const int length = 1 + static_cast<int>(rng() % 15);
    std::string digits;
    for (int k = 0; k < length; ++k) digits += static_cast<char>('0' + rng() % 10);
    const int64_t exponent = static_cast<int64_t>(rng() % 45) - 22;
    const std::string text = digits + "e" + std::to_string(exponent);
    EXPECT_EQ(bits(decimal_to_binary<double>(digits, exponent, false)), bits(std::strtod(text.c_str(), nullptr)))
        << text;

    const float f = std::bit_cast<float>(static_cast<uint32_t>(rng() % 0x7F7FFFFF));
    const double midpoint = (static_cast<double>(f) + static_cast<double>(std::nextafter(f, std::numeric_limits<float>::infinity()))) / 2;
    int64_t e;
    exact_digits(midpoint, digits, e);
    const std::string above = digits + "1";
    EXPECT_EQ(bits(decimal_to_binary<float>(digits, e, false)),
              bits(std::strtof((digits + "e" + std::to_string(e)).c_str(), nullptr)))
        << digits << "e" << e;
    EXPECT_EQ(bits(decimal_to_binary<float>(above, e - 1, false)),
              bits(std::strtof((above + "e" + std::to_string(e - 1)).c_str(), nullptr)))
        << above << "e" << e - 1;
  }
}

// Numbers of 16 to 19 digits with small exponents (the numbers written with
// 17 significant digits), and the points halfway between doubles among them
// (odd multiples of half a unit, times a power of five), whose ties go to
// the even neighbour.
TEST(DecimalToBinary, SeventeenDigitNumbersAndDoubleMidpoints) {
  std::mt19937_64 rng(261226);
  for (int i = 0; i < 20000; ++i) {
    const int length = 16 + static_cast<int>(rng() % 4);
    std::string digits(1, static_cast<char>('1' + rng() % 9));
    for (int k = 1; k < length; ++k) digits += static_cast<char>('0' + rng() % 10);
    const int64_t exponent = static_cast<int64_t>(rng() % 55) - 27;
    const std::string text = digits + "e" + std::to_string(exponent);
    EXPECT_EQ(bits(decimal_to_binary<double>(digits, exponent, false)), bits(std::strtod(text.c_str(), nullptr)))
        << text;

    const uint64_t odd = ((uint64_t{1} << 53) | (rng() & ((uint64_t{1} << 53) - 1))) | 1;
    const int fives = static_cast<int>(rng() % 3);
    uint64_t value = odd;
    for (int k = 0; k < fives; ++k) value *= 5;
    const std::string tie = std::to_string(value);
    const std::string tie_text = tie + "e" + std::to_string(-fives);
    EXPECT_EQ(bits(decimal_to_binary<double>(tie, -fives, false)), bits(std::strtod(tie_text.c_str(), nullptr)))
        << tie_text;
  }
}

template <typename T>
T short_decimal(uint64_t w, int64_t q, bool negative) {
  T value;
  vexil::short_decimal_to_binary(w, q, negative, &value);
  return value;
}

// W * 10^Q by the integer readers' conversion and by the digit string's,
// against the C library, negated and not.
void expect_short_conversion(uint64_t w, int64_t q) {
  const std::string digits = std::to_string(w);
  const std::string text = digits + "e" + std::to_string(q);
  const uint64_t d = bits(std::strtod(text.c_str(), nullptr));
  const uint32_t f = bits(std::strtof(text.c_str(), nullptr));
  ASSERT_EQ(bits(short_decimal<double>(w, q, false)), d) << text;
  ASSERT_EQ(bits(short_decimal<double>(w, q, true)), d | 1ull << 63) << text;
  ASSERT_EQ(bits(decimal_to_binary<double>(digits, q, false)), d) << text;
  ASSERT_EQ(bits(short_decimal<float>(w, q, false)), f) << text;
  ASSERT_EQ(bits(short_decimal<float>(w, q, true)), f | 1u << 31) << text;
  ASSERT_EQ(bits(decimal_to_binary<float>(digits, q, false)), f) << text;
}

// Integers of up to 20 digits (every 64-bit value) with exponents over the
// whole range and beyond it, and the hard cases among them: points halfway
// between doubles and between REAL values (odd multiples of half a unit,
// times a power of five for the negative exponents) and their neighbours,
// subnormals of both precisions and the overflow thresholds.
TEST(ShortDecimalToBinary, AgreesWithTheCLibrary) {
  std::mt19937_64 rng(1226);
  auto below = [&](uint64_t n) { return rng() % n; };
  for (int i = 0; i < 40000; ++i) {
    const uint64_t w = rng() >> below(64);
    expect_short_conversion(w, static_cast<int64_t>(below(700)) - 360);
    expect_short_conversion(w, static_cast<int64_t>(below(70)) - 35);
    // Halfway between doubles: 54 bits with the last one set.
    const uint64_t odd = (uint64_t{1} << 53) | rng() >> 11 | 1;
    const int64_t shift = static_cast<int64_t>(below(11));
    for (int64_t step : {-1, 0, 1}) expect_short_conversion((odd << shift) + step, 0);
    uint64_t tie = odd;
    const int64_t fives = static_cast<int64_t>(below(4));
    for (int64_t k = 0; k < fives; ++k) tie *= 5;
    for (int64_t step : {-1, 0, 1}) expect_short_conversion(tie + step, -fives);
    // Halfway between REAL values: 25 bits with the last one set.
    uint64_t real_tie = (uint64_t{1} << 24) | rng() >> 40 | 1;
    const int64_t real_fives = static_cast<int64_t>(below(16));
    for (int64_t k = 0; k < real_fives; ++k) real_tie *= 5;
    for (int64_t step : {-1, 0, 1}) expect_short_conversion((real_tie << below(8)) + step, -real_fives);
    // Near the ends of both ranges.
    const int64_t length = static_cast<int64_t>(std::to_string(w).size());
    expect_short_conversion(w, -308 - length - static_cast<int64_t>(below(18)));
    expect_short_conversion(w, 307 - length + static_cast<int64_t>(below(3)));
    expect_short_conversion(w, -37 - length - static_cast<int64_t>(below(10)));
    expect_short_conversion(w, 38 - length + static_cast<int64_t>(below(2)));
  }
  for (uint64_t w : {uint64_t{0}, uint64_t{1}, ~uint64_t{0}, uint64_t{9999999999999999999u},
                     uint64_t{17976931348623157}, uint64_t{17976931348623159}, uint64_t{49406564584124654},
                     uint64_t{24703282292062328}, uint64_t{24703282292062327}, uint64_t{9007199254740993}})
    for (int64_t q : {-400, -343, -342, -340, -324, -308, -22, -1, 0, 1, 22, 23, 292, 308, 309})
      expect_short_conversion(w, q);
}

std::string text_of(const DecimalDigits& d) {
  return std::string(d.digits()) + "e" + std::to_string(d.exponent());
}

TEST(DecimalDigits, PlacesDigitsZerosAndDroppedDigits) {
  DecimalDigits a;  // 00120.0340
  for (char c : std::string("00120")) a.integer_digit(c);
  for (char c : std::string("0340")) a.fraction_digit(c);
  EXPECT_EQ(text_of(a), "1200340e-4");

  DecimalDigits b;  // .000 then 5, then runs of zeros
  b.fraction_zeros(3);
  b.fraction_digit('5');
  b.fraction_zeros(2);
  EXPECT_EQ(text_of(b), "500e-6");

  DecimalDigits c;  // leading zero runs of the integer part are nothing
  c.integer_zeros(1000);
  c.integer_digit('7');
  c.integer_zeros(2000000000);
  EXPECT_EQ(c.digits().size(), static_cast<size_t>(DecimalDigits::kKept));
  EXPECT_EQ(c.exponent() + static_cast<int64_t>(c.digits().size()), 2000000001);

  DecimalDigits d;  // beyond the kept digits: a sticky 1 when any is not 0
  d.integer_digit('1');
  d.fraction_zeros(5000);
  EXPECT_EQ(d.exponent(), -(DecimalDigits::kKept - 1));
  d.fraction_digit('0');
  EXPECT_EQ(d.digits().back(), '0');
  d.fraction_digit('3');
  d.fraction_digit('0');
  EXPECT_EQ(d.digits().size(), static_cast<size_t>(DecimalDigits::kKept + 1));
  EXPECT_EQ(d.digits().back(), '1');
  EXPECT_EQ(d.exponent(), -DecimalDigits::kKept);
}

// Runs of digits taken at once place them as one digit at a time does:
// leading zeros, the kept digits and the dropped ones alike.
TEST(DecimalDigits, RunsAsDigitByDigit) {
  std::mt19937_64 rng(2612);
  for (int i = 0; i < 2000; ++i) {
    DecimalDigits one, runs;
    for (int part = 0; part < 4; ++part) {
      const bool fraction = part >= 2;
      std::string run(rng() % 500, '0');
      for (char& c : run)
        if (rng() % 3 == 0) c = static_cast<char>('0' + rng() % 10);
      for (char c : run) fraction ? one.fraction_digit(c) : one.integer_digit(c);
      if (fraction)
        runs.fraction_digits(run.data(), static_cast<int64_t>(run.size()));
      else
        runs.integer_digits(run.data(), static_cast<int64_t>(run.size()));
    }
    ASSERT_EQ(text_of(runs), text_of(one));
  }
}

}  // namespace
