// Formatted input fields read from a record in memory: blank modes, signs,
// exponents, scale factors, padding and the field errors.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "tests/vexil/internal/memory_records.h"
#include "vexil/edit/editor_inputs.h"
#include "vexil/edit/input_editing.h"
#include "vexil/io/io_state.h"

using vexil::io_state;
namespace in = vexil::input;

namespace {

// Shared by the whole file and refilled by start(), which has to run before each statement whose
// fields a test reads.
testing_support::MemoryInput memory;

// Sets up a READ of TEXT as one record; every condition returns its code.
// How the record hands its fields over: copied, in place through the take
// sink, or shown to the readers as well, as a file's record is.
enum class Access { kCopied, kInPlace, kView };
// The order matches the enumerators, whose values index the outcomes in InPlaceFields. Another way
// of access needs a larger array and loop bound there.
constexpr Access kAccesses[] = {Access::kCopied, Access::kInPlace, Access::kView};

void start(const std::string& text, bool bz = false, int32_t scale = 0, bool pad = true,
           Access access = Access::kCopied) {
  // Resetting the whole state drops the position, count and non-advancing flags of the test
  // before. Changes a test wants to make to io_state must therefore come after start().
  io_state = vexil::IoState{};
  io_state.err_handled = 1;
  io_state.blank = bz;
  io_state.scale = scale;
  io_state.pad = pad;
  // The take sink is installed for kInPlace and kView, and the view of the record for kView alone.
  memory.install({text}, access != Access::kCopied, access == Access::kView);
}

// The readers under the modes start() set, on its record.
namespace fields {

// Kept outside read() so that tests can look at padded after the field has been read.
in::FieldSource source;

template <typename Reader, typename... Out>
int32_t read(Reader reader, int32_t w, int32_t d, Out... out) {
  // The source and the modes are taken from io_state at the time of the call, so they reflect the
  // last start() and any flags set since.
  source = vexil::statement_source();
  return reader(vexil::EditDescriptor{0, 0, w, d}, vexil::statement_modes(), source, out...);
}

// input_F serves double and float, so its bare name could not be deduced as Reader. The lambda
// leaves the choice to the type of the output pointer.
int32_t F(int32_t w, int32_t d, double* v) { return read([](auto&&... a) { return in::input_F(a...); }, w, d, v); }
int32_t I(int32_t w, int32_t* v) { return read(in::input_I, w, 0, v); }
int32_t B(int32_t w, int32_t* v) { return read(in::input_B, w, 0, v); }
int32_t O(int32_t w, int32_t* v) { return read(in::input_O, w, 0, v); }
int32_t Z(int32_t w, int32_t* v) { return read(in::input_Z, w, 0, v); }
int32_t L(int32_t w, int32_t* v) { return read(in::input_L, w, 0, v); }
int32_t A(int32_t w, char* item, int32_t length) { return read(in::input_A, w, 0, item, length); }

}  // namespace fields

// The expected value counts only when code is 0; the error rows fill it with 0.
struct RealCase {
  std::string field;
  int32_t w, d;
  bool bz;
  int32_t scale;
  double expected;
  int32_t code;
};

// GoogleTest finds this overload through the type's namespace and names a failing case by its
// field and descriptor instead of its raw bytes.
void PrintTo(const RealCase& c, std::ostream* os) { *os << "'" << c.field << "' F" << c.w << "." << c.d; }

class RealField : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealField, ReadsTheNearestValue) {
  const RealCase& c = GetParam();
  // The same field must give the same code and value however the record hands it over.
  for (Access access : kAccesses) {
    start(c.field, c.bz, c.scale, true, access);
    double v = -1;
    EXPECT_EQ(fields::F(c.w, c.d, &v), c.code) << static_cast<int>(access);
    if (c.code == 0) {
      EXPECT_EQ(v, c.expected) << static_cast<int>(access);
    }
  }
}

const double kInf = std::numeric_limits<double>::infinity();

