// Numeric intrinsics as compiled code calls them: the rules the reference
// table cannot show (signed zeros, control word, strict MAX/MIN order, array
// forms) and every fatal report.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "tests/support/child.h"
#include "tests/support/fatal.h"
#include "vexil/numeric.h"
#include "vexil/storage.h"

using testing_support::fatal_report;
using testing_support::run_in_child;

namespace {

// Checks the numeric intrinsics against values worked out by hand, passing arguments by address or
// by value as each routine's interface asks. For array forms, describe wraps a vector in a
// ptr_desc, the routine fills a vector_desc with its result, and taken copies the elements out and
// releases their storage. The rounding tests exchange the x87 control word and must restore it
// before any assertion runs. Calls that stop the program are held in a table of cases with their
// messages, or run in a child process.
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Abs, ClearsTheSignBitAndIntegerFormsWrap) {
  float pz = 0.0f, nz = -0.0f;
  // 0.0 and -0.0 compare equal, so the sign is made visible by dividing: 1/0.0 is plus infinity,
  // 1/-0.0 minus infinity.
  EXPECT_EQ(1.0f / abs_r(&pz), kInf);
  EXPECT_EQ(1.0f / abs_r(&nz), kInf);
  double dz = -0.0;
  EXPECT_FALSE(std::signbit(abs_d(&dz)));
  int8_t m8 = -128;
  EXPECT_EQ(abs_i1(&m8), 128);  // in 32 bits; -128 at the kind's width
  int32_t m32 = INT32_MIN;
  // +2147483648 does not fit in 32 bits, so the negation wraps back to the same value.
  EXPECT_EQ(abs_i(&m32), INT32_MIN);
}

TEST(Abs, ComplexModulus) {
  f90_complex z{3, -4};
  EXPECT_EQ(abs_c(&z), 5.0f);
  z = {-0.0f, -2.0f};
  EXPECT_EQ(abs_c(&z), 2.0f);
  z = {kInf, kInf};
  EXPECT_EQ(abs_c(&z), kInf);
  // The modulus, about 4.24e38, is above the largest REAL, about 3.4e38, so as REAL both sides are
  // infinity and match.
  z = {3e38f, 3e38f};
  EXPECT_FLOAT_EQ(abs_c(&z), 3e38f * std::sqrt(2.0f));
  // The square of 1e300 overflows a double although the modulus, about 1.4e300, fits; a plain root
  // of the sum of squares would give infinity.
  f90_dcomplex w{1e300, 1e300};
  EXPECT_DOUBLE_EQ(abs_dc(&w), std::hypot(1e300, 1e300));
  z = {1, 2};
  EXPECT_EQ(aimag_r(&z), 2.0f);
  f90_complex c{};
  // The result is stored through the first argument, and that same address is returned.
  EXPECT_EQ(conjg_r(&c, &z), &c);
  EXPECT_EQ(c.re, 1.0f);
  EXPECT_EQ(c.im, -2.0f);
}

TEST(SignAndDim, NegativeZeroBCountsAsNonNegative) {
  float a = 3.0f, nb = -0.0f, m = -3.0f, neg = -1.0f;
  // Unlike copysign, the sign bit of a zero B is ignored: B = -0.0 gives +3, B = -1 gives -3.
  EXPECT_EQ(sign_r(&a, &nb), 3.0f);
  EXPECT_EQ(sign_r(&a, &neg), -3.0f);
  EXPECT_EQ(sign_r(&m, &nb), 3.0f);
  int32_t mi = -3, zero = 0, mn = INT32_MIN, one = 1;
  EXPECT_EQ(sign_i(&mi, &zero), 3);
  EXPECT_EQ(sign_i(&mn, &one), INT32_MIN);
  int16_t s = -5, t = -1;
  EXPECT_EQ(sign_i2(&s, &t), -5);
  int32_t three = 3, five = 5, big = INT32_MAX, low = -1;
  EXPECT_EQ(dim_i(&three, &five), 0);
  EXPECT_EQ(dim_i(&five, &three), 2);
  EXPECT_EQ(dim_i(&big, &low), INT32_MIN);  // wraps
  float x = 1.0000001f, y = 3e38f;
  // Two 24-bit significands give a product of at most 48 bits. A double holds 53, so the expected
  // value is exact and can be compared for equality.
  EXPECT_EQ(dprod(&x, &y), double(x) * double(y));  // neither rounded nor overflowing in REAL
}

