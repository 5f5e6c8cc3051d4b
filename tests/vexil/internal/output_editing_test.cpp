// Output fields of every data edit descriptor, and the digits of real values
// against a correctly rounded reference.
#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "tests/support/child.h"
#include "tests/vexil/internal/formatted_run.h"
#include "vexil/list_output.h"

using namespace testing_support;

namespace {

// Checks formatted output fields character by character, first from tables of format, value and
// expected field, then against digits produced by the C and C++ libraries. The tables go through
// formatted(), which returns the text and the code of a one-item statement. Tests of unhandled
// errors and of unmasked floating-point exceptions run in a child process, since a failure there
// ends the process. The last tests check that editing special values leaves the caller's
// floating-point modes as they were.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct FieldCase {
  std::string format;
  Item item;
  std::string field;
};

class Field : public ::testing::TestWithParam<FieldCase> {};

// A field of asterisks is expected with code 0: a value too wide for its field is not an error of
// the statement.
TEST_P(Field, IsLaidOutExactly) {
  const FieldCase& c = GetParam();
  Outcome got = formatted(c.format, {c.item});
  EXPECT_EQ(got.code, 0) << c.format;
  EXPECT_EQ(got.text, c.field) << c.format;
}

Item I1(int8_t v) { return [v] { return write_i1(v); }; }
Item I2(int16_t v) { return [v] { return write_i2(v); }; }
Item L1(int8_t v) { return [v] { return write_l1(v); }; }
Item C(float re, float im) { return [=] { return write_c(re, im); }; }
Item DC(double re, double im) { return [=] { return write_dc(re, im); }; }

// The zero before the point is optional: 0.25 is "0.250" in F5.3 and ".250" in F4.3. With no digit
// after the point it has to stay, so 0.3 is "0." in F2.0 and an asterisk in F1.0. A negative value
// that rounds to zero loses its sign. Under 2P the F field shows 100 times the value, 150.000 for
// 1.5.
INSTANTIATE_TEST_SUITE_P(
    Fixed, Field,
    ::testing::Values(
        FieldCase{"(F8.3)", D(1.5), "   1.500"}, FieldCase{"(F8.3)", D(-0.0004), "   0.000"},
        FieldCase{"(F8.3)", D(-0.0), "   0.000"}, FieldCase{"(F4.3)", D(0.25), ".250"},
        FieldCase{"(F5.3)", D(0.25), "0.250"}, FieldCase{"(F6.2)", D(123.456), "123.46"},
        FieldCase{"(2P,F8.3)", D(1.5), " 150.000"}, FieldCase{"(-1P,F8.3)", D(1.5), "   0.150"},
        FieldCase{"(F2.0)", D(0.3), "0."}, FieldCase{"(F1.0)", D(0.3), "*"},
        FieldCase{"(F6.2)", D(-1.5), " -1.50"}, FieldCase{"(SP,F6.2)", D(1.5), " +1.50"},
        FieldCase{"(F5.2)", D(-0.5), "-0.50"}, FieldCase{"(F4.2)", D(-0.5), "-.50"},
        FieldCase{"(F6.1)", D(1e300), "******"}, FieldCase{"(F10.2000000000)", D(1.0), "**********"},
        FieldCase{"(F6.1)", R(0.1f), "   0.1"}, FieldCase{"(F12.10)", R(0.1f), "0.1000000015"},
        FieldCase{"(F10.3)", D(kInf), "  Infinity"}, FieldCase{"(F10.3)", D(-kInf), " -Infinity"},
        FieldCase{"(F5.1)", D(-kInf), " -Inf"}, FieldCase{"(F2.1)", D(kInf), "**"},
        FieldCase{"(F10.3)", D(kNaN), "       NaN"}, FieldCase{"(F10.3)", D(-kNaN), "       NaN"},
        FieldCase{"(F8.3)", D(4.9e-324), "   0.000"}));

