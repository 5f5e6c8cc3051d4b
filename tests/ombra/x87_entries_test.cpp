// The x87 and register entries of the intrinsics, called through the probe
// as compiled code calls them: values, results where the contract puts
// them, every other register and x87 slot kept, domain errors reported.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rt_api.h"
#include "ombra/frame.h"
#include "ombra/intrinsics.h"
#include "tests/ombra/x87_probe.h"
#include "tests/support/child.h"

// The symbol names contain #, which a C++ identifier cannot, so RT_SYMBOL ties each to a usable
// name. The void() type is a mere handle: operands and results travel in registers and on the x87
// stack, so the entries are called through the probe and not directly.
#define ENTRY(var, name) extern "C" void var() RT_SYMBOL(name)
ENTRY(exp_x, "EXP#X");
ENTRY(alog_x, "ALOG#X");
ENTRY(al10_x, "AL10#X");
ENTRY(alg2_x, "ALG2#X");
ENTRY(sin_x, "SIN#X");
ENTRY(cos_x, "COS#X");
ENTRY(tan_x, "TAN#X");
ENTRY(asin_x, "ASIN#X");
ENTRY(acos_x, "ACOS#X");
ENTRY(atan_x, "ATAN#X");
ENTRY(dtn2_x, "DTN2#X");
ENTRY(sinh_x, "SINH#X");
ENTRY(cosh_x, "COSH#X");
ENTRY(tanh_x, "TANH#X");
ENTRY(cabs_x, "CABS#X");
// In the power entries a real operand travels on the x87 stack and an integer one in a register. A
// single integer is in eax; with two, the base is in eax and the exponent in the next register the
// probe loads.
ENTRY(xxrj, "XXRJ##");
ENTRY(xxdj, "XXDJ##");
ENTRY(xxdh, "XXDH##");
ENTRY(xxdi, "XXDI##");
ENTRY(xxrr, "XXRR##");
ENTRY(xxdd, "XXDD##");
ENTRY(xxjd, "XXJD##");
ENTRY(xxhr, "XXHR##");
ENTRY(xxhh, "XXHH##");
ENTRY(xxhi, "XXHI##");
ENTRY(xxii, "XXII##");
ENTRY(xxjj, "XXJJ##");
ENTRY(xxjh, "XXJH##");
ENTRY(cmpy, "CMPY##");
ENTRY(cdiv, "CDIV##");