// The rounding routines run under the caller's own control word, whatever
// its rounding and precision, and the same word comes back.
uint16_t control_word() {
  // fnstcw stores the word without first raising pending floating-point exceptions.
  uint16_t w;
  asm volatile("fnstcw %0" : "=m"(w));
  return w;
}
// The word governs all later x87 arithmetic in this thread until another is loaded, so each caller
// has to put the old one back.
void load_control_word(uint16_t w) { asm volatile("fldcw %0" : : "m"(w)); }

class WholeNumbers : public ::testing::TestWithParam<uint16_t> {};

TEST_P(WholeNumbers, RoundEachInItsOwnWayAndKeepTheCallersControlWord) {
  // From loading the caller's word to restoring the saved one, the test only calls the routines
  // and stores their results. The assertions come later, so the test framework does not run under
  // a changed rounding mode or precision.
  uint16_t saved = control_word();
  const uint16_t caller = GetParam();
  load_control_word(caller);
  // Covers halves of both signs, the largest REAL below 0.5, and 1e10, which no 32-bit integer can
  // hold.
  float f[] = {2.5f, -2.5f, -0.5f, -1.7f, -1.5f, 0.49999997f, 1e10f};
  int32_t nint[7], flo[7];
  float anint[7], aint[7];
  for (int k = 0; k < 7; ++k) {
    nint[k] = nint_r_i(&f[k]);
    flo[k] = floor_r(&f[k]);
    anint[k] = anint_r(&f[k]);
    aint[k] = aint_r(&f[k]);
  }
  // The value is 0.5 - 2^-54. Adding 0.5 gives 1 - 2^-54, which needs 54 bits: a double rounds it
  // to 1.0 and the answer would be 1, while the 64-bit extended significand keeps it below 1.
  double d = 0.49999999999999994, dn = -0.49999999999999994, nan = std::nan("");
  int32_t dnint = nint_d_i(&d), dnint_neg = nint_d_i(&dn), dnan = floor_d(&nan);
  double danint = anint_d(&d);
  // Read before the saved word is restored; afterwards it would only show the test's own load.
  uint16_t after = control_word();
  load_control_word(saved);

  EXPECT_EQ(after, caller);
  // NINT takes halves away from zero: 2.5 gives 3 and -0.5 gives -1. For 1e10, which is out of
  // range, the result is INT32_MIN.
  EXPECT_EQ((std::vector<int32_t>(nint, nint + 7)), (std::vector<int32_t>{3, -3, -1, -2, -2, 0, INT32_MIN}));
  EXPECT_EQ((std::vector<int32_t>(flo, flo + 7)), (std::vector<int32_t>{2, -3, -1, -2, -2, 0, INT32_MIN}));
  EXPECT_EQ((std::vector<float>(anint, anint + 7)), (std::vector<float>{3, -3, -1, -2, -2, 0, 1e10f}));
  // AINT drops the fraction, so -1.7 gives -1. The third element compares equal to 0 whichever
  // sign it has, hence the separate check of its sign bit.
  EXPECT_EQ((std::vector<float>(aint, aint + 7)), (std::vector<float>{2, -2, 0, -1, -1, 0, 1e10f}));
  EXPECT_TRUE(std::signbit(aint[2]));  // AINT(-0.5) is -0.0
  EXPECT_EQ(dnint, 0);                 // x + 0.5 is formed at extended precision
  EXPECT_EQ(dnint_neg, 0);
  EXPECT_EQ(danint, 0.0);
  EXPECT_EQ(dnan, INT32_MIN);
  float nz = -0.0f;
  EXPECT_FALSE(std::signbit(anint_r(&nz)));  // a negative zero counts as x >= 0
}