// With d=4 a positive scale factor k puts k digits before the point and leaves 4-k+1 after it: 2P
// gives 12.346E+03 and 5P gives 12346.E+00. A three-digit exponent takes the place of the E, so
// 1.234e99 is 0.1234+100. Rounding can raise the exponent, as when EN turns 999.9999 into
// 1.000E+03.
INSTANTIATE_TEST_SUITE_P(
    Exponent, Field,
    ::testing::Values(
        FieldCase{"(E12.5)", D(1.5), " 0.15000E+01"}, FieldCase{"(E10.5)", D(1.5), ".15000E+01"},
        FieldCase{"(E10.4)", D(1.234e99), "0.1234+100"}, FieldCase{"(E10.4E1)", D(1.5), " 0.1500E+1"},
        FieldCase{"(E10.4E1)", D(1.5e15), "**********"}, FieldCase{"(E12.4E4)", D(1.5), "0.1500E+0001"},
        FieldCase{"(1P,E12.4)", D(12345.678), "  1.2346E+04"},
        FieldCase{"(2P,E12.4)", D(12345.678), "  12.346E+03"},
        FieldCase{"(-1P,E12.4)", D(12345.678), "  0.0123E+06"},
        FieldCase{"(5P,E12.4)", D(12345.678), "  12346.E+00"},
        FieldCase{"(1P,E52.45)", D(1.5), " 1.5" + std::string(44, '0') + "E+00"},
        FieldCase{"(-3P,E12.4)", D(12345.678), "  0.0001E+08"},
        FieldCase{"(D12.3)", D(12345.678), "   0.123D+05"}, FieldCase{"(SP,E12.4)", D(1.5), " +0.1500E+01"},
        FieldCase{"(E10.2)", D(-0.0001), " -0.10E-03"}, FieldCase{"(E10.2)", D(-0.0), "  0.00E+00"},
        FieldCase{"(E10.4)", D(1.0e-100), "0.1000E-99"}, FieldCase{"(E10.4)", D(1.0e-101), "0.1000-100"},
        FieldCase{"(E11.4)", D(9.99996), " 0.1000E+02"}, FieldCase{"(E11.4)", D(4.9e-324), " 0.4941-323"},
        FieldCase{"(ES12.4)", D(1.5), "  1.5000E+00"}, FieldCase{"(ES10.3)", D(-999.96), "-1.000E+03"},
        FieldCase{"(ES10.3,F5.1)", D(1.5), " 1.500E+00"},
        FieldCase{"(E12.4)", D(kInf), "    Infinity"}, FieldCase{"(E12.4)", D(-kInf), "   -Infinity"},
        FieldCase{"(E12.4)", D(kNaN), "         NaN"}, FieldCase{"(E8.4)", D(kInf), "********"},
        FieldCase{"(E12.2000000000)", D(1.0), "************"},
        FieldCase{"(EN12.3)", D(12345.678), "  12.346E+03"}, FieldCase{"(EN12.3)", D(0.000123), " 123.000E-06"},
        FieldCase{"(EN12.3)", D(999.9999), "   1.000E+03"}, FieldCase{"(EN12.3)", D(0.0), "   0.000E+00"},
        FieldCase{"(EN12.3)", D(-9.9999), " -10.000E+00"}, FieldCase{"(EN12.3)", D(99.99999), " 100.000E+00"},
        FieldCase{"(EN8.0)", D(2.5), "  3.E+00"}, FieldCase{"(EN12.3E2)", D(1e102), "************"},
        FieldCase{"(EN14.3E3)", D(1e102), "    1.000E+102"}, FieldCase{"(EN14.3E3)", D(1e104), "  100.000E+102"}, FieldCase{"(EN10.3)", D(kInf), "  Infinity"},
        FieldCase{"(EN12.2000000000)", D(1.5), "************"}));

// The choice between the two forms depends on the rounded value: 0.09996 becomes 0.100 and is
// fixed, followed by four blanks where the exponent would stand, while 0.09995 stays 0.999E-01.
// With E3 there are five blanks. The scale factor 2P leaves the fixed form of 1.5 unchanged.
INSTANTIATE_TEST_SUITE_P(
    General, Field,
    ::testing::Values(
        FieldCase{"(G10.3)", D(0.0), "  0.00    "}, FieldCase{"(G10.3)", D(0.05), " 0.500E-01"},
        FieldCase{"(G10.3)", D(0.09995), " 0.999E-01"}, FieldCase{"(G10.3)", D(0.09996), " 0.100    "},
        FieldCase{"(G10.3)", D(1.5), "  1.50    "}, FieldCase{"(G10.3)", D(999.4), "  999.    "},
        FieldCase{"(G10.3)", D(999.5), " 1000.    "}, FieldCase{"(G10.3)", D(999.6), " 0.100E+04"},
        FieldCase{"(G10.3)", D(1000.0), " 0.100E+04"}, FieldCase{"(2P,G10.3)", D(1.5), "  1.50    "},
        FieldCase{"(G12.3E3)", D(1.5), "   1.50     "}, FieldCase{"(G10.3)", D(kInf), "  Infinity"},
        FieldCase{"(G3.1)", D(1.0), "***"}, FieldCase{"(G4.1)", D(1.0), "****"},
        FieldCase{"(G10.0)", D(0.0), "    0.    "}, FieldCase{"(G10.0)", D(0.3), "    0.    "},
        FieldCase{"(G10.3)", I(42), "        42"}, FieldCase{"(G5.1)", L(1), "    T"},
        FieldCase{"(G5.1)", A("ab"), "   ab"}));

