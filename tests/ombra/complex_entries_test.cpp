// The COMPLEX intrinsics called by reference: the result as two x87
// values, real part on top, rounded to the type; registers kept.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "rt_api.h"
#include "tests/ombra/x87_probe.h"
#include "tests/support/child.h"

// Reaches the runtime's complex entries by their '#' symbol names and checks them through a
// low-level probe, since a plain void() declaration says nothing of operands or of a result left
// on the x87 stack. call_complex passes the operands by address, checks the calling convention and
// hands back the two parts. expect_close then measures those parts against std::complex results,
// while exact cases compare them directly. The error cases run in a child process, because there
// the entry ends the program.
#define ENTRY(var, name) extern "C" void var() RT_SYMBOL(name)
ENTRY(csin_entry, "CSIN#");
ENTRY(ccos_entry, "CCOS#");
ENTRY(cexp_entry, "CEXP#");
ENTRY(clog_entry, "CLOG#");
ENTRY(csqrt_entry, "CSQRT#");
ENTRY(cdsin, "CDSIN#");
ENTRY(cdcos, "CDCOS#");
ENTRY(cdexp, "CDEXP#");
ENTRY(cdlog, "CDLOG#");
ENTRY(cdsqr, "CDSQR#");
ENTRY(xxcj, "XXCJ#");
ENTRY(xxch, "XXCH#");
ENTRY(xxzj, "XXZJ#");
ENTRY(xxzi, "XXZI#");
ENTRY(xxcc, "XXCC#");
ENTRY(xxzz, "XXZZ#");
ENTRY(xxjz, "XXJZ#");
ENTRY(xxrc, "XXRC#");
ENTRY(xxzd, "XXZD#");

