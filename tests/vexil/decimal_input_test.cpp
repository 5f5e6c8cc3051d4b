// Real input gives the correctly rounded value of the decimal number in the
// text, through formats, list-directed and NAMELIST READ, into REAL, DOUBLE
// PRECISION and COMPLEX items; what ES output writes reads back unchanged.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/internal_io.h"
#include "vexil/list_io.h"
#include "vexil/namelist.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

namespace {

// Reads decimal text through the runtime and compares the results, mostly as bit patterns, since a
// plain comparison would take -0.0 for 0.0. read_text runs one internal READ from start to end,
// and read_one uses it to fetch a single value through the item routine that fits the type and the
// kind of READ. The NAMELIST test goes through a file on a connected unit instead. round_trip
// first writes random values through an internal WRITE and then reads the text back with read_one.
uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }
uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }

// READ (TEXT, FORMAT) ITEMS, FORMAT null for list-directed: READ_ITEMS
// calls the item routines; the statement's first nonzero code is returned.
template <typename ReadItems>
int32_t read_text(const std::string& text, const char* format, ReadItems read_items) {
  int32_t rc = f90_ireads(text.data(), static_cast<int32_t>(text.size()), format,
                          format ? static_cast<int32_t>(std::strlen(format)) : 0, nullptr, -1);
  // Item routines run only if the statement started without a code.
  if (rc == 0) rc = read_items();
  // The end call is made whatever happened before, so a failed item does not leave the statement
  // open for the next read.
  int32_t end = f90_endiread();
  return rc ? rc : end;
}

template <typename T>
T read_one(const std::string& text, const char* format) {
  // None of the fixed cases expects -1, so an item routine that returned 0 without storing
  // anything would fail the comparison.
  T v = -1;
  int32_t rc = read_text(text, format, [&] {
    // The type decides between the DOUBLE PRECISION and REAL routines, and a null format picks the
    // list-directed one of the pair.
    if constexpr (sizeof(T) == 8)
      return format ? read_d(&v) : lread_d(&v);
    else
      return format ? read_r(&v) : lread_r(&v);
  });
  // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
  // return one.
  EXPECT_EQ(rc, 0) << text;
  return v;
}

// The expected value is held as bits, so infinities, signed zeros and a difference in the last
// place can all be told apart.
struct DoubleCase {
  const char* text;
  const char* format;
  uint64_t expected;
};

// The field's blank rule, implied point and scale factor apply to the digits
// exactly; the value is rounded once.
TEST(DecimalInput, FormattedDoubleFields) {
  // 10^9999 times 10^-9999 is exactly 1, though neither factor fits a double, so digits and
  // exponent must be combined before converting.
  const std::string ten_thousand_digits = "1" + std::string(9999, '0') + "E-9999";
  // This is 1 + 2^-53, halfway between 1 and the next double, followed by 9000 zeros that must not
  // disturb the tie.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125" + std::string(9000, '0');
  const std::string f10000 = "(F" + std::to_string(ten_thousand_digits.size()) + ".0)";
  // One column wider than half, to make room for the extra digit appended in the last check.
  const std::string f9056 = "(F" + std::to_string(half.size() + 1) + ".0)";
  // With BZ, "1 2 3" reads as 10203 and four implied decimals give 1.0203; with BN the blanks drop
  // out, leaving 123 and 0.0123. 2P divides a field without an exponent by 100, so 1.5 gives
  // 0.015, but leaves 1.5E3 at 1500. BZ also applies inside the exponent: "E1 " becomes E10.
  // Exponents too long for an integer must still end in infinity, zero or, with leading zeros,
  // their true value.
  const DoubleCase cases[] = {
      {"1.235", "(F12.3)", bits(1.235)},
      {"1.0E-300", "(F12.3)", 0x01A56E1FC2F8F359},
      {"  1.0D-300", "(E10.3)", 0x01A56E1FC2F8F359},
      {"25442348798867.E9", "(ES17.3)", 0x44958CEE1264E9D7},
      {"    123456", "(F10.2)", bits(1234.56)},
      {"12345678901234567890", "(F20.10)", bits(1234567890.1234567890)},
      {"    1.5", "(2P,F7.1)", bits(0.015)},
      {"   1.5E3", "(2P,F8.1)", bits(1500.0)},
      {"  12345", "(-3P,F7.0)", bits(12345000.0)},
      {"0.1", "(-1P,G3.1)", bits(1.0)},
      {"1 2 3", "(BZ,F5.4)", bits(1.0203)},
      {"1 2 3", "(BN,F5.4)", bits(0.0123)},
      {"3.3E1 ", "(BZ,EN6.0)", bits(3.3e10)},
      {"1E400", "(F5.0)", 0x7FF0000000000000},
      {"-1E400", "(F6.0)", 0xFFF0000000000000},
      {"1E-400", "(F6.0)", 0},
      {"-1E-400", "(F7.0)", 0x8000000000000000},
      {"2.4703282292062328E-324", "(F23.0)", 1},
      {"1E99999999999999999999", "(F22.0)", 0x7FF0000000000000},
      {"1E0000000000000000000000001", "(F27.0)", bits(10.0)},
      {ten_thousand_digits.c_str(), f10000.c_str(), bits(1.0)},
      {half.c_str(), f9056.c_str(), 0x3FF0000000000000},  // ties to even
  };
  for (const DoubleCase& c : cases)
    EXPECT_EQ(bits(read_one<double>(c.text, c.format)), c.expected) << c.text << " " << c.format;
  // One more digit beyond the halfway point rounds up.
  EXPECT_EQ(bits(read_one<double>(half + "1", f9056.c_str())), 0x3FF0000000000001u);
}

