// The ** operator and division by COMPLEX values as compiled code calls them.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/power.h"

using testing_support::fatal_report;
using testing_support::run_in_child;

namespace {

struct IntPower {
  int32_t base, n, expected;
};

class IntegerPower : public ::testing::TestWithParam<IntPower> {};

// Overflow is expected to wrap modulo 2**32, not to stop: 2 ** 31 becomes INT32_MIN.
TEST_P(IntegerPower, SquaresAndWraps) {
  EXPECT_EQ(ipowi(GetParam().base, GetParam().n), GetParam().expected) << GetParam().base << " ** " << GetParam().n;
}

// A negative exponent means the integer quotient 1 / base**|n|: 0 for bases such as 2 or 5, and 1
// or -1 by parity for base -1. INT32_MIN has no positive int32_t counterpart, so it checks that
// the exponent is not simply negated. 3 ** INT32_MAX wraps to the inverse of 3 modulo 2**32,
// 2863311531, which reads as -1431655765 when signed.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerPower,
                         ::testing::Values(IntPower{2, 10, 1024}, IntPower{-3, 3, -27}, IntPower{2, -1, 0},
                                           IntPower{-1, -3, -1}, IntPower{-1, -4, 1}, IntPower{1, -5, 1},
                                           IntPower{2, 31, INT32_MIN}, IntPower{3, 0, 1}, IntPower{0, 7, 0},
                                           IntPower{-1, INT32_MIN, 1}, IntPower{5, INT32_MIN, 0},
                                           IntPower{3, INT32_MAX, -1431655765}));

TEST(RealPower, ProductsAreRoundedToTheBasePrecision) {
  EXPECT_EQ(fpowi(2.0f, -2), 0.25f);
  EXPECT_EQ(fpowi(0.0f, 3), 0.0f);
  // The sign is asked for separately because -0.0 compares equal to 0.0.
  EXPECT_TRUE(std::signbit(fpowi(-0.0f, 3)));
  EXPECT_EQ(fpowi(std::nanf("") , 0), 1.0f);
  // Each product is a REAL: x**3 is (x) * (x*x), both rounded.
  volatile float x = 1.0000001f;
  float square = x * x;
  float cube = x * square;
  EXPECT_EQ(fpowi(x, 3), cube);
  // x ** (-n) is (1/x) ** n.
  volatile float third = 1.0f / 3.0f;
  float inverse_cube = third * (third * third);
  EXPECT_EQ(fpowi(3.0f, -3), inverse_cube);
  EXPECT_EQ(dpowi(2.0, 10), 1024.0);
  // The smallest subnormal double. It is reached by inverting first, as powers of 0.5 are exact; 2
  // ** 1074 would overflow, and inverting that would give 0.
  EXPECT_EQ(dpowi(2.0, -1074), 0x1p-1074);
  // The most negative exponent ends.
  EXPECT_EQ(fpowi(2.0f, INT32_MIN), 0.0f);
  EXPECT_EQ(dpowi(-1.0, INT32_MIN), 1.0);
  // The base is inverted to 2, and its power of 2**31 overflows to infinity without a trap.
  EXPECT_EQ(dpowi(0.5, INT32_MIN), HUGE_VAL);
}

TEST(RealPower, RealExponentsUseTheLibraryPower) {
  EXPECT_EQ(ipowr(2, 0.5f), std::sqrt(2.0f));
  EXPECT_EQ(ipowd(2, -2.0), 0.25);
  EXPECT_EQ(rpowr(2.0f, 10.0f), 1024.0f);
  // A negative base with a fractional exponent gives the library's NaN and does not stop the
  // program, unlike the zero bases in the fatal table below.
  EXPECT_TRUE(std::isnan(rpowr(-2.0f, 0.5f)));
}