// B, O and Z show the bits of the item's own size: -1 is FF from one byte and eight Fs from four.
// With .0 a zero is all blanks, and SP puts no plus before zero. More minimum digits than the
// width, as in B5.8, fill the field with asterisks. A negative character length is written as an
// empty string.
INSTANTIATE_TEST_SUITE_P(
    Integer, Field,
    ::testing::Values(
        FieldCase{"(I5)", I(42), "   42"}, FieldCase{"(I5.3)", I(-42), " -042"},
        FieldCase{"(I3.0)", I(0), "   "}, FieldCase{"(SP,I3)", I(0), "  0"}, FieldCase{"(SP,I3)", I(7), " +7"},
        FieldCase{"(I5)", I(123456), "*****"}, FieldCase{"(I11)", I(INT32_MIN), "-2147483648"},
        FieldCase{"(I10)", I(INT32_MIN), "**********"}, FieldCase{"(I5.2147483647)", I(1), "*****"},
        FieldCase{"(I12.11)", I(-5), "-00000000005"}, FieldCase{"(B5.8)", I(5), "*****"},
        FieldCase{"(B8)", I(5), "     101"}, FieldCase{"(O4.3)", I(8), " 010"}, FieldCase{"(Z4)", I(255), "  FF"},
        FieldCase{"(Z8)", I(-1), "FFFFFFFF"}, FieldCase{"(Z3)", I(0), "  0"}, FieldCase{"(Z3.0)", I(0), "   "},
        FieldCase{"(O11)", I(-1), "37777777777"}, FieldCase{"(Z2)", I1(-1), "FF"}, FieldCase{"(I3)", I1(-1), " -1"},
        FieldCase{"(Z5)", I2(-2), " FFFE"}, FieldCase{"(I6)", I2(-32768), "-32768"},
        FieldCase{"(L3)", L(1), "  T"}, FieldCase{"(L1)", L(0), "F"}, FieldCase{"(L2)", L1(-1), " T"},
        FieldCase{"(A10)", A("AB"), "        AB"}, FieldCase{"(A1)", A("AB"), "A"}, FieldCase{"(A)", A("AB"), "AB"},
        FieldCase{"(A3)", [] { return write_ch("xyz", -4); }, "   "},
        FieldCase{"(2F6.2)", C(1.5f, -2.5f), "  1.50 -2.50"}, FieldCase{"(F5.1,1X,E9.2)", DC(1.5, 3.0), "  1.5  0.30E+01"}));

struct CodeCase {
  std::string format;
  Item item;
  int32_t code;
};

class FieldError : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FieldError, ReportsItsCode) {
  EXPECT_EQ(formatted(GetParam().format, {GetParam().item}, 40).code, GetParam().code) << GetParam().format;
}

// For d=3 the scale factors 5 and -3 are just out of range and give 102. In -1000P with d=1001 the
// factor is in range, but 1.0 then needs exponent 1001, four digits, which gives 103. The huge
// widths must be reported as 100 in a record of 40 characters.
INSTANTIATE_TEST_SUITE_P(
    Codes, FieldError,
    ::testing::Values(CodeCase{"(I5)", D(1.0), 134}, CodeCase{"(A)", R(1.0f), 134}, CodeCase{"(F5.1)", I(1), 135},
                      CodeCase{"(L5)", I(1), 135}, CodeCase{"(I5)", L(1), 136}, CodeCase{"(I5)", A("x"), 145},
                      CodeCase{"(5P,E12.3)", D(1.0), 102}, CodeCase{"(-3P,E12.3)", D(1.0), 102},
                      CodeCase{"(-1000P,E2000.1001)", D(1.0), 103}, CodeCase{"(EN12.3)", D(1e102), 103},
                      CodeCase{"(-1000P,D2000.1001)", D(1.0), 103}, CodeCase{"(F2000000000.2)", D(1.0), 100},
                      CodeCase{"(A50)", A("ab"), 100}, CodeCase{"(I2000000000.1999999999)", I(1), 100}));