// All exceptions masked in each; rounding to nearest, up, down or toward zero;
// extended or 53-bit precision.
INSTANTIATE_TEST_SUITE_P(ControlWords, WholeNumbers,
                         ::testing::Values(0x037F, 0x0B7F, 0x077F, 0x0F7F, 0x0A7F, 0x027F),
                         [](const auto& info) { return "cw" + std::to_string(info.param); });

TEST(MaxMin, StrictLeftToRightAtTheArgumentsWidth) {
  // The first argument is the number of values that follow.
  EXPECT_EQ(max_i(3, 3, 7, 7), 7);
  EXPECT_EQ(min_i(3, 3, -7, 7), -7);
  EXPECT_EQ(max_i1(2, 0x7F, 0x180), 127);  // 0x180 is -128 as INTEGER(1)
  // Only the low 16 bits count: 0x18000 becomes 0x8000, which is -32768 as INTEGER(2).
  EXPECT_EQ(min_i2(2, 0x18000, 5), -32768);
  // The extreme is truncated toward zero: 2.9 gives 2 and, in the next line, -3.5 gives -3.
  EXPECT_EQ(max1(2, 2.9, -3.5), 2);
  EXPECT_EQ(min1(2, 2.9, -3.5), -3);
  EXPECT_EQ(amax0(2, 1, 2), 2.0f);
  // -16777217 is -(2^24 + 1), one bit more than a REAL significand holds, so it is rounded to
  // -16777216.
  EXPECT_EQ(amin0(3, 1, 2, -16777217), -16777216.0f);
  // The first of equal extremes stays: signed zeros show which one it was.
  EXPECT_TRUE(std::signbit(max_r(2, -0.0, 0.0)));
  EXPECT_FALSE(std::signbit(min_d(2, 0.0, -0.0)));
  // REAL values are compared after rounding back to REAL.
  EXPECT_EQ(std::bit_cast<uint32_t>(max_r(2, 1.0, 1.00000001)), 0x3F800000u);
  // REAL values just above 1 are about 1.2e-7 apart, so 1.00000001 collapses to 1.0 there; DOUBLE
  // PRECISION keeps the two distinct.
  EXPECT_EQ(max_d(2, 1.0, 1.00000001), 1.00000001);
}

// Contiguous rank-1 arrays described by ptr_desc, as compiled code passes
// sections.
template <class T>
ptr_desc describe(std::vector<T>& v, int32_t stride = 1) {
  // The descriptor borrows the vector's storage, so the vector must outlive it and must not be
  // resized meanwhile.
  ptr_desc d{};
  d.address = v.data();
  // The step is in bytes. Six INTEGERs with stride 2 give extent 3 and step 8, which selects
  // elements 0, 2 and 4.
  d.dim[0] = {static_cast<int32_t>(v.size()) / stride, static_cast<int32_t>(sizeof(T)) * stride, 1};
  return d;
}

template <class T>
std::vector<T> taken(vector_desc r) {
  // T must be the element type of the result, which can differ from that of the arguments, as in
  // amax0a. The elements are copied before DeAlloc; the caller's descriptor then still holds the
  // released address, so only its extents may be used.
  auto* p = static_cast<T*>(r.address);
  std::vector<T> v(p, p + r.extent[0]);
  DeAlloc(r.address, 0);
  return v;
}