TEST(ComplexPower, IntegerExponents) {
  f90_complex r{};
  // The functions return the address of the result they were given, which callers may use
  // directly.
  EXPECT_EQ(cpowi(&r, 0, 1, 2), &r);
  EXPECT_EQ(r.re, -1.0f);
  EXPECT_EQ(r.im, 0.0f);
  cpowi(&r, 0, 1, -1);
  EXPECT_EQ(r.re, 0.0f);
  EXPECT_EQ(r.im, -1.0f);
  cpowi(&r, 0, 0, 2);
  EXPECT_EQ(r.re, 0.0f);
  EXPECT_EQ(r.im, 0.0f);
  cpowi(&r, 1, 0, INT32_MIN);
  EXPECT_EQ(r.re, 1.0f);
  EXPECT_EQ(r.im, 0.0f);
  f90_dcomplex d{};
  // (1,1) squared is (0,2), then (-4,0), then (16,0). Each step is exact, so plain equality is
  // right here.
  EXPECT_EQ(dcpowi(&d, 1, 1, 8), &d);
  EXPECT_EQ(d.re, 16.0);
  EXPECT_EQ(d.im, 0.0);
  dcpowi(&d, 0, 2, -2);
  EXPECT_EQ(d.re, -0.25);
  // 2**31 is a multiple of 4, so the power of -i is exactly 1.
  dcpowi(&d, 0, -1, INT32_MIN);
  EXPECT_EQ(d.re, 1.0);
  EXPECT_EQ(d.im, 0.0);
}

TEST(ComplexPower, ComplexExponents) {
  f90_complex r{};
  EXPECT_EQ(cpowc(&r, 0, 1, 2, 0), &r);
  // A tolerance is needed because this way goes through logarithm, sine and cosine, unlike the
  // integer powers above.
  EXPECT_NEAR(r.re, -1.0f, 1e-6f);
  EXPECT_NEAR(r.im, 0.0f, 1e-6f);
  cpowc(&r, 0, 0, 2, 5);  // zero base, positive real part of the exponent
  EXPECT_EQ(r.re, 0.0f);
  EXPECT_EQ(r.im, 0.0f);
  cpowc(&r, 0, 0, -1, 0);  // other zero bases: the arithmetic's result, no trap
  // Fails only for a plain (0, 0); infinities, NaNs and other values all pass.
  EXPECT_FALSE(std::isfinite(r.re) && std::isfinite(r.im) && r.re == 0 && r.im == 0);
  f90_dcomplex d{};
  dcpowdc(&d, 2, 0, 10, 0);
  EXPECT_NEAR(d.re, 1024.0, 1e-9);
  // e ** (i * 1e19): sine and cosine are reduced correctly for huge arguments.
  dcpowdc(&d, std::exp(1.0), 0, 0, 1e19);
  EXPECT_NEAR(d.re, std::cos(1e19), 1e-12);
  EXPECT_NEAR(d.im, std::sin(1e19), 1e-12);
  // A large double base does not overflow on the way to its modulus.
  dcpowdc(&d, 1e200, 1e200, 1, 0);
  EXPECT_NEAR(d.re / 1e200, 1.0, 1e-12);
}