namespace {

struct Two {
  long double re, im;
};

// An entry with a single operand still gets a second pointer, to a zero int32_t, so one wrapper
// serves both shapes. Temporaries bound to a and b live until the caller's full expression ends,
// which outlasts the probe call.
template <typename A, typename B = int32_t>
Two call_complex(void (*entry)(), const A& a, const B& b = B{}) {
  probe::Result r = probe::call(reinterpret_cast<void*>(entry), {}, 2, 3, 0xA5A5A5A5, 0xC3C3C3C3, {&a, &b});
  EXPECT_TRUE(probe::registers_kept(r, true));
  EXPECT_TRUE(r.kept_below);
  EXPECT_TRUE(r.empty_after);
  return {r.results[0], r.results[1]};
}

using C8 = std::complex<float>;
using C16 = std::complex<double>;

template <typename T>
void expect_close(Two got, std::complex<T> want, double tolerance, const char* what) {
  // Each part a value of the type (rounded by a store) within TOLERANCE ulps.
  EXPECT_EQ(got.re, static_cast<T>(got.re)) << what;
  // Extended bits beyond T's precision would be lost in the cast and make this unequal; a NaN
  // fails too.
  EXPECT_EQ(got.im, static_cast<T>(got.im)) << what;
  // Both parts are measured with one step taken from the larger part, so a tiny part beside a
  // large one is not held to its own last place.
  const double scale = std::max(std::fabs(want.real()), std::fabs(want.imag()));
  // For a scale of 1 the step is 2^-52 in double and 2^-23 in float. The scale must lie below T's
  // largest finite value, or the step becomes infinite.
  const T step = std::nextafter(static_cast<T>(scale), static_cast<T>(INFINITY)) - static_cast<T>(scale);
  EXPECT_LE(std::fabs(static_cast<double>(got.re) - want.real()) / step, tolerance) << what;
  EXPECT_LE(std::fabs(static_cast<double>(got.im) - want.imag()) / step, tolerance) << what;
}

TEST(ComplexFunctions, DoublePrecisionAgainstTheStandardLibrary) {
  // The value -4 with a +0 imaginary part lies on the branch cut of log and sqrt, where the
  // reference gives +pi and +2i.
  for (C16 z : {C16(1, 1), C16(-2.5, 0.75), C16(0.1, -3), C16(-4, 0)}) {
    expect_close(call_complex(cdsin, z), std::sin(z), 2, "sin");
    expect_close(call_complex(cdcos, z), std::cos(z), 2, "cos");
    expect_close(call_complex(cdexp, z), std::exp(z), 1, "exp");
    expect_close(call_complex(cdlog, z), std::log(z), 1, "log");
    expect_close(call_complex(cdsqr, z), std::sqrt(z), 1, "sqrt");
  }
}

TEST(ComplexFunctions, SinglePrecisionRoundedToSingle) {
  for (C8 z : {C8(1, 1), C8(-2.5f, 0.75f), C8(0.1f, -3)}) {
    // Widening is exact, and the reference is computed in double before narrowing, so its own
    // error is tiny beside a float step.
    const C16 wide(z.real(), z.imag());
    expect_close<float>(call_complex(csin_entry, z), std::complex<float>(std::sin(wide)), 2, "sin");
    expect_close<float>(call_complex(ccos_entry, z), std::complex<float>(std::cos(wide)), 2, "cos");
    expect_close<float>(call_complex(cexp_entry, z), std::complex<float>(std::exp(wide)), 1, "exp");
    expect_close<float>(call_complex(clog_entry, z), std::complex<float>(std::log(wide)), 1, "log");
    expect_close<float>(call_complex(csqrt_entry, z), std::complex<float>(std::sqrt(wide)), 1, "sqrt");
  }
}

TEST(ComplexFunctions, Edges) {
  Two r = call_complex(cdsqr, C16(0, 0));
  EXPECT_EQ(r.re, 0);
  EXPECT_EQ(r.im, 0);
  // A negative zero counts as plain zero here: the root is +2i, where C's csqrt would follow the
  // sign and give -2i.
  r = call_complex(cdsqr, C16(-4, -0.0));
  EXPECT_EQ(r.re, 0);
  EXPECT_EQ(r.im, 2);
  // A truly negative imaginary part, however small, does select the lower side of the cut.
  r = call_complex(cdsqr, C16(-4, -1e-300));
  EXPECT_EQ(r.im, -2);
  r = call_complex(cdlog, C16(-1, -0.0));
  // The long double result must equal pi rounded to double, not the longer x87 pi.
  EXPECT_EQ(r.im, static_cast<double>(M_PI));
}

TEST(ComplexPowers, IntegerExponents) {
  // The exponent travels by address, so its C++ type must match the width the entry reads; hence
  // the explicit int32_t, int8_t and int16_t.
  Two r = call_complex(xxcj, C8(0, 1), int32_t{2});
  EXPECT_EQ(r.re, -1);
  EXPECT_EQ(r.im, 0);
  // Zero to the integer power zero is 1, unlike the complex exponent zero in ComplexErrors, which
  // is an error.
  r = call_complex(xxch, C8(0, 0), int8_t{0});
  EXPECT_EQ(r.re, 1);
  EXPECT_EQ(r.im, 0);
  r = call_complex(xxzi, C16(0, 2), int16_t{-2});
  EXPECT_EQ(r.re, -0.25);
  EXPECT_EQ(r.im, 0);
  // INT32_MIN has no positive counterpart in 32 bits, so the exponent cannot simply be negated.
  // Here the power underflows to 0; for -1 below, the even exponent gives 1.
  r = call_complex(xxzj, C16(2, 0), INT32_MIN);
  EXPECT_EQ(r.re, 0);
  r = call_complex(xxzj, C16(-1, 0), INT32_MIN);
  EXPECT_EQ(r.re, 1);
  EXPECT_EQ(r.im, 0);
  r = call_complex(xxzj, C16(1.5, -0.5), int32_t{7});
  expect_close(r, std::pow(C16(1.5, -0.5), 7), 4, "pow7");
}

TEST(ComplexPowers, ComplexAndMixedExponents) {
  const C16 z(1.5, 0.5), e(0.5, -1.25);
  expect_close(call_complex(xxzz, z, e), std::pow(z, e), 4, "zz");
  expect_close(call_complex(xxzd, z, 2.0), std::pow(z, 2.0), 4, "zd");
  expect_close(call_complex(xxjz, int32_t{3}, e), std::pow(C16(3, 0), e), 4, "jz");
  expect_close<float>(call_complex(xxcc, C8(1.5f, 0.5f), C8(0.5f, -1.25f)),
                      std::complex<float>(std::pow(C16(1.5, 0.5), C16(0.5, -1.25))), 4, "cc");
  expect_close<float>(call_complex(xxrc, 2.0f, C8(0, 1)), std::complex<float>(std::pow(C16(2, 0), C16(0, 1))), 4,
                      "rc");
  // A zero base is accepted when the exponent has a positive real part.
  Two r = call_complex(xxzz, C16(0, 0), C16(1, 1));
  EXPECT_EQ(r.re, 0);
  EXPECT_EQ(r.im, 0);
}

TEST(ComplexErrors, ReportAndExitOne) {
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The exponent 710 lies just past the double limit of about 709.78, so it is a close test of the
  // range check.
  for (const Case& c : std::vector<Case>{
           {[] { call_complex(xxzz, C16(0, 0), C16(0, 0)); }, "Zero raised to negative or zero power"},
           {[] { call_complex(clog_entry, C8(0, 0)); }, "Negative or zero argument to logarithm routine"},
           {[] { call_complex(cdexp, C16(710, 0)); }, "Argument to EXP out-of-range"},
           {[] { call_complex(cdsin, C16(INFINITY, 0)); }, "Invalid floating point number"},
       }) {
    testing_support::ChildResult r = testing_support::run_in_child(c.call);
    EXPECT_EQ(r.err, "Error: " + c.message + "\n");
    EXPECT_TRUE(r.exited(1));
  }
}

}  // namespace