TEST(MaxMin, ArrayFormsCombineElementByElement) {
  std::vector<int32_t> a{1, 9, 3}, b{4, 2, 8, 0, 0, 0}, c{5, 5, 5};
  ptr_desc da = describe(a), db = describe(b, 2), dc = describe(c);  // b every other element
  vector_desc r{};
  // The sections are {1, 9, 3}, {4, 8, 0} and {5, 5, 5}; skipping every other element of b is what
  // brings in the 8.
  EXPECT_EQ(taken<int32_t>(*max_ia(&r, 3, 1, &da, 1, &db, 1, &dc)), (std::vector<int32_t>{5, 9, 5}));
  EXPECT_EQ(r.extent[1], 1);
  EXPECT_EQ(taken<int32_t>(*min_ia(&r, 2, 1, &da, 1, &dc)), (std::vector<int32_t>{1, 5, 3}));
  EXPECT_EQ(taken<float>(*amax0a(&r, 2, 1, &da, 1, &dc)), (std::vector<float>{5, 9, 5}));

  std::vector<float> x{2.9f, -3.5f, 7.0f}, y{2.5f, -2.0f, 7.9f};
  ptr_desc dx = describe(x), dy = describe(y);
  // The maximum is chosen as REAL and then truncated: 2.9 gives 2, -2.0 gives -2 and 7.9 gives 7.
  EXPECT_EQ(taken<int32_t>(*max1a(&r, 2, 1, &dx, 1, &dy)), (std::vector<int32_t>{2, -2, 7}));
  EXPECT_EQ(taken<int32_t>(*min1a(&r, 2, 1, &dx, 1, &dy)), (std::vector<int32_t>{2, -3, 7}));
  EXPECT_EQ(taken<float>(*min_ra(&r, 2, 1, &dx, 1, &dy)), (std::vector<float>{2.5f, -3.5f, 7.0f}));
  std::vector<int8_t> p{-128, 5}, q{127, 4};
  ptr_desc dp = describe(p), dq = describe(q);
  EXPECT_EQ(taken<int8_t>(*max_i1a(&r, 2, 1, &dp, 1, &dq)), (std::vector<int8_t>{127, 5}));
}

TEST(MaxMin, ArraysOfDifferentShapesStop) {
  // The report aborts the process, so the call is made in a child.
  auto r = run_in_child([] {
    std::vector<double> a(3), b(4);
    ptr_desc da = describe(a), db = describe(b);
    vector_desc out{};
    max_da(&out, 2, 1, &da, 1, &db);
  });
  EXPECT_EQ(r.err, fatal_report("Shape mismatch: Dimension 1 extents are 3 and 4"));
  EXPECT_TRUE(r.aborted());
}

TEST(ModModulo, SignsAndLimits) {
  int32_t m7 = -7, p3 = 3, mn = INT32_MIN, m1 = -1;
  // MOD takes the sign of A, MODULO that of P: -7 = -2*3 - 1, but also -3*3 + 2.
  EXPECT_EQ(mod_i(&m7, &p3), -1);
  EXPECT_EQ(modulo_i(&m7, &p3), 2);
  // The quotient 2147483648 does not fit in 32 bits, and the x86 divide instruction traps on it,
  // so this case must give 0 without that division.
  EXPECT_EQ(mod_i(&mn, &m1), 0);
  EXPECT_EQ(modulo_i(&mn, &m1), 0);
  int8_t a8 = -128, b8 = -1, c8 = 3;
  EXPECT_EQ(modulo_i1(&a8, &b8), 0);
  EXPECT_EQ(modulo_i1(&a8, &c8), 1);
  float a = 7.0f, p = -3.0f;
  EXPECT_EQ(modulo_r(&a, &p), -2.0f);
  EXPECT_EQ(mod_r(&a, &p), 1.0f);
}

// For large |a/p| the remainder stays exact, inside |p| and of the right sign.
TEST(ModModulo, LargeQuotientsStayExact) {
  // The quotients lie far beyond 2^53 for several pairs, so a - int(a/p)*p would lose the
  // remainder in rounding. Doubles at 2^60 are 2^8 apart, so the last value is the one next to
  // 2^60.
  for (double a : {1e300, -1e300, 1e22, -7.5e18, 0x1p60 + 0x1p8}) {
    for (double p : {3.0, -3.0, 0.1, -1e-5}) {
      double m = mod_d(&a, &p), mo = modulo_d(&a, &p);
      EXPECT_EQ(m, std::fmod(a, p)) << a << " " << p;
      EXPECT_LT(std::fabs(mo), std::fabs(p));
      // A remainder of zero may carry either sign; any other must have the sign of P.
      EXPECT_TRUE(mo == 0 || std::signbit(mo) == std::signbit(p)) << a << " " << p;
    }
  }
  float a = 1e30f, p = 3.0f;
  EXPECT_EQ(mod_r(&a, &p), static_cast<float>(std::fmod(1e30f, 3.0)));
}