// Without a point, d places it: "123456" under F10.2 is 1234.56, and "1.5" keeps its own. Scale 2
// divides 1.5 by 100. With blanks as zeros "12" and two blanks is 1200, and "1.5E1" and a blank
// has exponent 10. Exponents out of range give infinity or 0 without an error. A lone "-" that
// fills its field is 138, but with blanks after it 140.
INSTANTIATE_TEST_SUITE_P(
    Fields, RealField,
    ::testing::Values(RealCase{"    123456", 10, 2, false, 0, 1234.56, 0},
                      RealCase{"   1.5E+3", 9, 2, false, 0, 1500.0, 0},
                      RealCase{"    1.5-3", 9, 2, false, 0, 0.0015, 0},
                      RealCase{"12  ", 4, 0, true, 0, 1200.0, 0},
                      RealCase{"    1.5", 7, 1, false, 2, 0.015, 0},
                      RealCase{"1.5  ", 5, 2, true, 0, 1.5, 0},
                      RealCase{"   15", 5, 2, false, 0, 0.15, 0},
                      RealCase{"     ", 5, 2, false, 0, 0.0, 0},
                      RealCase{"-1.25", 5, 0, false, 0, -1.25, 0},
                      RealCase{"1.5E 2", 6, 0, true, 0, 150.0, 0},
                      RealCase{"1.5E1 ", 6, 0, true, 0, 1.5e10, 0},
                      RealCase{"1E999999999999", 14, 0, false, 0, kInf, 0},
                      RealCase{"1E-99999999999", 14, 0, false, 0, 0.0, 0},
                      // errors
                      RealCase{"-", 1, 0, false, 0, 0, 138},
                      RealCase{"-  ", 3, 0, false, 0, 0, 140},
                      RealCase{"1.5E  ", 6, 0, false, 0, 0, 139},
                      RealCase{"   .  ", 6, 0, false, 0, 0, 140},
                      RealCase{"1.5x", 4, 0, false, 0, 0, 140},
                      RealCase{std::string("12\0 ", 4), 4, 0, false, 0, 0, 140},
                      RealCase{"INF", 3, 0, false, 0, 0, 140}));

// Here expected also matters for codes 141 to 144, where it is the value of the digits before the
// bad character.
struct IntCase {
  std::string field;
  int32_t w;
  bool bz;
  char base;
  int32_t expected;
  int32_t code;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << "'" << c.field << "' " << c.base << c.w; }

class IntegerField : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerField, Reads) {
  const IntCase& c = GetParam();
  for (Access access : kAccesses) {
    start(c.field, c.bz, 0, true, access);
    // The starting value matches no expected result, so a reader that stores nothing is noticed
    // wherever the value is checked.
    int32_t v = -7;
    int32_t code = c.base == 'I'   ? fields::I(c.w, &v)
                   : c.base == 'B' ? fields::B(c.w, &v)
                   : c.base == 'O' ? fields::O(c.w, &v)
                                   : fields::Z(c.w, &v);
    EXPECT_EQ(code, c.code) << static_cast<int>(access);
    // The bad-digit errors still store what was read: "12G4" under Z gives 144 and 0x12. For 138,
    // a sign without digits, the stored value is left unchecked.
    if (c.code == 0 || (c.code >= 141 && c.code <= 144)) {
      EXPECT_EQ(v, c.expected) << static_cast<int>(access);
    }
  }
}

// Values wrap to 32 bits without an error: 4294967297 is 2^32 + 1 and reads as 1, and nine F
// digits keep their low 32 bits, which is -1. A blank inside "1 2" is skipped or counts as zero,
// giving 12 or 102. Under Z a minus sign is a bad digit.
INSTANTIATE_TEST_SUITE_P(
    Fields, IntegerField,
    ::testing::Values(IntCase{"1 2", 3, false, 'I', 12, 0}, IntCase{"1 2", 3, true, 'I', 102, 0},
                      IntCase{"   ", 3, false, 'I', 0, 0}, IntCase{" 4294967297", 11, false, 'I', 1, 0},
                      IntCase{"-2147483648", 11, false, 'I', INT32_MIN, 0},
                      IntCase{"-  ", 3, false, 'I', 0, 138}, IntCase{"12x", 3, false, 'I', 12, 141},
                      IntCase{std::string("12\0", 3), 3, false, 'I', 12, 141},
                      IntCase{"1011", 4, false, 'B', 11, 0}, IntCase{"777", 3, false, 'O', 511, 0},
                      IntCase{"ffFF", 4, false, 'Z', 65535, 0}, IntCase{"   ", 3, false, 'Z', 0, 0},
                      IntCase{"12G4", 4, false, 'Z', 0x12, 144}, IntCase{"123G", 4, false, 'Z', 0x123, 144},
                      IntCase{"102", 3, false, 'B', 2, 142}, IntCase{"18", 2, false, 'O', 1, 143},
                      IntCase{"-1", 2, false, 'Z', 0, 144},
                      IntCase{"FFFFFFFFF", 9, false, 'Z', -1, 0}));