namespace {

using probe::call;
using probe::registers_kept;

struct CoreCase {
  const char* name;
  void (*entry)();
  std::vector<long double> ops;  // first on top
  double expected;
};

class Cores : public ::testing::TestWithParam<CoreCase> {};

// The error is counted in gaps between |want| and the next larger double. For a want of 0 the gap
// is the smallest subnormal, so nearly any other result is far off. A NaN result gives a NaN here,
// which fails the EXPECT_LE below.
double ulps(double got, double want) {
  if (got == want) return 0;
  return std::fabs(got - want) / (std::nextafter(std::fabs(want), INFINITY) - std::fabs(want));
}

// Each core with an empty stack beneath (the fast path) and with five
// caller values beneath (the saved path).
TEST_P(Cores, ValueOnTopEverythingElseKept) {
  const CoreCase& c = GetParam();
  for (int below : {0, 5}) {
    // One result is asked for whether there are one or two operands, so an entry taking two must
    // pop one. Five values beneath two operands leave one of the eight x87 slots free.
    probe::Result r = call(reinterpret_cast<void*>(c.entry), c.ops, 1, below);
    EXPECT_LE(ulps(static_cast<double>(r.results[0]), c.expected), 1.0) << c.name << " below " << below;
    EXPECT_TRUE(r.kept_below) << c.name;
    EXPECT_TRUE(r.empty_after) << c.name;
    EXPECT_TRUE(registers_kept(r, true)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, Cores,
    ::testing::Values(CoreCase{"exp", exp_x, {1.5L}, std::exp(1.5)},
                      CoreCase{"exp_near_limit", exp_x, {709.4}, std::exp(709.4)},
                      CoreCase{"exp_very_negative", exp_x, {-1000.0L}, 0.0},
                      CoreCase{"ln", alog_x, {10.0L}, std::log(10.0)},
                      CoreCase{"log10", al10_x, {2.0L}, std::log10(2.0)},
                      CoreCase{"log2", alg2_x, {10.0L}, std::log2(10.0)},
                      CoreCase{"sin_huge", sin_x, {1e22L}, -0.8522008497671888},
                      CoreCase{"cos", cos_x, {2.0L}, std::cos(2.0)},
                      CoreCase{"tan", tan_x, {1.0L}, std::tan(1.0)},
                      CoreCase{"asin", asin_x, {0.5L}, std::asin(0.5)},
                      CoreCase{"acos", acos_x, {-1.0L}, std::acos(-1.0)},
                      CoreCase{"atan", atan_x, {3.0L}, std::atan(3.0)},
                      CoreCase{"atan2_y_below_x_on_top", dtn2_x, {-2.0L, 1.0L}, std::atan2(1.0, -2.0)},
                      CoreCase{"atan2_negative_zero_y", dtn2_x, {-2.0L, -0.0L}, M_PI},
                      CoreCase{"atan2_zero_x", dtn2_x, {0.0L, -3.0L}, -M_PI / 2},
                      CoreCase{"sinh", sinh_x, {2.0L}, std::sinh(2.0)},
                      CoreCase{"cosh_beyond_exp_limit", cosh_x, {709.7}, 8.2749201384013222E+307},
                      CoreCase{"tanh", tanh_x, {-0.5L}, std::tanh(-0.5)},
                      CoreCase{"cabs_real_on_top", cabs_x, {3.0L, 4.0L}, 5.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cores, NanGivesNan) {
  // A NaN of either sign passes through exp_x without a report, whereas tan_x reports one as an
  // error.
  for (long double nan : {NAN, -NAN}) {
    probe::Result r = call(reinterpret_cast<void*>(exp_x), {nan}, 1);
    EXPECT_TRUE(std::isnan(r.results[0]));
    EXPECT_TRUE(r.kept_below);
  }
}

struct FatalCall {
  const char* name;
  std::function<void()> call;
  std::string message;
};

class DomainErrors : public ::testing::TestWithParam<FatalCall> {};

TEST_P(DomainErrors, ReportAndExitOne) {
  const FatalCall& c = GetParam();
  // The report ends the process, so the call runs in a child and is judged by its error text and
  // exit status.
  testing_support::ChildResult r = testing_support::run_in_child(c.call);
  EXPECT_EQ(r.err, "Error: " + c.message + "\n");
  EXPECT_TRUE(r.exited(1));
}

// The result is dropped, because these calls are expected not to come back. eax matters for the
// power entries that take an integer operand.
void core(void (*entry)(), const std::vector<long double>& ops, uint32_t eax = 0) {
  call(reinterpret_cast<void*>(entry), ops, 1, 2, eax);
}
void int_power(void (*entry)(), uint32_t base, uint32_t n) { call(reinterpret_cast<void*>(entry), {}, 0, 0, base, n); }

// For two real operands the exponent is on top, so {2, -2} is -2 squared, refused although the
// exponent is whole. The overflow limit lies below the largest double: 2^1022 and 10^308 would
// both fit but are reported, while 2^1021 passes in the table of real powers. The integer
// overflows are one past the largest value: 2^31, 2^15 and 2^7. As a short, 0xFFFF is -1.
INSTANTIATE_TEST_SUITE_P(
    All, DomainErrors,
    ::testing::Values(
        FatalCall{"exp", [] { core(exp_x, {709.6L}); }, "Argument to EXP out-of-range"},
        FatalCall{"exp_infinity", [] { core(exp_x, {INFINITY}); }, "Argument to EXP out-of-range"},
        FatalCall{"ln_zero", [] { core(alog_x, {0.0L}); }, "Negative or zero argument to logarithm routine"},
        FatalCall{"log2_negative", [] { core(alg2_x, {-1.0L}); }, "Negative or zero argument to logarithm routine"},
        FatalCall{"sin_infinity", [] { core(sin_x, {INFINITY}); }, "Invalid floating point number"},
        FatalCall{"tan_nan", [] { core(tan_x, {NAN}); }, "Invalid floating point number"},
        FatalCall{"asin", [] { core(asin_x, {1.0000001L}); }, "Argument to ASIN/ACOS out-of-range"},
        FatalCall{"atan2_zeros", [] { core(dtn2_x, {0.0L, -0.0L}); }, "Both arguments to ATAN2/DATAN2 zero"},
        FatalCall{"sinh_negative", [] { core(sinh_x, {-709.0L}); }, "Argument to SINH/COSH out of range"},
        FatalCall{"cosh", [] { core(cosh_x, {-710.5L}); }, "Argument to SINH/COSH out of range"},
        FatalCall{"real_zero_to_zero", [] { core(xxdj, {0.0L}, 0); }, "Zero raised to negative or zero power"},
        FatalCall{"real_zero_to_negative", [] { core(xxrj, {0.0L}, -1); }, "Zero raised to negative or zero power"},
        FatalCall{"real_real_negative_base", [] { core(xxdd, {2.0L, -2.0L}); },
                  "Negative number raised to non-integer power"},
        FatalCall{"real_real_overflow", [] { core(xxdd, {308.0L, 10.0L}); }, "Floating point arithmetic overflow"},
        FatalCall{"real_real_just_beyond", [] { core(xxdd, {1022.0L, 2.0L}); }, "Floating point arithmetic overflow"},
        FatalCall{"real_real_zero", [] { core(xxdd, {0.0L, 0.0L}); }, "Zero raised to negative or zero power"},
        FatalCall{"int_real_negative", [] { core(xxjd, {1.0L / 3}, static_cast<uint32_t>(-8)); },
                  "Negative number raised to non-integer power"},
        FatalCall{"int_zero_to_zero", [] { int_power(xxjj, 0, 0); }, "Zero raised to negative or zero power"},
        FatalCall{"short_zero_to_negative", [] { int_power(xxii, 0, 0xFFFF); },
                  "Zero raised to negative or zero power"},
        FatalCall{"long_overflow", [] { int_power(xxjj, 2, 31); }, "Integer arithmetic overflow"},
        FatalCall{"short_overflow", [] { int_power(xxii, 2, 15); }, "Integer arithmetic overflow"},
        FatalCall{"byte_overflow", [] { int_power(xxhh, 2, 7); }, "Integer arithmetic overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntPowerCase {
  const char* name;
  void (*entry)();
  uint32_t base, n;  // register contents, upper bits as given
  int32_t expected;
  int bits;          // of the result
};

class IntegerPowers : public ::testing::TestWithParam<IntPowerCase> {};

TEST_P(IntegerPowers, ResultInEaxOthersKept) {
  const IntPowerCase& c = GetParam();
  // The integer powers have no x87 operands, so the four caller values must come through
  // untouched.
  probe::Result r = call(reinterpret_cast<void*>(c.entry), {}, 0, 4, c.base, c.n);
  // Just the low 8, 16 or 32 bits of eax are compared; what lies above a shorter result is left
  // open.
  const int32_t got = c.bits == 8 ? static_cast<int8_t>(r.eax)
                      : c.bits == 16 ? static_cast<int16_t>(r.eax)
                                     : static_cast<int32_t>(r.eax);
  EXPECT_EQ(got, c.expected) << c.name;
  EXPECT_TRUE(r.kept_below) << c.name;
  // The flag is false here because eax carries the result and cannot be kept.
  EXPECT_TRUE(registers_kept(r, false)) << c.name;
}

// A negative exponent gives the truncated reciprocal: 2 to the power -1 is 0, while a base of 1 or
// -1 keeps its size. 0x80000000 has no positive 32-bit counterpart, so plain negation of the
// exponent is not enough. Upper register bits must not count: 0xABCDEFFE is -2 as a byte and
// 0x12345603 is 3, which gives -8.
INSTANTIATE_TEST_SUITE_P(
    All, IntegerPowers,
    ::testing::Values(IntPowerCase{"minus_one_to_minus_three", xxjj, 0xFFFFFFFF, 0xFFFFFFFD, -1, 32},
                      IntPowerCase{"two_to_minus_one", xxjj, 2, 0xFFFFFFFF, 0, 32},
                      IntPowerCase{"two_to_thirty", xxjj, 2, 30, 1 << 30, 32},
                      IntPowerCase{"most_negative_exponent", xxjj, 1, 0x80000000, 1, 32},
                      IntPowerCase{"byte_minus_two_cubed", xxhh, 0xABCDEFFE, 0x12345603, -8, 8},
                      IntPowerCase{"byte_base_short_exponent", xxhi, 0x11111103, 0x22220004, 81, 16},
                      IntPowerCase{"short", xxii, 0x0000FFF9, 0x00000003, -343, 16},
                      IntPowerCase{"long_base_byte_exponent", xxjh, 0xFFFFFFFE, 0x000000FF, 0, 32},
                      IntPowerCase{"long_minus_one_even", xxjh, 0xFFFFFFFF, 0x000000FE, 1, 32}),
    [](const auto& info) { return std::string(info.param.name); });

struct RealPowerCase {
  const char* name;
  void (*entry)();
  std::vector<long double> ops;
  uint32_t eax;
  long double expected;  // exactly, after rounding to the result type
};

class RealPowers : public ::testing::TestWithParam<RealPowerCase> {};

TEST_P(RealPowers, RoundedResultReplacesOperands) {
  const RealPowerCase& c = GetParam();
  probe::Result r = call(reinterpret_cast<void*>(c.entry), c.ops, 1, 3, c.eax);
  // The comparison is exact: 1.1 cubed has more bits in extended precision than in float or
  // double, so an unrounded result would fail.
  EXPECT_EQ(r.results[0], c.expected) << c.name;
  EXPECT_TRUE(r.kept_below) << c.name;
  EXPECT_TRUE(r.empty_after) << c.name;
  EXPECT_TRUE(registers_kept(r, true)) << c.name;
}

// Short and byte exponents come from the low bits and are sign-extended: 0xFE is -2 and gives
// 0.25, 0xFFFF is -1 and gives 0.5. Too small a result becomes 0 without a report, and 2^-1022
// already counts as too small. -1 to the power -2^31 is 1, since the exponent is even. With an
// integer base eax holds the base: 0x12345604 is 4 as a byte, and 4^0.5 is 2.
INSTANTIATE_TEST_SUITE_P(
    All, RealPowers,
    ::testing::Values(
        RealPowerCase{"single_rounded", xxrj, {1.1L}, 3, static_cast<float>(1.1L * 1.1L * 1.1L)},
        RealPowerCase{"double_rounded", xxdj, {1.1L}, 3, static_cast<double>(1.1L * 1.1L * 1.1L)},
        RealPowerCase{"negative_exponent", xxdj, {2.0L}, static_cast<uint32_t>(-3), 0.125L},
        RealPowerCase{"byte_exponent_sign_extended", xxdh, {2.0L}, 0x123456FE, 0.25L},
        RealPowerCase{"short_exponent_sign_extended", xxdi, {2.0L}, 0x1234FFFF, 0.5L},
        RealPowerCase{"most_negative_exponent", xxdj, {2.0L}, 0x80000000, 0.0L},
        RealPowerCase{"minus_one_most_negative", xxdj, {-1.0L}, 0x80000000, 1.0L},
        RealPowerCase{"real_exponent_on_top", xxdd, {0.5L, 4.0L}, 0, 2.0L},
        RealPowerCase{"single_real", xxrr, {2.0L, 3.0L}, 0, 9.0L},
        RealPowerCase{"below_limit_is_zero", xxdd, {-400.0L, 10.0L}, 0, 0.0L},
        RealPowerCase{"just_inside_the_limit", xxdd, {1021.0L, 2.0L}, 0, 0x1p1021L},
        RealPowerCase{"just_beyond_negative_limit", xxdd, {-1022.0L, 2.0L}, 0, 0.0L},
        RealPowerCase{"extended_operands", xxdd, {0.5L, 2.0L + 0x1p-60L}, 0,
                      static_cast<double>(std::sqrt(2.0L + 0x1p-60L))},
        RealPowerCase{"zero_base_positive", xxdd, {2.5L, 0.0L}, 0, 0.0L},
        RealPowerCase{"integer_base", xxhr, {0.5L}, 0x12345604, 2.0L},
        RealPowerCase{"integer_base_double", xxjd, {-1.0L}, 4, 0.25L}),
    [](const auto& info) { return std::string(info.param.name); });

// Both helpers with room beyond their operands (in registers) and without
// (through memory): the same values, the caller's below kept.
TEST(ComplexHelpers, MultiplyLeavesProductRealOnTop) {
  const long double a = 1.1L, b = -2.3L, c = 3.7L, d = 0.9L;
  // Four operands and four values beneath fill the eight x87 slots; 2 and 3 leave two slots and
  // one slot free.
  for (int below : {0, 2, 3, 4}) {
    probe::Result r = call(reinterpret_cast<void*>(cmpy), {a, b, c, d}, 2, below);
    // This is (a + bi)(c + di) with a on top and d deepest. Exact equality requires the products
    // and the sum in extended precision.
    EXPECT_EQ(r.results[0], a * c - b * d) << below;
    EXPECT_EQ(r.results[1], a * d + b * c) << below;
    EXPECT_TRUE(r.kept_below) << below;
    EXPECT_TRUE(r.empty_after) << below;
    EXPECT_TRUE(registers_kept(r, true)) << below;
  }
}

TEST(ComplexHelpers, DivideDivisorOnTopUnscaled) {
  const long double c = 3.7L, d = 0.9L, a = 1.1L, b = -2.3L;
  const long double den = c * c + d * d;
  for (int below : {0, 2, 3, 4}) {
    // The divisor c + di lies above the dividend a + bi, so the operands are listed in the reverse
    // of written order.
    probe::Result r = call(reinterpret_cast<void*>(cdiv), {c, d, a, b}, 2, below);
    EXPECT_EQ(r.results[0], (a * c + b * d) / den) << below;
    EXPECT_EQ(r.results[1], (b * c - a * d) / den) << below;
    EXPECT_TRUE(r.kept_below) << below;
    EXPECT_TRUE(r.empty_after) << below;
    EXPECT_TRUE(registers_kept(r, true)) << below;
  }
  // This is (-5 + 10i) / (3 + 4i): the denominator is 25, the real part (-15 + 40) / 25 = 1 and
  // the imaginary part (30 + 20) / 25 = 2.
  probe::Result exact = call(reinterpret_cast<void*>(cdiv), {3.0L, 4.0L, -5.0L, 10.0L}, 2, 1);
  EXPECT_EQ(exact.results[0], 1.0L);
  EXPECT_EQ(exact.results[1], 2.0L);
  // Unscaled: c^2 + d^2 overflows to infinity and the quotient is 0.
  probe::Result huge = call(reinterpret_cast<void*>(cdiv), {1e4000L, 1e4000L, 1.0L, 1.0L}, 2, 0);
  // The numerator, 2e4000, stays finite, so dividing it by infinity gives 0 and not NaN.
  EXPECT_EQ(huge.results[0], 0.0L);
}

}  // namespace

namespace {

// Under the debugger the report returns: the entry still leaves one value
// (a NaN, or 0 for the integer powers) and the caller's x87 values.
TEST(DomainErrorsUnderDebugger, BalancedStackAndAResult) {
  testing_support::ChildResult r = testing_support::run_in_child([] {
    // The variable has to be set before OMBRAINIT__ runs, so that start-up can see it.
    setenv("OMBRARUN77", "YES", 1);
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    // A failing entry must still pop its operands and leave one value: exp_x replaces one, dtn2_x
    // and xxdd turn two into one. Otherwise the caller's next x87 operations would work on the
    // wrong slots.
    probe::Result exp_fail = call(reinterpret_cast<void*>(exp_x), {710.0L}, 1, 5);
    probe::Result atan2_fail = call(reinterpret_cast<void*>(dtn2_x), {0.0L, 0.0L}, 1, 0);
    probe::Result power_fail = call(reinterpret_cast<void*>(xxdd), {-1.0L, 0.0L}, 1, 3);
    probe::Result int_fail = call(reinterpret_cast<void*>(xxjj), {}, 0, 2, 0, 0);
    std::printf("%d %d %d %d %d %d %d %u %d", std::isnan(exp_fail.results[0]), exp_fail.kept_below,
                exp_fail.empty_after, std::isnan(atan2_fail.results[0]), atan2_fail.empty_after,
                std::isnan(power_fail.results[0]), power_fail.kept_below, int_fail.eax, int_fail.kept_below);
  });
  EXPECT_EQ(r.out, "1 1 1 1 1 1 1 0 1");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