TEST(ModModulo, ArrayForms) {
  std::vector<float> a{-7, 7, 5.5f}, p{3, -3, 2};
  ptr_desc da = describe(a), dp = describe(p);
  vector_desc r{};
  EXPECT_EQ(taken<float>(*modulo_ra(&r, 1, &da, 1, &dp)), (std::vector<float>{2, -2, 1.5f}));
  EXPECT_EQ(taken<float>(*mod_ra(&r, 1, &da, 1, &dp)), (std::vector<float>{-1, 1, 1.5f}));
  std::vector<int16_t> i{-7, 7}, j{3, -3};
  ptr_desc di = describe(i), dj = describe(j);
  EXPECT_EQ(taken<int16_t>(*modulo_i2a(&r, 1, &di, 1, &dj)), (std::vector<int16_t>{2, -2}));
}

using testing_support::FatalCase;

class NumericFatal : public testing_support::StopsWithMessage {};

TEST_P(NumericFatal, StopsWithItsMessage) { check(); }

// At namespace scope, so the lambdas in the table can take these addresses without capturing
// anything.
int32_t i5 = 5, i0 = 0;
int8_t b5 = 5, b0 = 0;
float r5 = 5, r0 = 0;
// Negative on purpose: a zero P has to be reported whatever its sign bit.
double d5 = 5, d0 = -0.0;

// Wraps two scalars as arrays of one element, with size as the byte step, so that a fatal case can
// reach an array form. f is expected to stop before it returns.
vector_desc array_call(vector_desc* (*f)(vector_desc*, int32_t, const ptr_desc*, int32_t, const ptr_desc*),
                       void* a, void* p, int32_t size) {
  ptr_desc da{}, dp{};
  da.address = a;
  dp.address = p;
  da.dim[0] = dp.dim[0] = {1, size, 1};
  vector_desc r{};
  f(&r, 1, &da, 1, &dp);
  return r;
}

// The wording differs between forms and is expected exactly as written: modulo_d says "real zero",
// while the array forms write "modulo" in lower case and say only "zero". The last entry uses
// INT32_MIN because its absolute value does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Messages, NumericFatal,
    ::testing::Values(
        FatalCase{"mod_i", [] { mod_i(&i5, &i0); }, "P argument to MOD is integer zero"},
        FatalCase{"mod_r", [] { mod_r(&r5, &r0); }, "P argument to MOD is real zero"},
        FatalCase{"mod_d", [] { mod_d(&d5, &d0); }, "P argument to MOD is double precision zero"},
        FatalCase{"mod_ra", [] { array_call(mod_ra, &r5, &r0, 4); }, "P argument to MOD is real zero"},
        FatalCase{"mod_da", [] { array_call(mod_da, &d5, &d0, 8); }, "P argument to MOD is double precision zero"},
        FatalCase{"modulo_i1", [] { modulo_i1(&b5, &b0); }, "P argument to MODULO is zero"},
        FatalCase{"modulo_i", [] { modulo_i(&i5, &i0); }, "P argument to MODULO is zero"},
        FatalCase{"modulo_r", [] { modulo_r(&r5, &r0); }, "P argument to MODULO is real zero"},
        FatalCase{"modulo_d", [] { modulo_d(&d5, &d0); }, "P argument to MODULO is real zero"},
        FatalCase{"modulo_ia", [] { array_call(modulo_ia, &i5, &i0, 4); }, "P argument to modulo is zero"},
        FatalCase{"modulo_da", [] { array_call(modulo_da, &d5, &d0, 8); }, "P argument to modulo is zero"},
        FatalCase{"temporary_too_large",
                  [] {
                    ptr_desc d{};
                    // 2^30 elements of 8 bytes make 2^33 bytes, which a 32-bit product would
                    // reduce to 0. The address stays null, so the report must come before any
                    // element is read.
                    d.dim[0] = {0x40000000, 8, 1};  // 8 GB of results
                    vector_desc r{};
                    spacing_da(&r, 1, &d);
                  },
                  "Cannot allocate array temporary - out of memory"},
        FatalCase{"nearest_r", [] { nearest_r(1.0f, -0.0); }, "Argument S to NEAREST is zero"},
        FatalCase{"nearest_d", [] { nearest_d(1.0, 0.0); }, "Argument S to NEAREST is zero"},
        FatalCase{"ishftc_size0", [] { ishftc(1, 0, 0, 32); }, "SIZE argument (0) to ISHFTC intrinsic out of range"},
        FatalCase{"ishftc_size33", [] { ishftc(1, 0, 33, 32); }, "SIZE argument (33) to ISHFTC intrinsic out of range"},
        FatalCase{"ishftc_size9", [] { ishftc(1, 0, 9, 8); }, "SIZE argument (9) to ISHFTC intrinsic out of range"},
        FatalCase{"ishftc_shift5", [] { ishftc(1, 5, 4, 32); }, "SHIFT argument (5) to ISHFTC intrinsic out of range"},
        FatalCase{"ishftc_shift_min", [] { ishftc(1, INT32_MIN, 32, 32); },
              "SHIFT argument (-2147483648) to ISHFTC intrinsic out of range"}),
    testing_support::fatal_case_name);