TEST(ComplexDivision, ScaledFormula) {
  f90_complex r{};
  EXPECT_EQ(cdivc(&r, 1, 1, 1, 1), &r);  // equal magnitudes: the second case
  EXPECT_EQ(r.re, 1.0f);
  EXPECT_EQ(r.im, 0.0f);
  // The real part of the divisor is 0, so the formula must divide by the imaginary part: 1 / 2i is
  // -0.5i.
  cdivc(&r, 1, 0, 0, 2);
  EXPECT_EQ(r.re, 0.0f);
  EXPECT_EQ(r.im, -0.5f);
  // 1.0 / (3, 4): r = 0.75 and f = 1 / 6.25, each rounded to REAL.
  EXPECT_EQ(rdivc(&r, 1, 3, 4), &r);
  volatile float ratio = 0.75f, f = 1.0f / 6.25f;
  // With r = 3/4 and f = 1 / (4 + 3 * 0.75), the quotient is (r*f, -f), about (0.12, -0.16). The
  // cast drops any excess precision before the exact comparison.
  EXPECT_EQ(r.re, static_cast<float>(ratio * f));
  EXPECT_EQ(r.im, -f);
  f90_dcomplex d{};
  EXPECT_EQ(dcdivdc(&d, 1, 1, 1, 1), &d);
  EXPECT_EQ(d.re, 1.0);
  dpdivdc(&d, 1, 3, 4);
  EXPECT_DOUBLE_EQ(d.re, 0.12);
  EXPECT_DOUBLE_EQ(d.im, -0.16);
  dpdivc(&d, 2, 0, 4);
  EXPECT_EQ(d.re, 0.0);
  EXPECT_EQ(d.im, -0.5);
  // Mixed precision: the divisor has to stay double. 0.1 rounded to REAL would give about
  // 9.99999985 instead of 10.
  cdivdc(&d, 0, 1, 0, 0.1);
  EXPECT_EQ(d.re, 10.0);
  dcdivc(&d, 3, 4, 3, 4);
  EXPECT_EQ(d.re, 1.0);
  EXPECT_EQ(d.im, 0.0);
  // A (0, 0) divisor is not checked: NaN, no trap.
  cdivc(&r, 1, 1, 0, 0);
  EXPECT_TRUE(std::isnan(r.re));
}

// Every division entry, in both branches of the scaled formula (|d| < |c|
// and not), against the quotient formed in long double.
TEST(ComplexDivision, AllEntriesAgreeWithTheExactQuotient) {
  // All these parts are exact in REAL, so narrowing them for the single-precision entries adds no
  // error of its own.
  const f90_dcomplex dividends[] = {{1, 2}, {-3, 0.5}, {0, -1}, {7, 0}};
  const f90_dcomplex divisors[] = {{4, 2}, {2, 4}, {-1.5, 0.25}, {0.25, -1.5}, {3, 0}, {0, -3}, {5, 5}};
  for (auto a : dividends) {
    for (auto c : divisors) {
      // The textbook quotient through c*c + d*d, which needs no scaling for values this small and
      // whose error is far below the tolerances.
      long double n = static_cast<long double>(c.re) * c.re + static_cast<long double>(c.im) * c.im;
      long double re = (a.re * static_cast<long double>(c.re) + a.im * static_cast<long double>(c.im)) / n;
      long double im = (a.im * static_cast<long double>(c.re) - a.re * static_cast<long double>(c.im)) / n;
      auto near = [&](double got_re, double got_im, double tolerance, const char* what) {
        EXPECT_NEAR(got_re, re, tolerance) << what << " (" << a.re << "," << a.im << ")/(" << c.re << "," << c.im << ")";
        EXPECT_NEAR(got_im, im, tolerance) << what << " (" << a.re << "," << a.im << ")/(" << c.re << "," << c.im << ")";
      };
      f90_complex s{};
      f90_dcomplex d{};
      float are = static_cast<float>(a.re), aim = static_cast<float>(a.im);
      float cre = static_cast<float>(c.re), cim = static_cast<float>(c.im);
      cdivc(&s, are, aim, cre, cim);
      near(s.re, s.im, 1e-6, "cdivc");
      // A REAL operand beside a double one still has to give a double-precision result, hence the
      // same 1e-15 as for the all-double entry.
      cdivdc(&d, are, aim, c.re, c.im);
      near(d.re, d.im, 1e-15, "cdivdc");
      dcdivc(&d, a.re, a.im, cre, cim);
      near(d.re, d.im, 1e-15, "dcdivc");
      dcdivdc(&d, a.re, a.im, c.re, c.im);
      near(d.re, d.im, 1e-15, "dcdivdc");
      // The entries below take a real dividend, so only (7, 0) gets as far as this.
      if (a.im != 0) continue;
      rdivc(&s, are, cre, cim);
      near(s.re, s.im, 1e-6, "rdivc");
      dpdivc(&d, a.re, cre, cim);
      near(d.re, d.im, 1e-15, "dpdivc");
      dpdivdc(&d, a.re, c.re, c.im);
      near(d.re, d.im, 1e-15, "dpdivdc");
    }
  }
}

