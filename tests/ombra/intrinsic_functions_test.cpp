// The by-reference intrinsics: integer and real helpers, random numbers
// and DO-loop checks, with their domain errors.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/intrinsics.h"
#include "tests/support/child.h"

namespace {

// Calls the intrinsics the way Fortran does, with the address of each argument, and compares the
// results with exact values at the edges of each type. The helper here puts a literal into one of
// eight rotating slots per type and returns its address, so a pointer is good only until eight
// more values of that type are stored. Calls expected to report an error and exit run in a child
// process through the parameterised suite, as does the check of the first random numbers after
// start-up.
template <typename T>
const T* v(T x) {
  static thread_local T slots[8];
  static thread_local int next = 0;
  T* p = &slots[next++ % 8];
  *p = x;
  return p;
}

TEST(IntegerFunctions, AbsSignDimAtTheKindsWidth) {
  // The result has the argument's width, so the absolute value of -128 wraps back to -128.
  EXPECT_EQ(HABS_h(v<int8_t>(-128)), -128);
  EXPECT_EQ(IABS_h(v<int16_t>(-7)), 7);
  EXPECT_EQ(JABS_h(v<int32_t>(INT32_MIN)), INT32_MIN);
  EXPECT_EQ(HSIGN_h(v<int8_t>(5), v<int8_t>(-1)), -5);
  // A zero second argument counts as positive, giving 5.
  EXPECT_EQ(ISIGN_h(v<int16_t>(-5), v<int16_t>(0)), 5);
  EXPECT_EQ(JSIGN_h(v<int32_t>(INT32_MIN), v<int32_t>(1)), INT32_MIN);
  EXPECT_EQ(HDIM_h(v<int8_t>(3), v<int8_t>(5)), 0);
  EXPECT_EQ(IDIM_h(v<int32_t>(100000), v<int32_t>(1)), 99999);
  // INT32_MAX - (-1) wraps to INT32_MIN; the result is not clamped.
  EXPECT_EQ(JDIM_h(v<int32_t>(INT32_MAX), v<int32_t>(-1)), INT32_MIN);
}

TEST(IntegerFunctions, BitSelection) {
  EXPECT_EQ(IRT_h(v<int16_t>(0x1234), v<int16_t>(4)), 0x4);
  EXPECT_EQ(JRT_h(v<int32_t>(-1), v<int16_t>(32)), -1);
  EXPECT_EQ(HRT_h(v<int8_t>(-1), v<int8_t>(0)), 0);
  // The leftmost bits are kept in place, not moved down: eight bits of 0x12345678 leave
  // 0x12000000.
  EXPECT_EQ(JLT_h(v<int32_t>(0x12345678), v<int16_t>(8)), 0x12000000);
  EXPECT_EQ(ILT_h(v<int16_t>(-1), v<int16_t>(16)), -1);
  EXPECT_EQ(HLT_h(v<int8_t>(0x5A), v<int8_t>(1)), 0);
  // Bits are numbered from 1 at the left end, so bits 1 to 4 of 0xA123 are 0xA.
  EXPECT_EQ(IBITS_h(v<int16_t>(static_cast<int16_t>(0xA123)), v<int16_t>(1), v<int16_t>(4)), 0xA);
  EXPECT_EQ(JBITS_h(v<int32_t>(-1), v<int16_t>(1), v<int16_t>(32)), -1);
  EXPECT_EQ(HBITS_h(v<int8_t>(0x5A), v<int8_t>(5), v<int8_t>(8)), 0xA);
  EXPECT_EQ(HBITS_h(v<int8_t>(0x5A), v<int8_t>(0), v<int8_t>(8)), 0);
}

TEST(IntegerFunctions, DoubleShiftsAreLogicalAndFullWidthClears) {
  // Positive counts shift right and negative ones left, one after the other: 0x7FFF becomes
  // 0x0FFF, then 0x7FF8.
  EXPECT_EQ(ISHFT_h(v<int16_t>(0x7FFF), v<int16_t>(3), v<int16_t>(-3)), 0x7FF8);
  EXPECT_EQ(ISHFT_h(v<int16_t>(-1), v<int16_t>(12), v<int16_t>(0)), 0xF);
  // The x86 shift instructions use a 32-bit count modulo 32, which would leave the value
  // unchanged, so full width needs its own handling.
  EXPECT_EQ(JSHFT_h(v<int32_t>(-1), v<int16_t>(32), v<int16_t>(0)), 0);
  EXPECT_EQ(JSHFT_h(v<int32_t>(-1), v<int16_t>(-32), v<int16_t>(0)), 0);
  EXPECT_EQ(JSHFT_h(v<int32_t>(1), v<int16_t>(-31), v<int16_t>(0)), INT32_MIN);
  EXPECT_EQ(HSHFT_h(v<int8_t>(-128), v<int8_t>(7), v<int8_t>(-1)), 2);
}

TEST(RealHelpers, RoundingAndTruncation) {
  EXPECT_EQ(ANINT_h(v(2.5f)), 3.0f);
  EXPECT_EQ(ANINT_h(v(-2.5f)), -3.0f);
  // Adding 0.5 and truncating would fail here, because the float sum rounds up to 1.0.
  EXPECT_EQ(ANINT_h(v(0.49999997f)), 0.0f);
  EXPECT_EQ(DNINT_h(v(0.49999999999999994)), 0.0);
  // This is 2^52 + 1, already whole; adding 0.5 in double would round it to the next even number.
  EXPECT_EQ(DNINT_h(v(4503599627370497.0)), 4503599627370497.0);
  EXPECT_EQ(IDNIN_h(v(32767.4)), 32767);
  // 32767.5 rounds to 32768, which does not fit 16 bits and yields the lowest integer.
  EXPECT_EQ(IDNIN_h(v(32767.5)), INT16_MIN);
  EXPECT_EQ(ININT_h(v(-32768.4f)), -32768);
  EXPECT_EQ(JNINT_h(v(static_cast<float>(NAN))), INT32_MIN);
  EXPECT_EQ(JDNIN_h(v(-2147483648.4)), INT32_MIN);
  EXPECT_EQ(JDNIN_h(v(2147483647.4)), INT32_MAX);
  EXPECT_EQ(AINT_h(v(-2.7f)), -2.0f);
  EXPECT_EQ(DINT_h(v(2.7)), 2.0);
}

TEST(RealHelpers, SignDimModProduct) {
  // The sign is taken by comparing with zero, not from the sign bit, so -0.0 counts as positive.
  EXPECT_EQ(SIGN_h(v(2.0f), v(-0.0f)), 2.0f);
  EXPECT_EQ(DSIGN_h(v(-2.0), v(-1.0)), -2.0);
  EXPECT_EQ(DSIGN_h(v(-2.0), v(1.0)), 2.0);
  EXPECT_EQ(ABS_h(v(-1.5f)), 1.5f);
  EXPECT_EQ(DABS_h(v(-1.5)), 1.5);
  EXPECT_EQ(DIM_h(v(1.0f), v(3.0f)), 0.0f);
  EXPECT_EQ(DDIM_h(v(3.0), v(1.0)), 2.0);
  EXPECT_EQ(AMOD_h(v(-5.0f), v(3.0f)), -2.0f);
  EXPECT_EQ(DMOD_h(v(1e300), v(3.0)), std::fmod(1e300, 3.0));
  // The double version returns NaN for a zero divisor, whereas AMOD reports an error, as the
  // amod_zero case shows.
  EXPECT_TRUE(std::isnan(DMOD_h(v(1.0), v(0.0))));
  // 16777217 is 2^24 + 1, which a float cannot hold, so the argument is already 16777216 before
  // the product is formed.
  EXPECT_EQ(DPROD_h(v(16777217.0f), v(3.0f)), 16777216.0 * 3.0);
  EXPECT_EQ(DPROD_h(v(0.1f), v(0.1f)), double{0.1f} * double{0.1f});
}

TEST(RandomNumbers, FirstNumberAfterStartUp) {
  testing_support::ChildResult r = testing_support::run_in_child([] {
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    // Drawn in its own statement because the order in which function arguments are evaluated is
    // not fixed.
    const double first = RANDOM_h();
    std::printf("%.15g %.15g", first, RANDOM());
  });
  EXPECT_EQ(r.out, "0.044074016500524 0.264057861273411");
}

TEST(RandomNumbers, SeedsAndSequences) {
  // The seeds are shared state; they are put back at the end so that later tests see them
  // unchanged.
  const uint32_t saved[2] = {LIB_h_.random_state[0], LIB_h_.random_state[1]};
  SET_SEED_h(v(1.0));
  EXPECT_EQ(LIB_h_.random_state[0], 2831u);
  EXPECT_EQ(LIB_h_.random_state[1], 0u);
  EXPECT_EQ(RANDOM_(), 0.7727472565200266);
  SET_SEED_h(v(0.0));  // would leave S1 = 0 and every number 0
  EXPECT_EQ(LIB_h_.random_state[0], 1u);
  EXPECT_GT(RANDOM_h(), 0.0);
  SET_SEED_h(v(-1.0));
  EXPECT_EQ(static_cast<int32_t>(LIB_h_.random_state[0]), -2831);
  // An infinite seed ends up at 1, the same replacement as for zero.
  SET_SEED_h(v(static_cast<double>(INFINITY)));
  EXPECT_EQ(LIB_h_.random_state[0], 1u);
  DATE_TIME_SEED_h();
  EXPECT_NE(LIB_h_.random_state[0], 0u);
  for (int k = 0; k < 1000; ++k) {
    const double x = RANDOM_h();
    ASSERT_TRUE(x >= 0.0 && x < 1.0);
  }
  LIB_h_.random_state[0] = saved[0];
  LIB_h_.random_state[1] = saved[1];
}

TEST(DoChecks, LoopsThatRunReturnZero) {
  EXPECT_EQ(DOCKJ_h(v(1), v(1), v(1)), 0);
  // The span of 200 does not fit in 8 bits; computed at that width it would turn negative and look
  // like a loop that never runs.
  EXPECT_EQ(DOCKH_h(v<int8_t>(-100), v<int8_t>(100), v<int8_t>(1)), 0);
  EXPECT_EQ(DOCKI_h(v<int16_t>(-32768), v<int16_t>(32767), v<int16_t>(1)), 0);
  EXPECT_EQ(DOCKJ_h(v(INT32_MIN), v(INT32_MAX), v(1)), 0);
  EXPECT_EQ(DOCKJ_h(v(INT32_MAX), v(INT32_MIN), v(INT32_MIN)), 0);
  // An end half a step before the start passes, but the real_never_runs case at -1.5 is reported,
  // so the check is not a plain comparison of the two ends.
  EXPECT_EQ(DOCKR_h(v(0.0f), v(-0.5f), v(1.0f)), 0.0f);
  EXPECT_EQ(DOCKD_h(v(1.0), v(2.0), v(0.5)), 0.0);
}

struct FatalCall {
  const char* name;
  std::function<void()> call;
  std::string message;
};

class FunctionErrors : public ::testing::TestWithParam<FatalCall> {};

TEST_P(FunctionErrors, ReportAndExitOne) {
  const FatalCall& c = GetParam();
  testing_support::ChildResult r = testing_support::run_in_child(c.call);
  EXPECT_EQ(r.err, "Error: " + c.message + "\n");
  EXPECT_TRUE(r.exited(1));
}

// Several cases sit just past a limit: DEXP refuses 709.6 but accepts 709.4 below, and DSINH
// refuses -709.0 although it accepts 709.0. In byte_never_runs the difference -255 would wrap to 1
// in 8 bits and hide the error. The names become part of the test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    All, FunctionErrors,
    ::testing::Values(FatalCall{"amod_zero", [] { AMOD_h(v(5.0f), v(0.0f)); }, "Second argument to MOD is zero"},
                      FatalCall{"zero_increment", [] { DOCKJ_h(v(1), v(10), v(0)); }, "DO-loop has zero increment"},
                      FatalCall{"real_zero_increment", [] { DOCKD_h(v(1.0), v(10.0), v(0.0)); },
                                "DO-loop has zero increment"},
                      FatalCall{"never_runs", [] { DOCKJ_h(v(10), v(1), v(1)); },
                                "DO-loop will never be executed (-docheck)"},
                      FatalCall{"byte_never_runs", [] { DOCKH_h(v<int8_t>(127), v<int8_t>(-128), v<int8_t>(127)); },
                                "DO-loop will never be executed (-docheck)"},
                      FatalCall{"real_never_runs", [] { DOCKR_h(v(0.0f), v(-1.5f), v(1.0f)); },
                                "DO-loop will never be executed (-docheck)"},
                      FatalCall{"dexp", [] { DEXP_h(v(709.6)); }, "Argument to EXP out-of-range"},
                      FatalCall{"dsinh", [] { DSINH_h(v(-709.0)); }, "Argument to SINH/COSH out of range"},
                      FatalCall{"datan2", [] { DATN2_h(v(0.0), v(0.0)); }, "Both arguments to ATAN2/DATAN2 zero"},
                      FatalCall{"dasin", [] { DASIN_h(v(-1.5)); }, "Argument to ASIN/ACOS out-of-range"},
                      FatalCall{"alog1", [] { ALOG1_h(v(-0.0f)); }, "Negative or zero argument to logarithm routine"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ElementaryWrappers, RoundedToTheResultType) {
  EXPECT_DOUBLE_EQ(DEXP_h(v(709.4)), std::exp(709.4));
  // Underflow gives a plain zero without a report, unlike an argument that is too large.
  EXPECT_EQ(DEXP_h(v(-1000.0)), 0.0);
  EXPECT_EQ(DCOSH_h(v(709.7)), 8.2749201384013222E+307);
  EXPECT_EQ(DCOSH_h(v(-709.0)), std::cosh(709.0));
  EXPECT_EQ(DSINH_h(v(709.0)), std::sinh(709.0));
  EXPECT_EQ(DTANH_h(v(-800.0)), -1.0);
  // Computed in long double and rounded once to float, as the expected value is.
  EXPECT_EQ(EXP_h(v(1.0f)), static_cast<float>(std::exp(1.0L)));
  EXPECT_EQ(SQRT_h(v(2.0f)), std::sqrt(2.0f));
  EXPECT_TRUE(std::isnan(DSQRT_h(v(-1.0))));
  EXPECT_EQ(DSIN_h(v(1e22)), -0.8522008497671888);
  EXPECT_EQ(DATN2_h(v(1.0), v(0.0)), M_PI / 2);
  EXPECT_EQ(ATAN2_h(v(0.0f), v(-1.0f)), static_cast<float>(M_PI));
  // Squaring 3e300 in double would overflow, although the result 5e300 is representable.
  EXPECT_EQ(CDABS_h(std::array<double, 2>{3e300, 4e300}.data()), 5e300);
  EXPECT_EQ(ALOG2_h(v(8.0f)), 3.0f);
  EXPECT_EQ(DLOG2_h(v(0.125)), -3.0);
}

}  // namespace