TEST(ModelNumbers, ValuesAndThresholds) {
  float one = 1.0f, zero = 0.0f, tiny = FLT_MIN;
  // The fraction lies in [0.5, 1), so 1.0 is 0.5 * 2^1 and its exponent is 1, not 0.
  EXPECT_EQ(exponent_r(&one), 1);
  EXPECT_EQ(exponent_r(&zero), 0);
  // 3.0 is 0.75 * 2^2; replacing the exponent by 1 gives 0.75 * 2 = 1.5.
  EXPECT_EQ(setexp_r(3.0f, 1), 1.5f);
  EXPECT_EQ(scale_r(1.5f, 3), 12.0f);
  EXPECT_EQ(spacing_r(&one), 0x1p-23f);
  EXPECT_EQ(rrspacing_r(&one), 0x1p23f);
  EXPECT_EQ(spacing_r(&zero), 0x1p-126f);
  // FLT_MIN is 0.5 * 2^-125, so its spacing is 2^(-125 - 24) = 2^-149. Half of it, with exponent
  // -126, already gets the fixed 2^-126 below.
  EXPECT_EQ(spacing_r(&tiny), 0x1p-149f);  // e = -125 is not below the threshold
  float below = FLT_MIN / 2;
  EXPECT_EQ(spacing_r(&below), 0x1p-126f);
  double d1 = 1.0, dtiny = DBL_MIN;
  EXPECT_EQ(spacing_d(&d1), 0x1p-52);
  EXPECT_EQ(spacing_d(&dtiny), 0x1p-1074);
}

TEST(ModelNumbers, NearestStepsOneBitAndStopsAtInfinity) {
  auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
  EXPECT_EQ(nearest_r(1.0f, 1.0), std::nextafter(1.0f, 2.0f));
  // Below a power of two the spacing halves, so the step from -1 toward zero is 2^-24, not 2^-23.
  EXPECT_EQ(nearest_r(-1.0f, 1.0), -0.99999994f);
  // Zero has no neighbour on its own side, so the step crosses to the smallest denormal with the
  // sign of S.
  EXPECT_EQ(bits(nearest_r(0.0f, -1.0)), 0x80000001u);
  EXPECT_EQ(bits(nearest_r(-0.0f, 1.0)), 0x00000001u);
  EXPECT_EQ(nearest_r(FLT_MAX, 1.0), kInf);
  EXPECT_EQ(nearest_r(kInf, 1.0), kInf);
  // Only the sign of S matters, not its size. Infinity stays when S points outward and steps to
  // the largest finite value when S points inward.
  EXPECT_EQ(nearest_r(-kInf, -2.0), -kInf);
  EXPECT_EQ(nearest_r(kInf, -1.0), FLT_MAX);
  EXPECT_EQ(nearest_d(-HUGE_VAL, 1.0), -DBL_MAX);
  EXPECT_EQ(nearest_d(HUGE_VAL, 1.0), HUGE_VAL);
  EXPECT_TRUE(std::isnan(nearest_r(std::nanf(""), 1.0)));
}