// A number's text as fields spell it, now and then with a blank, a stray
// character or a part missing.
std::string numeric_text(std::mt19937& rng) {
  auto chance = [&](unsigned percent) { return rng() % 100 < percent; };
  auto digits = [&](size_t most) {
    // The length runs from 0 to most, so a part may have no digits at all.
    std::string s(rng() % (most + 1), '0');
    // Zeros are drawn more often than other digits, which gives more leading and trailing zeros.
    for (char& c : s) c = static_cast<char>('0' + (chance(30) ? 0 : rng() % 10));
    return s;
  };
  std::string s(rng() % 4, ' ');
  if (chance(40)) s += chance(50) ? '-' : '+';
  // Now and then 25 digits are allowed, more than a 64-bit integer holds.
  s += digits(chance(10) ? 25 : 12);
  if (chance(70)) s += '.' + digits(chance(10) ? 25 : 17);
  if (chance(50)) {
    // Letter and sign are drawn separately, so forms such as "1.5-3" occur, and so do digits that
    // simply run on after the fraction.
    if (chance(80)) s += "EeDd"[rng() % 4];
    if (chance(60)) s += chance(50) ? '-' : '+';
    s += digits(chance(5) ? 14 : 3);
  }
  s += std::string(rng() % 4, ' ');
  static const char kStray[] = " .+-Ex:/?\x30\x39\xfa\xff";  // and the NUL that ends it
  // One character is overwritten, not inserted, so the length stays the same. The test for an
  // empty string comes first because the remainder by a size of 0 is undefined.
  if (!s.empty() && chance(15)) s[rng() % s.size()] = kStray[rng() % sizeof kStray];
  return s;
}

// The reader of a field the record hands over in place (through the take
// sink or read from the record shown), which scans the common forms in one
// pass, agrees with the reader of a copied field in code, value, position,
// count of characters transferred and padding, over fields that fit the
// record and fields that run past it, in every blank mode.
TEST(InPlaceFields, AgreeWithCopiedFields) {
  // The fixed seed gives the same fields on each run, so a reported failure can be repeated.
  std::mt19937 rng(20261226);
  for (int round = 0; round < 60000; ++round) {
    const std::string text = numeric_text(rng);
    const bool bz = rng() % 4 == 0, pad = rng() % 8 != 0;
    const int32_t scale = static_cast<int32_t>(rng() % 7) - 3;
    // In a quarter of the rounds the width is off by -2 to 2, so the field ends inside the record
    // or runs past it. For an empty text the width can be 0 or negative.
    const int32_t w = static_cast<int32_t>(text.size()) + (rng() % 4 == 0 ? static_cast<int32_t>(rng() % 5) - 2 : 0);
    // d runs from -1 to 4, and scale above from -3 to 3.
    const int32_t d = static_cast<int32_t>(rng() % 6) - 1;
    struct Outcome {
      int32_t code, pos, transferred;
      bool padded;
      uint64_t value;
      bool operator==(const Outcome&) const = default;
    } outcomes[3];
    for (Access access : kAccesses) {
      start(text, bz, scale, pad, access);
      Outcome& o = outcomes[static_cast<int>(access)];
      // The rounds take turns at double, float and integer, so every type meets all mixes of
      // modes.
      switch (round % 3) {
        case 0: {
          double v = -7;
          o.code = fields::F(w, d, &v);
          // Comparing bits tells -0.0 from 0.0, which == would not. After an error the bits also
          // show whether both readers left the item alone.
          o.value = std::bit_cast<uint64_t>(v);
          break;
        }
        case 1: {
          float v = -7;
          // The float is read directly, not narrowed from a double, so its own rounding is
          // compared.
          o.code = fields::read([](auto&&... a) { return in::input_F(a...); }, w, d, &v);
          o.value = std::bit_cast<uint32_t>(v);
          break;
        }
        default: {
          int32_t v = -7;
          o.code = fields::I(w, &v);
          o.value = static_cast<uint32_t>(v);
          break;
        }
      }
      // The position decides where the next field starts, so two readers that agree on the value
      // but not here would still differ in a longer format.
      o.pos = io_state.pos;
      o.transferred = io_state.transferred;
      o.padded = fields::source.padded;
    }
    // The copied field, outcome 0, is the reference for the other two ways.
    for (int way = 1; way < 3; ++way)
      ASSERT_TRUE(outcomes[0] == outcomes[way])
          << "'" << text << "' w=" << w << " d=" << d << " bz=" << bz << " scale=" << scale << " kind "
          << round % 3 << " way " << way << ": code " << outcomes[0].code << "/" << outcomes[way].code
          << " value " << std::hex << outcomes[0].value << "/" << outcomes[way].value;
  }
}