// REAL items are rounded once from the decimal value, never through a
// double: 1 + 2^-24 is halfway between two REAL values.
TEST(DecimalInput, RealItemsRoundOnce) {
  // Exceeds the tie by 10^-30, far less than a double can hold. Going through a double would lose
  // that digit, and the tie would then round to even, giving 0x3F800000 instead of 0x3F800001.
  const char* above = "1.000000059604644775390625000001";
  const char* tie = "1.000000059604644775390625";
  EXPECT_EQ(bits(read_one<float>(above, "(F40.0)")), 0x3F800001u);
  EXPECT_EQ(bits(read_one<float>(tie, "(F40.0)")), 0x3F800000u);
  EXPECT_EQ(bits(read_one<float>(above, nullptr)), 0x3F800001u);
  EXPECT_EQ(bits(read_one<float>(tie, nullptr)), 0x3F800000u);
  // 16777217 is halfway between the REAL values 16777216 and 16777218; the trailing 1 tips it to
  // the larger magnitude.
  EXPECT_EQ(bits(read_one<float>("-16777217.0000000000001", nullptr)), bits(-16777218.0f));
  EXPECT_EQ(bits(read_one<float>("1E39", "(F5.0)")), 0x7F800000u);
  EXPECT_EQ(bits(read_one<float>("1.4E-45", "(F8.0)")), 1u);

  float c[2] = {};
  // The text above is 32 characters long, so the first 33-column field takes it and the blank, and
  // the second takes the minus sign and the other 32.
  ASSERT_EQ(read_text(std::string(above) + " -" + above, "(2F33.0)", [&] { return read_c(c); }), 0);
  EXPECT_EQ(bits(c[0]), 0x3F800001u);
  EXPECT_EQ(bits(c[1]), 0xBF800001u);
  ASSERT_EQ(read_text(std::string("(") + above + ", 7)", nullptr, [&] { return lread_c(c); }), 0);
  EXPECT_EQ(bits(c[0]), 0x3F800001u);
  EXPECT_EQ(c[1], 7.0f);
  double dc[2] = {};
  ASSERT_EQ(read_text("(1.0E-300,-1.235)", nullptr, [&] { return lread_dc(dc); }), 0);
  EXPECT_EQ(bits(dc[0]), 0x01A56E1FC2F8F359u);
  EXPECT_EQ(dc[1], -1.235);
}