TEST(ModelNumbers, ArrayForms) {
  std::vector<float> x{1.0f, 0.0f, 8.0f};
  ptr_desc dx = describe(x);
  vector_desc r{};
  EXPECT_EQ(taken<int32_t>(*exponent_ra(&r, 1, &dx)), (std::vector<int32_t>{1, 0, 4}));
  EXPECT_EQ(taken<float>(*spacing_ra(&r, 1, &dx)), (std::vector<float>{0x1p-23f, 0x1p-126f, 0x1p-20f}));
  EXPECT_EQ(taken<float>(*rrspacing_ra(&r, 1, &dx)), (std::vector<float>{0x1p23f, 0.0f, 0x1p23f}));
  std::vector<double> y{-3.0, 0.75};
  ptr_desc dy = describe(y);
  EXPECT_EQ(taken<int32_t>(*exponent_da(&r, 1, &dy)), (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(taken<double>(*spacing_da(&r, 1, &dy)), (std::vector<double>{0x1p-51, 0x1p-53}));
  // -3.0 and 0.75 share the fraction 0.75, and the result depends on that alone: 0.75 * 2^53 = 1.5
  // * 2^52.
  EXPECT_EQ(taken<double>(*rrspacing_da(&r, 1, &dy)), (std::vector<double>{0x1.8p52, 0x1.8p52}));
  std::vector<float> f{3.0f, 1e20f}, g{0.5f, 1e20f};
  ptr_desc df = describe(f), dg = describe(g);
  EXPECT_EQ(taken<double>(*dproda(&r, 1, &df, 1, &dg)), (std::vector<double>{1.5, double(1e20f) * 1e20f}));
}

TEST(Ishftc, RotatesTheRightmostBitsInOneStep) {
  // The arguments are value, shift, size of the rotated field and width of the kind. 6 is 110 in
  // three bits; one step left gives 101, which is 5.
  EXPECT_EQ(ishftc(6, 1, 3, 32), 5);
  EXPECT_EQ(ishftc(1, -1, 4, 32), 8);
  EXPECT_EQ(ishftc(-128, -1, 8, 8), 0x40);  // no sign-extension bits rotate in
  EXPECT_EQ(ishftc(1, -1, 8, 8), -128);     // read at the kind's width
  EXPECT_EQ(ishftc(-32768, 1, 16, 16), 1);
  EXPECT_EQ(ishftc(INT32_MIN, 1, 32, 32), 1);
  EXPECT_EQ(ishftc(0x12345678, -32, 32, 32), 0x12345678);
  // Only the low 8 bits rotate: 0x78 becomes 0x87 and the upper 24 bits stay.
  EXPECT_EQ(ishftc(0x12345678, 4, 8, 32), 0x12345687);
}

TEST(Kinds, SelectionTables) {
  EXPECT_EQ(iselect(2), 1);
  // iselect gives the kind as an ordinal and iselectb as a byte count, so nine digits are kind 3
  // in one and 4 bytes in the other.
  EXPECT_EQ(iselect(9), 3);
  EXPECT_EQ(iselectb(9), 4);
  EXPECT_EQ(iselectb(10), -1);
  EXPECT_EQ(rselect(6, 37), 1);
  EXPECT_EQ(rselectb(6, 37), 4);
  EXPECT_EQ(rselect(15, 307), 2);
  EXPECT_EQ(rselectb(15, 307), 8);
  // -1 means that the precision is out of reach, -2 the range, and -3 both.
  EXPECT_EQ(rselectb(16, 308), -3);
  EXPECT_EQ(rselect(6, 400), -2);
  EXPECT_EQ(rselect(20, 10), -1);
}

}  // namespace