// Integer powers of a COMPLEX against repeated multiplication in long double.
TEST(ComplexPower, AgreesWithRepeatedMultiplication) {
  const f90_dcomplex bases[] = {{1.5, -0.5}, {-0.75, 1.25}, {0.5, 0}, {0, 2}};
  for (auto b : bases) {
    for (int32_t n : {1, 2, 3, 7, 12, -1, -2, -5}) {
      long double re = 1, im = 0, br = b.re, bi = b.im;
      // Inverts the base as conjugate over squared modulus and then multiplies |n| times, so one
      // loop serves both signs.
      if (n < 0) {
        long double m = br * br + bi * bi;
        br = b.re / m;
        bi = -b.im / m;
      }
      for (int32_t k = 0; k < std::abs(n); ++k) {
        // Held back in t because the imaginary part still needs the old real part.
        long double t = re * br - im * bi;
        im = re * bi + im * br;
        re = t;
      }
      // Makes the tolerance relative for large results and keeps it absolute below 1: (0,2) ** 12
      // is 4096, which allows 4.1e-11 in double precision.
      double scale = std::max(1.0L, std::hypot(re, im));
      f90_dcomplex d{};
      dcpowi(&d, b.re, b.im, n);
      EXPECT_NEAR(d.re, re, 1e-14 * scale) << n;
      EXPECT_NEAR(d.im, im, 1e-14 * scale) << n;
      f90_complex s{};
      cpowi(&s, static_cast<float>(b.re), static_cast<float>(b.im), n);
      EXPECT_NEAR(s.re, re, 2e-6 * scale) << n;
      EXPECT_NEAR(s.im, im, 2e-6 * scale) << n;
    }
  }
}

using testing_support::FatalCase;

class PowerFatal : public testing_support::StopsWithMessage {};

TEST_P(PowerFatal, StopsWithItsMessage) { check(); }

// Negative zero counts as zero, also as one part of a complex base, and INT32_MIN counts as a
// negative exponent. The complex results are left uninitialised because the call must stop before
// anyone reads them. The "E: " is part of the complex messages.
INSTANTIATE_TEST_SUITE_P(
    Messages, PowerFatal,
    ::testing::Values(
        FatalCase{"ipowi_zero", [] { ipowi(0, 0); }, "Integer zero raised to zeroth power"},
        FatalCase{"ipowi_negative", [] { ipowi(0, -1); }, "Integer zero raised to a negative power"},
        FatalCase{"ipowi_most_negative", [] { ipowi(0, INT32_MIN); }, "Integer zero raised to a negative power"},
        FatalCase{"fpowi_zero", [] { fpowi(-0.0f, 0); }, "Real zero raised to zeroth power"},
        FatalCase{"fpowi_negative", [] { fpowi(0.0f, -2); }, "Real zero raised to negative power"},
        FatalCase{"dpowi_zero", [] { dpowi(0.0, 0); }, "Real zero raised to zeroth power"},
        FatalCase{"dpowi_negative", [] { dpowi(-0.0, INT32_MIN); }, "Real zero raised to negative power"},
        FatalCase{"cpowi_zero", [] { f90_complex r; cpowi(&r, 0, 0, 0); }, "E: Complex zero raised to power zero"},
        FatalCase{"cpowi_negative", [] { f90_complex r; cpowi(&r, 0, -0.0f, -1); },
              "E: Complex zero raised to negative power"},
        FatalCase{"dcpowi_zero", [] { f90_dcomplex r; dcpowi(&r, 0, 0, 0); }, "E: Complex zero raised to power zero"},
        FatalCase{"dcpowi_negative", [] { f90_dcomplex r; dcpowi(&r, 0, 0, INT32_MIN); },
              "E: Complex zero raised to negative power"}),
    testing_support::fatal_case_name);

}  // namespace