TEST(FieldError, ScaleFactorReportNamesKAndD) {
  auto r = run_in_child([] {
    // With handled set to false the error is not returned but reported, and it ends the process,
    // hence the child. The message goes to its standard error.
    MemoryRecords m(80, false);
    // The length is passed explicitly: 10 characters here and 19 for the second format, not
    // counting the terminating NUL.
    establish_format("(5P,E12.3)", 10, vexil::kOutput);
    write_d(1.0);
  });
  EXPECT_EQ(r.err, "Error: Scale factor 5 out of range for d=3\n\nProgram terminated by fatal I/O error\n\n");
  auto s = run_in_child([] {
    MemoryRecords m(80, false);
    establish_format("(-1000P,D2000.1001)", 19, vexil::kOutput);
    write_d(1.0);
  });
  EXPECT_EQ(s.err, "Error: Exponent too large for Dw.d format\n\nProgram terminated by fatal I/O error\n\n");
}

// The extreme factors for d=3 are 4 and -2. At 4P no decimals are left and 1.5 is 1500.E-03; at
// -2P it is 0.0015E+03, which three decimals round to 0.002.
TEST(FieldError, AcceptedScaleBounds) {
  EXPECT_EQ(formatted("(4P,E12.3)", {D(1.5)}).text, "   1500.E-03");
  EXPECT_EQ(formatted("(-2P,E12.3)", {D(1.5)}).text, "   0.002E+03");
}

// Digits beyond 344 decimals (F) and 41 significant digits (E) are zeros.
TEST(Field, LongFractionsEndInZeros) {
  char ref[800];
  auto r = std::to_chars(ref, ref + sizeof ref, 0.1, std::chars_format::fixed, 344);
  // "0." and 344 decimals with six zeros behind them make 352 characters, so the field of 360
  // begins with 8 blanks.
  std::string fixed = std::string(ref, r.ptr) + std::string(6, '0');
  EXPECT_EQ(formatted("(F360.350)", {D(0.1)}, 400).text, std::string(360 - fixed.size(), ' ') + fixed);
  r = std::to_chars(ref, ref + sizeof ref, 1.0 / 3, std::chars_format::scientific, 40);
  // Precision 40 gives one digit, the point and 40 more digits. Skipping the point at index 1
  // leaves the 41 significant digits, which stand after "0." in the E field; four zeros fill up
  // the 45 decimals.
  std::string digits = std::string(ref, ref + 1) + std::string(ref + 2, ref + 42);
  EXPECT_EQ(formatted("(E60.45)", {D(1.0 / 3)}).text, std::string(9, ' ') + "0." + digits + "0000E+00");
}

