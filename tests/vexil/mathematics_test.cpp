// The elemental mathematical functions as compiled code calls them: values,
// the x87 stack left as found, the square-root recovery path, exact argument
// reduction for SIN, COS and TAN, and the complex forms.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/child.h"
#include "vexil/mathematics.h"

namespace {

// The x87 stack-top field of the status word.
int x87_top() {
  // Bits 11 to 13 of the status word hold the number of the top register. A push or pop moves it,
  // so an equal value before and after a call means that no entry was left behind or taken.
  uint16_t status;
  asm volatile("fnstsw %0" : "=m"(status));
  return (status >> 11) & 7;
}

// The raw pattern, widened to 64 bits, tells apart values that == cannot, such as NaNs with
// different payloads. T must be a 4-byte or 8-byte type.
template <class T>
uint64_t bits(T v) {
  if constexpr (sizeof(T) == 4) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return b;
  } else {
    uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
  }
}

// Distance in units in the last place between two finite values of T.
template <class T>
int64_t ulps(T a, T b) {
  // Turns the sign and magnitude pattern into a signed integer in which neighbouring values differ
  // by 1. REAL 1.0 is 0x3f800000 and the next value 0x3f800001, so their distance is 1. Both zeros
  // map to 0, so this distance does not see the sign of a zero.
  auto ordered = [](T v) {
    int64_t m = static_cast<int64_t>(bits(v) & (sizeof(T) == 4 ? 0x7fffffffu : 0x7fffffffffffffffu));
    return std::signbit(v) ? -m : m;
  };
  int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// The first 8 bytes of an x87 extended value are its mantissa. Bit 63 is the explicit integer bit
// and bit 62 marks a NaN as quiet.
bool is_quiet_nan(long double v) {
  uint64_t mantissa;
  std::memcpy(&mantissa, &v, 8);
  return std::isnan(v) && (mantissa & (uint64_t{1} << 62));
}

// ---------------------------------------------------------------- x87 stack

struct StackCase {
  const char* name;
  std::function<long double(double)> call;
};

class LeavesOneValue : public testing::TestWithParam<StackCase> {};

TEST_P(LeavesOneValue, StackIsAsFoundOnceTheResultIsStored) {
  // Besides ordinary values, these reach the other paths: negative numbers for the square root's
  // recovery, and 1.0e19, which is above 2**63 and so beyond what the processor's own sine and
  // cosine accept.
  const double inputs[] = {0.5, -4.0, 1.0e19, -1.0e300, 1.0e6, INFINITY, -INFINITY, NAN};
  for (double x : inputs) {
    int before = x87_top();
    // Storing to a volatile takes the returned value off the x87 stack before the top is read
    // again; kept in a register, it could look like a leftover.
    volatile long double result = GetParam().call(x);
    (void)result;
    EXPECT_EQ(x87_top(), before) << GetParam().name << "(" << x << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Processor, LeavesOneValue,
    testing::Values(StackCase{"sqrt_d", [](double x) { return sqrt_d(&x); }},
                    StackCase{"sqrt_r", [](double x) { float f = x; return sqrt_r(&f); }},
                    StackCase{"sin_d", [](double x) { return sin_d(&x); }},
                    StackCase{"cos_d", [](double x) { return cos_d(&x); }},
                    StackCase{"tan_d", [](double x) { return tan_d(&x); }},
                    StackCase{"tan_r", [](double x) { float f = x; return tan_r(&f); }},
                    StackCase{"atan_d", [](double x) { return atan_d(&x); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- SQRT

TEST(Sqrt, ProcessorRootAtWorkingPrecision) {
  double two = 2.0;
  EXPECT_EQ(sqrt_d(&two), std::sqrt(2.0L));  // not rounded to double
  float four = 4.0f;
  EXPECT_EQ(sqrt_r(&four), 2.0L);
  // Zero and minus zero compare equal, so the sign needs a check of its own.
  double minus_zero = -0.0;
  long double r = sqrt_d(&minus_zero);
  EXPECT_EQ(r, 0.0L);
  EXPECT_TRUE(std::signbit(r));
}

TEST(Sqrt, BelowZeroOrUnorderedGoesToTheRecoveryService) {
  // Exception flags stay set until cleared, so one raised earlier would spoil the check for
  // FE_INVALID below.
  std::feclearexcept(FE_ALL_EXCEPT);
  // The last value is the negative denormal closest to zero: even that must take the recovery
  // path.
  double minus_four = -4.0, minus_inf = -INFINITY, tiny = -4.9e-324;
  float minus_four_r = -4.0f;
  for (long double r : {sqrt_d(&minus_four), sqrt_d(&minus_inf), sqrt_d(&tiny), sqrt_r(&minus_four_r)})
    EXPECT_TRUE(is_quiet_nan(r));
  // The square root itself was never evaluated: it would raise invalid.
  EXPECT_FALSE(std::fetestexcept(FE_INVALID));

  // A NaN operand comes back as itself.
  double nan_with_payload;
  // A quiet NaN with 0x123 in its low bits. NaNs never compare equal, so the test compares bit
  // patterns to show that the operand itself came back.
  uint64_t payload = 0x7ff8000000000123u;
  std::memcpy(&nan_with_payload, &payload, 8);
  EXPECT_EQ(bits(static_cast<double>(sqrt_d(&nan_with_payload))), payload);
}

TEST(Sqrt, NoTrapWhenTheCallerUnmasksInvalid) {
  // With invalid unmasked, a square root of a negative number would raise a signal and kill the
  // process, hence the child.
  auto child = testing_support::run_in_child([] {
    feenableexcept(FE_INVALID);
    double minus_four = -4.0;
    // The root's real part is 1.0e-300 / (2 * 2) = 2.5e-301, and its imaginary part is -2, with
    // the sign of the argument's imaginary part. This is the output expected below.
    double z[2] = {-4.0, -1.0e-300}, w[2];
    volatile double r = sqrt_d(&minus_four);
    sqrt_dc(w, z);
    fedisableexcept(FE_INVALID);
    std::printf("%d %g %g\n", std::isnan(r) ? 1 : 0, w[0], w[1]);
  });
  EXPECT_TRUE(child.exited(0)) << child.signal;
  EXPECT_EQ(child.out, "1 2.5e-301 -2\n");
}

// ---------------------------------------------------------------- SIN, COS, TAN

TEST(Trigonometry, HugeArgumentsAreReducedExactly) {
  double big = 1.0e19;
  EXPECT_EQ(static_cast<double>(sin_d(&big)), -0.9270631660486504);
  EXPECT_EQ(static_cast<double>(cos_d(&big)), std::cos(1.0e19));
  EXPECT_EQ(static_cast<double>(tan_d(&big)), std::tan(1.0e19));
  // So close to a multiple of pi the sine is tiny, and any error in the reduction would be a large
  // part of the result.
  double many_pi = 10000 * M_PI;
  EXPECT_LE(ulps(static_cast<double>(sin_d(&many_pi)), std::sin(many_pi)), 1);
  float big_r = 1.0e19f;
  // 1.0e19 has no exact REAL form, so the reference must start from the rounded REAL value, not
  // from the double.
  EXPECT_EQ(static_cast<float>(sin_r(&big_r)), static_cast<float>(std::sin(static_cast<double>(1.0e19f))));
}

TEST(Trigonometry, InfinityAndNanGiveNan) {
  for (double x : {INFINITY, -INFINITY, NAN}) {
    EXPECT_TRUE(std::isnan(sin_d(&x)));
    EXPECT_TRUE(std::isnan(cos_d(&x)));
    EXPECT_TRUE(std::isnan(tan_d(&x)));
  }
}

uint16_t control_word() {
  uint16_t w;
  asm volatile("fnstcw %0" : "=m"(w));
  return w;
}
void load_control_word(uint16_t w) { asm volatile("fldcw %0" : : "m"(w)); }

// A caller's rounding direction or precision must not reach the reduction:
// under 53-bit precision SIN(1.0D5) lost 17 bits, under truncation SIN(3 pi)
// lost most of its digits, and under 24-bit precision the C library's
// reduction of 1.0D300 crashed.  The results are those of the usual word,
// bit for bit, and the caller gets its own word back.
TEST(Trigonometry, CallersControlWordChangesNoResult) {
  const double args[] = {0.7, 3 * M_PI, 12345.678, 1.0e5, 2.5e6, 1.0e19, 1.0e300, -1.0e300};
  using Fn = long double (*)(const double*);
  const Fn functions[] = {sin_d, cos_d, tan_d};
  long double usual[3][std::size(args)];
  // The reference values are taken under the control word the test started with, before any other
  // is loaded.
  for (size_t f = 0; f < 3; ++f)
    for (size_t i = 0; i < std::size(args); ++i) usual[f][i] = functions[f](&args[i]);
  uint16_t saved = control_word();
  // Bits 8 and 9 choose the precision and bits 10 and 11 the rounding: 0x027F is 53-bit, 0x007F is
  // 24-bit, 0x0F7F truncates, 0x0B7F rounds up and 0x077F rounds down. 0x137F keeps full precision
  // and rounding to nearest but sets bit 12, which must also come back unchanged.
  for (uint16_t caller : {0x027F, 0x007F, 0x0F7F, 0x0B7F, 0x077F, 0x137F}) {
    long double got[3][std::size(args)];
    uint16_t after[3][std::size(args)];
    for (size_t f = 0; f < 3; ++f)
      for (size_t i = 0; i < std::size(args); ++i) {
        // The caller's word is in force only around the call and the two stores. The saved word is
        // loaded again each time, and the comparisons wait for a separate loop, so that test code
        // does not run under a changed precision or rounding.
        load_control_word(caller);
        got[f][i] = functions[f](&args[i]);
        after[f][i] = control_word();
        load_control_word(saved);
      }
    for (size_t f = 0; f < 3; ++f)
      for (size_t i = 0; i < std::size(args); ++i) {
        EXPECT_EQ(got[f][i], usual[f][i]) << std::hex << caller << " f" << f << " " << args[i];
        EXPECT_EQ(after[f][i], caller) << std::hex << caller << " f" << f << " " << args[i];
      }
  }
}

struct TrigCase {
  const char* name;
  long double (*ours_d)(const double*);
  long double (*ours_r)(const float*);
  double (*reference)(double);
};

class AgreesWithTheCLibrary : public testing::TestWithParam<TrigCase> {};

// Within one ulp of the C library's double function (and, for REAL, of its
// value rounded to REAL) over every range: small, moderate, close to
// multiples of pi/2 on both sides of the reduction limit, and huge.
TEST_P(AgreesWithTheCLibrary, OverEveryRange) {
  // The fixed seed yields the same arguments on every run, so a failure can be repeated.
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> args;
  for (int i = 0; i < 4000; ++i) {
    // 0.785 is just below pi/4, so these arguments need no reduction.
    args.push_back((unit(random) * 2 - 1) * 0.785);
    args.push_back((unit(random) * 2 - 1) * 1.0e5);
    // The power runs from 2**20 to 2**1019 and the factor stays within 1 to 2, so the argument is
    // huge but still finite.
    args.push_back(std::ldexp(1.0, 20 + static_cast<int>(unit(random) * 1000)) * (1 + unit(random)));
    double n = std::floor(unit(random) * 2.0e6);
    double near = n * M_PI_2;
    // Steps to the next double above the multiple of pi/2 for even i and below it for odd i. There
    // a sine or cosine is almost zero, or a tangent is almost zero or very large, which shows up
    // lost digits best.
    args.push_back(std::nextafter(near, near + 1 - 2 * (i & 1)));
  }
  const TrigCase& f = GetParam();
  for (double x : args) {
    double expected = f.reference(x);
    EXPECT_LE(ulps(static_cast<double>(f.ours_d(&x)), expected), 1) << f.name << "(" << x << ")";
    float xr = static_cast<float>(x);
    float expected_r = static_cast<float>(f.reference(xr));
    // Many of the huge arguments become infinite as REAL, and the C function then gives a NaN.
    // ulps needs finite values, so these are skipped.
    if (std::isfinite(expected_r)) {
      EXPECT_LE(ulps(static_cast<float>(f.ours_r(&xr)), expected_r), 1) << f.name << "(" << xr << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Reduction, AgreesWithTheCLibrary,
                         testing::Values(TrigCase{"sin", sin_d, sin_r, ::sin},
                                         TrigCase{"cos", cos_d, cos_r, ::cos},
                                         TrigCase{"tan", tan_d, tan_r, ::tan}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- C library forms

TEST(LibraryFunctions, AreTheCFunctionsInDouble) {
  double x = 0.3, y = -2.0;
  float xr = 0.3f, yr = -2.0f;
  EXPECT_EQ(exp_d(&x), std::exp(0.3));
  EXPECT_EQ(exp_r(&xr), std::exp(static_cast<double>(0.3f)));  // not rounded to REAL
  EXPECT_EQ(log_d(&x), std::log(0.3));
  EXPECT_EQ(log10_r(&xr), std::log10(static_cast<double>(0.3f)));
  EXPECT_EQ(asin_d(&x), std::asin(0.3));
  EXPECT_EQ(acos_r(&xr), std::acos(static_cast<double>(0.3f)));
  EXPECT_EQ(sinh_d(&y), std::sinh(-2.0));
  EXPECT_EQ(cosh_r(&yr), std::cosh(-2.0));
  EXPECT_EQ(tanh_d(&y), std::tanh(-2.0));
  EXPECT_EQ(atan2_d(&x, &y), std::atan2(0.3, -2.0));  // ATAN2(Y, X)
  EXPECT_EQ(atan2_r(&yr, &xr), std::atan2(-2.0, static_cast<double>(0.3f)));
  // Unlike the functions above, this one is compared with the long double arctangent, so its
  // result must not be rounded to double. The factor 1.0L below picks the same overload for
  // infinity.
  EXPECT_EQ(atan_d(&y), std::atan(-2.0L));
  double inf = INFINITY;
  EXPECT_EQ(atan_d(&inf), std::atan(INFINITY * 1.0L));
}

// ---------------------------------------------------------------- complex forms

using C = std::complex<double>;

// The larger distance of the two parts.
int64_t ulps(C a, C b) { return std::max(ulps(a.real(), b.real()), ulps(a.imag(), b.imag())); }
// Narrows both parts first, so the distance counts steps of REAL; counted in double, a single REAL
// step would be 2**29.
int64_t ulps_r(C a, C b) {
  return std::max(ulps(static_cast<float>(a.real()), static_cast<float>(b.real())),
                  ulps(static_cast<float>(a.imag()), static_cast<float>(b.imag())));
}

// Narrows the argument to REAL, and also checks that the function returns the address of its
// result, as the double form below does.
C call_c(float* (*f)(float*, const float*), C z) {
  float in[2] = {static_cast<float>(z.real()), static_cast<float>(z.imag())}, out[2];
  EXPECT_EQ(f(out, in), out);
  return {out[0], out[1]};
}
C call_dc(double* (*f)(double*, const double*), C z) {
  double in[2] = {z.real(), z.imag()}, out[2];
  EXPECT_EQ(f(out, in), out);
  return {out[0], out[1]};
}

struct SqrtCase {
  C z, expected;
};

class ComplexSqrt : public testing::TestWithParam<SqrtCase> {};

TEST_P(ComplexSqrt, EveryKindGivesTheBranchCutValue) {
  auto [z, expected] = GetParam();
  for (C got : {call_c(sqrt_c, z), call_c(sqrt_c77, z), call_dc(sqrt_dc, z)}) {
    EXPECT_EQ(got.real(), expected.real()) << z;
    EXPECT_EQ(got.imag(), expected.imag()) << z;
    // Equality does not see the sign of a zero, yet the cases depend on it: (-4, 0) expects a real
    // part of 0 and (-4, -0.0) one of -0.0.
    EXPECT_EQ(std::signbit(got.real()), std::signbit(expected.real())) << z;
    EXPECT_EQ(std::signbit(got.imag()), std::signbit(expected.imag())) << z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ComplexSqrt,
    testing::Values(SqrtCase{{-4, 0}, {0, 2}}, SqrtCase{{-4, -0.0}, {-0.0, 2}}, SqrtCase{{0, 0}, {0, 0}},
                    SqrtCase{{3, 4}, {2, 1}}, SqrtCase{{-3, -4}, {1, -2}}, SqrtCase{{4, 0}, {2, 0}}));

TEST(ComplexSqrt, LargestArgumentsDoNotOverflow) {
  // The modulus of this argument is about 2.1e308, above the largest double, while the root is
  // only about 1.3e154. A plain square root of the sum of squares would overflow on the way.
  C dc = call_dc(sqrt_dc, {1.5e308, 1.5e308});
  EXPECT_LE(ulps(dc.real(), 1.345607733249115e154), 1);
  EXPECT_LE(ulps(dc.imag(), 5.573689727459013e153), 1);
  C huge = call_dc(sqrt_dc, {-1.7976931348623157e308, 1.7976931348623157e308});
  EXPECT_TRUE(std::isfinite(huge.real()) && std::isfinite(huge.imag())) << huge;
  EXPECT_LE(ulps(huge, std::sqrt(C{-1.7976931348623157e308, 1.7976931348623157e308})), 2);
  // The same for REAL: the modulus, about 4.2e38, is above the largest REAL, about 3.4e38.
  C c = call_c(sqrt_c, {3.0e38, 3.0e38});
  C ref = std::sqrt(C{3.0e38f, 3.0e38f});
  EXPECT_LE(ulps(static_cast<float>(c.real()), static_cast<float>(ref.real())), 1);
  EXPECT_LE(ulps(static_cast<float>(c.imag()), static_cast<float>(ref.imag())), 1);
}

struct ComplexCase {
  const char* name;
  float* (*c)(float*, const float*);
  float* (*c77)(float*, const float*);
  double* (*dc)(double*, const double*);
  C (*reference)(const C&);
};

class ComplexFunction : public testing::TestWithParam<ComplexCase> {};

TEST_P(ComplexFunction, MatchesTheTextbookFormula) {
  const ComplexCase& f = GetParam();
  // For (3, 1.0e6) the hyperbolic factors in SIN and COS overflow. Both sides are then infinite
  // with equal bit patterns, and ulps gives 0.
  for (C z : {C{0.5, 2.0}, C{-1.25, -0.75}, C{3.0, 1.0e6}, C{-2.0, 0.0}}) {
    C zr{static_cast<float>(z.real()), static_cast<float>(z.imag())};
    EXPECT_LE(ulps(call_dc(f.dc, z), f.reference(z)), 4) << f.name << z;
    EXPECT_LE(ulps_r(call_c(f.c, zr), f.reference(zr)), 2) << f.name << z;
    // The two REAL forms must agree exactly, with no tolerance.
    EXPECT_EQ(call_c(f.c77, zr), call_c(f.c, zr)) << f.name << z;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Textbook, ComplexFunction,
    testing::Values(ComplexCase{"exp", exp_c, exp_c77, exp_dc, [](const C& z) { return std::exp(z); }},
                    ComplexCase{"log", log_c, log_c77, log_dc, [](const C& z) { return std::log(z); }},
                    ComplexCase{"sin", sin_c, sin_c77, sin_dc, [](const C& z) { return std::sin(z); }},
                    ComplexCase{"cos", cos_c, cos_c77, cos_dc, [](const C& z) { return std::cos(z); }},
                    ComplexCase{"sqrt", sqrt_c, sqrt_c77, sqrt_dc, [](const C& z) { return std::sqrt(z); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComplexForms, LogOfMinusOneIsIPi) {
  EXPECT_EQ(call_dc(log_dc, {-1, 0}), C(0, M_PI));
  EXPECT_EQ(call_c(log_c, {-1, 0}), C(0, static_cast<float>(M_PI)));
}

// The real part is the logarithm of ABS(z): an infinite part makes it +Infinity
// in every kind, as ABS gives (the REAL scaled formula alone made (Inf, Inf) a NaN).
TEST(ComplexForms, LogOfAnInfinitePartHasAnInfiniteRealPart) {
  // The last case pairs an infinity with a NaN: the infinite part decides, and the real part is
  // still +Infinity. Only real parts are compared.
  const C cases[] = {{INFINITY, INFINITY}, {-INFINITY, 2}, {3, -INFINITY}, {INFINITY, NAN}};
  for (C z : cases)
    for (C got : {call_c(log_c, z), call_c(log_c77, z), call_dc(log_dc, z)}) EXPECT_EQ(got.real(), INFINITY) << z;
}

TEST(ComplexForms, HugeImaginaryPartsAreReducedExactly) {
  // The modulus is EXP(0) = 1, so the imaginary part is just SIN(1.0D19), the same constant as in
  // the real test. In the complex sine below, COSH(0) = 1 has the same effect.
  C e = call_dc(exp_dc, {0.0, 1.0e19});
  EXPECT_EQ(e.imag(), -0.9270631660486504);
  C s = call_dc(sin_dc, {1.0e19, 0.0});
  EXPECT_EQ(s.real(), -0.9270631660486504);
}

TEST(ComplexForms, ExpRoundsTheModulusToRealFirst) {
  // EXP(89) is about 4.5e38, too large for REAL, but times COS(1.5), about 0.07, it would fit at
  // about 3.2e37. An infinite result shows that the modulus was rounded first.
  C finite_but_overflows = call_c(exp_c, {89.0, 1.5});
  EXPECT_TRUE(std::isinf(finite_but_overflows.real()));
  C zero_angle = call_c(exp_c, {89.0, 0.0});
  EXPECT_TRUE(std::isinf(zero_angle.real()));
  // The infinite modulus times SIN(0) = 0 gives a NaN.
  EXPECT_TRUE(std::isnan(zero_angle.imag()));
}

TEST(ComplexForms, ResultMayBeTheArgumentExceptForThe77Forms) {
  const float z[2] = {0.5f, 2.0f};
  float expected[2];
  cos_c(expected, z);
  float in_place[2] = {z[0], z[1]};
  cos_c(in_place, in_place);
  EXPECT_EQ(in_place[0], expected[0]);
  EXPECT_EQ(in_place[1], expected[1]);
  double in_place_dc[2] = {0.5, 2.0};
  cos_dc(in_place_dc, in_place_dc);
  EXPECT_EQ(C(in_place_dc[0], in_place_dc[1]), call_dc(cos_dc, {0.5, 2.0}));

  // The 77 form reads the argument again after storing the real part.
  float reread[2] = {z[0], z[1]};
  cos_c77(reread, reread);
  // Rebuilds what the 77 form sees at its second read: the new real part with the old imaginary
  // part. The imaginary part of this second cosine is what the overlapping call must have stored.
  float from_stored_real[2] = {expected[0], z[1]};
  float second[2];
  cos_c(second, from_stored_real);
  EXPECT_EQ(reread[0], expected[0]);
  EXPECT_EQ(reread[1], second[1]);
}

}  // namespace

namespace {

// Calls F(result, z) with the stack only 4-byte aligned, as compiled
// Fortran code may call.
template <class T>
void call_misaligned(T* (*f)(T*, const T*), T* result, const T* z) {
  // On this 32-bit target each entry takes 4 bytes, so the assembly finds the result at offset 0,
  // the argument at 4 and the function at 8.
  const void* call[3] = {result, z, reinterpret_cast<const void*>(f)};
  // The stack is rounded down to 16 bytes, then 4 bytes are skipped and two arguments pushed, 12
  // in all, so the call is made at 4 modulo 16. ESI keeps the old stack pointer and EDI the table;
  // the calling convention makes the callee preserve both. The argument is pushed before the
  // result, as C passes parameters from right to left.
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "andl $-16, %%esp\n\t"
      "subl $4, %%esp\n\t"
      "pushl 4(%0)\n\t"
      "pushl (%0)\n\t"
      "call *8(%0)\n\t"
      "movl %%esi, %%esp"
      :
      : "D"(call)
      : "esi", "eax", "ecx", "edx", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5",
        "xmm6", "xmm7");
}

TEST(ComplexForms, CallableWithAFourByteAlignedStack) {
  // The ordinary call supplies the expected parts, and the misaligned call must match them
  // exactly. A function that keeps aligned SSE data on its stack without realigning it would fault
  // here.
  for (auto f : {exp_c, exp_c77, log_c, log_c77, sin_c, sin_c77, cos_c, cos_c77, sqrt_c, sqrt_c77}) {
    float z[2] = {-3, -4}, r[2], expected[2];
    f(expected, z);
    call_misaligned(f, r, z);
    EXPECT_EQ(r[0], expected[0]);
    EXPECT_EQ(r[1], expected[1]);
  }
  for (auto f : {exp_dc, log_dc, sin_dc, cos_dc, sqrt_dc}) {
    double z[2] = {-3, -4}, r[2], expected[2];
    f(expected, z);
    call_misaligned(f, r, z);
    EXPECT_EQ(r[0], expected[0]);
    EXPECT_EQ(r[1], expected[1]);
  }
}

}  // namespace