TEST(LogicalField, ValuesAndErrors) {
  // The first letter after an optional point decides, in either case, and the rest is ignored:
  // "TRUTH" is true. A field with no letter, blank or a lone point, gives 182; a wrong letter
  // gives 181.
  struct { const char* field; int32_t w; int32_t value; int32_t code; } cases[] = {
      {".TRUE", 5, 1, 0}, {"  F", 3, 0, 0}, {"TRUTH", 5, 1, 0}, {".t", 2, 1, 0},
      {"     ", 5, 0, 182}, {".X", 2, 0, 181}, {".", 1, 0, 182},
  };
  for (auto& c : cases) {
    start(c.field);
    int32_t v = -1;
    EXPECT_EQ(fields::L(c.w, &v), c.code) << c.field;
    if (c.code == 0) {
      EXPECT_EQ(v, c.value) << c.field;
    }
  }
}

TEST(CharacterField, WidthAgainstLength) {
  // The item has no terminating NUL, so the comparisons pass its length.
  char item[4];
  start("ABCDEFGHIJ");
  // A field wider than the item gives its rightmost characters, the last 4 of 10. A narrower one
  // is stored at the left and filled with blanks.
  ASSERT_EQ(fields::A(10, item, 4), 0);
  EXPECT_EQ(std::string(item, 4), "GHIJ");
  start("AB");
  ASSERT_EQ(fields::A(2, item, 4), 0);
  EXPECT_EQ(std::string(item, 4), "AB  ");
  start(std::string("A\0B", 3));
  ASSERT_EQ(fields::A(3, item, 3), 0);
  EXPECT_EQ(std::string(item, 3), std::string("A\0B", 3));
}

TEST(Padding, ShortRecordReadsAsBlanks) {
  int32_t v = 0;
  // Three blanks are supplied after "12". They are ignored in this mode, while in the next one the
  // two supplied blanks count as zeros and make 1200.
  start("12", false, 0, true);
  EXPECT_EQ(fields::I(5, &v), 0);
  EXPECT_EQ(v, 12);
  start("12", true, 0, true);
  EXPECT_EQ(fields::I(4, &v), 0);
  EXPECT_EQ(v, 1200);
  // Without PAD the sink reports the short record.
  start("12", false, 0, false);
  EXPECT_EQ(fields::I(5, &v), 207);
}

TEST(Padding, HugeFieldsOnAShortRecordEndAtOnce) {
  int32_t v = 0;
  double d = 0;
  char item[8];
  // Supplying two billion blanks one by one would take far too long, so the readers must work out
  // the effect of the padding directly.
  start("1", true);
  EXPECT_EQ(fields::I(2000000000, &v), 0);
  EXPECT_EQ(v, 0);  // 1 followed by zeros wraps to 0 in 32 bits
  start("1", true);
  EXPECT_EQ(fields::F(2000000000, 0, &d), 0);
  EXPECT_EQ(d, std::numeric_limits<double>::infinity());
  // After the point the supplied zeros change nothing, whereas without it they are digits of the
  // integer part and overflow to infinity.
  start("1.", true);
  EXPECT_EQ(fields::F(2000000000, 0, &d), 0);
  EXPECT_EQ(d, 1.0);
  // The item takes the rightmost 8 characters of the field. Those are all padding, so "XY" is not
  // among them.
  start("XY");
  EXPECT_EQ(fields::A(2000000000, item, 8), 0);
  EXPECT_EQ(std::string(item, 8), "        ");
  start("T");
  EXPECT_EQ(fields::L(2000000000, &v), 0);
  EXPECT_EQ(v, 1);
}

TEST(Padding, NonAdvancingReadWithEorMarksTheEnd) {
  int32_t v = 0;
  start("7");
  // Both flags are set after start(), which would have reset them.
  io_state.nonadvancing_read = 1;
  io_state.eor_handled = 1;
  EXPECT_EQ(fields::I(3, &v), 0);
  EXPECT_EQ(v, 7);
  // The value alone does not show that the record ended inside the field. The mark on the source
  // does, and it is set although the read returned 0.
  EXPECT_TRUE(fields::source.padded);
}

}  // namespace