// F and E digits are those of a correctly rounded conversion.
TEST(Field, DigitsMatchACorrectlyRoundedReference) {
  std::mt19937_64 gen(12345);
  std::uniform_int_distribution<uint64_t> bits;
  std::uniform_int_distribution<int> scale(-80, 80);
  const double ties[] = {0.125, 2.5, 0.5, 1.5, 0.375, 1e-5, 9.5, 99.5, 0.0625, 1e15 + 0.5};
  for (int n = 0; n < 6000; ++n) {
    uint64_t b = bits(gen);
    double x;
    std::memcpy(&x, &b, sizeof x);
    // Whole bit patterns, values of ordinary size, and exact ties.
    if (n % 3 == 1) x = std::ldexp(static_cast<double>(b >> 11), scale(gen) - 53);
    // The same ten ties come round again and again with different digit counts, and the lowest
    // random bit picks the sign.
    if (n % 3 == 2) x = ties[n / 3 % 10] * (b & 1 ? -1 : 1);
    // Whole random bit patterns include infinities and NaNs, which have no digits to compare.
    if (!std::isfinite(x)) continue;
    int d = static_cast<int>(b % 25);
    char ref[1200];
    // The # flag keeps the decimal point when d is 0, as the edit descriptors do. The absolute
    // value is used because the comparison concerns digits and not signs.
    std::snprintf(ref, sizeof ref, "%#.*E", d, std::fabs(x));
    // ES with d digits after the point has the reference's mantissa.
    std::string f = "(ES60." + std::to_string(d) + "E4)";
    std::string got = formatted(f, {D(x)}).text;
    std::string mantissa(ref, std::strchr(ref, 'E'));
    // The exponents are written with different widths, so the mantissa alone is compared. The E
    // appended to it makes sure that no further digit follows in the field.
    EXPECT_NE(got.find(mantissa + "E"), std::string::npos) << got << " vs " << ref;
    // Below this bound the integer part has at most 16 digits, and with up to 24 decimals, point
    // and sign the field needs 42 of its 60 positions.
    if (std::fabs(x) < 1e15) {
      std::snprintf(ref, sizeof ref, "%#.*f", d, std::fabs(x));
      std::string fixed = formatted("(F60." + std::to_string(d) + ")", {D(x)}).text;
      // Comparing the right-hand end of the field passes over the leading blanks and a minus sign.
      EXPECT_EQ(fixed.substr(fixed.size() - std::strlen(ref)), ref);
    }
  }
}

}  // namespace

namespace {

uint16_t x87_control_word() {
  uint16_t cw;
  // The fn form stores the control word without first checking for pending x87 exceptions, so
  // reading it cannot itself trap.
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

// Editing specials and subnormals neither traps nor changes the caller's
// floating-point modes.
TEST(Field, SpecialValuesLeaveTheFloatingPointModes) {
  uint16_t cw = x87_control_word();
  uint32_t mxcsr = __builtin_ia32_stmxcsr() & ~0x3fu;  // modes, not sticky flags
  // 1.7e308 does not fit in F10.3, but a field of asterisks still counts as code 0, so the
  // expectation holds for the values that overflow their field too.
  for (const char* f : {"(F10.3)", "(E12.4)", "(EN14.3E3)", "(G10.3)", "(D10.2)", "(4P,F10.2)", "(-3P,E12.4)"})
    for (double x : {kInf, -kInf, kNaN, 4.9e-324, -2.2e-308, 1.7e308})
      EXPECT_EQ(formatted(f, {D(x)}).code, 0) << f << " " << x;
  EXPECT_EQ(x87_control_word(), cw);
  EXPECT_EQ(__builtin_ia32_stmxcsr() & ~0x3fu, mxcsr);
}

}  // namespace

namespace {

// With invalid operation, overflow and division by zero unmasked (as a
// program that traps them runs), special values and huge scale factors are
// still edited, and the modes are the caller's afterwards.
TEST(Field, SpecialValuesDoNotTrapWhenExceptionsAreUnmasked) {
  // In a child the unmasked exceptions do not affect the other tests, and a trap shows up as a
  // signal instead of an exit with status 0.
  auto r = run_in_child([] {
    feenableexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO);
    std::string all;
    // The scale factor 350 stands for 10^350, far beyond the largest double, so computing that
    // power directly would raise overflow.
    for (const char* f : {"(F10.3)", "(E12.4)", "(EN14.3E3)", "(G10.3)", "(G12.3)", "(350P,F10.2)", "(G10.320)"})
      for (double x : {kInf, -kInf, kNaN, 4.9e-324, 1.7e308, 1.5})
        all += formatted(f, {D(x)}).text + "|";
    MemoryRecords m;
    init_loutput();
    lwrite_d(kNaN);
    lwrite_r(std::numeric_limits<float>::quiet_NaN());
    lwrite_d(1.7e308);
    // The exception mask is printed after the editing, so the parent can compare it with the one
    // that was set.
    std::printf("%d %s", fegetexcept(), m.pending().c_str());
  });
  EXPECT_TRUE(r.exited(0)) << r.signal;
  // The doubles take 25 positions and the float 16: NaN follows 22 and 13 blanks, and 1.7e308
  // fills its 25 with two blanks in front.
  EXPECT_EQ(r.out, std::to_string(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO) + " " + std::string(22, ' ') +
                       "NaN" + std::string(13, ' ') + "NaN  1.6999999999999999E+308");
}

}  // namespace