TEST(DecimalInput, ListDirectedDoubles) {
  EXPECT_EQ(bits(read_one<double>("1.0E-300", nullptr)), 0x01A56E1FC2F8F359u);
  EXPECT_EQ(read_one<double>("1.235", nullptr), 1.235);
  EXPECT_EQ(read_one<double>("-12345678901234567890123", nullptr), -12345678901234567890123.0);
  EXPECT_EQ(read_one<double>("1D99999999999999999999", nullptr), std::numeric_limits<double>::infinity());
  // The value underflows to zero but keeps its sign.
  EXPECT_EQ(bits(read_one<double>("-.1E-99999999999999999999", nullptr)), 0x8000000000000000u);
  // A repeated value is rounded for each item's own precision.
  double d = 0;
  float r = 0;
  // The single | calls both routines even if one returns a code. C++ does not fix which operand
  // runs first, but both items take the same repeated 0.1, so the order does not matter.
  ASSERT_EQ(read_text("2*0.1", nullptr, [&] { return lread_d(&d) | lread_r(&r); }), 0);
  EXPECT_EQ(d, 0.1);
  EXPECT_EQ(r, 0.1f);
}

TEST(DecimalInput, Namelist) {
  f90_init1(0, nullptr);
  testing_support::TempDir dir;
  const std::string path = dir.file("values.nml");
  testing_support::write_file(path,
                              "&NL R=1.000000059604644775390625000001, D=1.0E-300,\n"
                              " C=(1.000000059604644775390625000001,-1.4E-45) /\n");
  float r = 0, c[2] = {};
  double d = 0;
  namelist_object objs[3] = {{"R", &r, nullptr, NML_REAL, 0, nullptr},
                             {"D", &d, nullptr, NML_DOUBLE, 0, nullptr},
                             {"C", c, nullptr, NML_COMPLEX, 0, nullptr}};
  // The group holds pointers to the objects, and the objects hold addresses of the variables, so
  // all of them must stay alive until f90_readn returns.
  const namelist_object* list[3] = {&objs[0], &objs[1], &objs[2]};
  namelist_group nl{"NL", list, 3};
  testing_support::Open o;
  o.unit = 22;
  o.file = path.c_str();
  ASSERT_EQ(o(), 0);
  EXPECT_EQ(f90_readn(22, &nl, -1), 0);
  // The unit is closed before dir goes out of scope.
  testing_support::close_unit(22);
  EXPECT_EQ(bits(r), 0x3F800001u);
  EXPECT_EQ(bits(d), 0x01A56E1FC2F8F359u);
  EXPECT_EQ(bits(c[0]), 0x3F800001u);
  EXPECT_EQ(bits(c[1]), 0x80000001u);
}

// Random finite values written with enough significant digits to identify
// them read back exactly, formatted and, when the exponent has its letter,
// list-directed.
template <typename T, typename Bits, typename Write>
void round_trip(const char* format, int32_t width, bool list_directed, Write write) {
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937_64 rng(22);
  int32_t changed = 0;
  for (int i = 0; i < 3000; ++i) {
    // Drawing bit patterns rather than numbers spreads the values over the whole exponent range,
    // subnormals included. For REAL the low 32 bits are kept.
    Bits b = static_cast<Bits>(rng());
    T x;
    std::memcpy(&x, &b, sizeof x);
    if (!std::isfinite(x)) continue;
    // Any column the WRITE fails to fill stays a question mark and spoils the read.
    std::string text(width, '?');
    ASSERT_EQ(f90_iwrites(text.data(), width, format, static_cast<int32_t>(std::strlen(format)), 1), 0);
    ASSERT_EQ(write(x), 0);
    ASSERT_EQ(f90_endiwrite(), 0);
    if (bits(read_one<T>(text, format)) != bits(x) ||
        (list_directed && bits(read_one<T>(text, nullptr)) != bits(x))) {
      // Counts each mismatch but prints the text of the first four only.
      if (++changed < 5) ADD_FAILURE() << text;
    }
  }
  EXPECT_EQ(changed, 0);
}

TEST(DecimalInput, EsOutputReadsBackExactly) {
  // ES24.16 gives 17 significant digits, enough to identify a double, but a three-digit exponent
  // loses its letter there, so the list-directed read is left out. E3 keeps the letter. A REAL
  // needs 9 digits, and its exponents never exceed two digits, so ES15.8 can be read both ways.
  round_trip<double, uint64_t>("(ES24.16)", 24, false, [](double x) { return write_d(x); });
  round_trip<double, uint64_t>("(ES25.16E3)", 25, true, [](double x) { return write_d(x); });
  round_trip<float, uint32_t>("(ES15.8)", 15, true, [](float x) { return write_r(x); });
}

}  // namespace
