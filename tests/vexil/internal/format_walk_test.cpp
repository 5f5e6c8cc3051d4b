// The walk of a format: repeats, groups, reversion, positioning, literals
// and the error of every malformed text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/child.h"
#include "tests/vexil/internal/formatted_run.h"
#include "vexil/format.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

using namespace testing_support;
using vexil::io_state;

namespace {

struct WalkCase {
  std::string format;
  std::vector<Item> items;
  const char* text;
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, WritesTheRecords) {
  const WalkCase& c = GetParam();
  Outcome got = formatted(c.format, c.items);
  EXPECT_EQ(got.code, 0) << c.format;
  EXPECT_EQ(got.text, c.text) << c.format;
}

std::string nested(int levels) {
  return "(" + std::string(levels, '(') + "I2" + std::string(levels, ')') + ")";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, Walk,
    ::testing::Values(
        WalkCase{"(I5)", {I(1), I(2), I(3)}, "    1|    2|    3"},
        WalkCase{"(A, 2(I3, I4))", {A("X"), I(1), I(2), I(3), I(4), I(5), I(6)}, "X  1   2  3   4|  5   6"},
        WalkCase{"('HEADER', /)", {}, "HEADER|"},
        WalkCase{"(I2, :, ' END')", {I(1)}, " 1"},
        WalkCase{"(I2, :, ' END')", {I(1), I(2)}, " 1 END| 2"},
        WalkCase{"(T10, 'B', T1, 'A')", {}, "A        B"},
        WalkCase{"(5X)", {}, "     "},
        WalkCase{"(I3, 5X, /, I3)", {I(1), I(2)}, "  1|  2"},
        WalkCase{"(I1, 2/)", {I(7)}, "7||"},
        WalkCase{"('IT''S')", {}, "IT'S"},
        WalkCase{"(\"A\"\"B\", 3HX'Y)", {}, "A\"BX'Y"},
        WalkCase{"(i5, f10.3, tr2, bz)", {I(42), D(1.5)}, "   42     1.500  "},
        WalkCase{"(1PE12.4I3I4)", {D(12345.678), I(1), I(2)}, "  1.2346E+04  1   2"},
        WalkCase{"(I 1 2)", {I(5)}, "           5"},
        WalkCase{"(3I2)", {I(1), I(2), I(3), I(4)}, " 1 2 3| 4"},
        WalkCase{"(SP, (I3))", {I(1), I(2)}, " +1| +2"},
        WalkCase{"(2P, (F6.1))", {D(1.5), D(2.5)}, " 150.0| 250.0"},
        WalkCase{"(A5,TL3,A1,1X,A1)", {A("HELLO"), A("x"), A("y")}, "HExLy"},
        WalkCase{"(T20,A1,T1,A1,TR3,A1)", {A("X"), A("A"), A("B")}, "A   B              X"},
        WalkCase{"(A3, T2, A1)", {A("abc"), A("Z")}, "aZc"},
        WalkCase{"(I2, :)", {I(1), I(2)}, " 1| 2"},
        WalkCase{"(1X, I1, :, 3X)", {I(4)}, " 4"},
        WalkCase{"(I2) trailing text", {I(3)}, " 3"},
        WalkCase{"  (I2)", {I(3)}, " 3"},
        WalkCase{nested(20), {I(9)}, " 9"}));

struct ErrorCase {
  std::string format;
  std::vector<Item> items;
  int32_t code;
};

class WalkError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(WalkError, ReportsItsCode) {
  const ErrorCase& c = GetParam();
  EXPECT_EQ(formatted(c.format, c.items, 40).code, c.code) << c.format;
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, WalkError,
    ::testing::Values(
        ErrorCase{"", {}, 115}, ErrorCase{"   ", {}, 115}, ErrorCase{"I5", {}, 115},
        ErrorCase{"(I5", {I(1)}, 116}, ErrorCase{"(I5X", {I(1)}, 116}, ErrorCase{"(2(I5)", {I(1), I(2)}, 116},
        ErrorCase{"('A')", {I(1)}, 117}, ErrorCase{"(I2, ('B'))", {I(1), I(2)}, 117},
        ErrorCase{nested(21), {I(1)}, 118}, ErrorCase{"(I)", {I(1)}, 120},
        ErrorCase{"(4294967295X,A)", {A("a")}, 120}, ErrorCase{"(2147483648I2)", {I(1)}, 120},
        ErrorCase{"(I0)", {I(1)}, 121}, ErrorCase{"(0I2)", {I(1)}, 121}, ErrorCase{"(T0)", {}, 121},
        ErrorCase{"(E10.2E0)", {D(1)}, 121}, ErrorCase{"(F10)", {D(1)}, 122},
        ErrorCase{"(-2X)", {}, 123}, ErrorCase{"(BQ)", {}, 124}, ErrorCase{"(Q)", {}, 125},
        ErrorCase{"(2,I5)", {I(1)}, 126}, ErrorCase{"(2SP, I5)", {I(1)}, 127},
        ErrorCase{"(2BN)", {}, 128}, ErrorCase{"(H)", {}, 129}, ErrorCase{"(2'A')", {}, 130},
        ErrorCase{"(X)", {}, 131}, ErrorCase{"(2T5)", {}, 132}, ErrorCase{"('abc)", {}, 137},
        ErrorCase{"(5Habcd)", {}, 137}, ErrorCase{"(1H)", {}, 137},
        // Positions past the record are brought up at the final ")".
        ErrorCase{"(A2, 50X)", {A("ab")}, 100}, ErrorCase{"(2147483647X,2147483647X,A)", {A("a")}, 100},
        ErrorCase{"(T2147483647,A1)", {A("a")}, 100}));

// Formats are parsed once and found again by their text: a buffer that
// changed in place is parsed afresh, the same text elsewhere is the same
// format, and a fault still comes where the walk meets it, after what the
// descriptors before it wrote, each time the format is used.
TEST(FormatCache, TheTextIsTheKey) {
  std::string f = "(I3)";
  EXPECT_EQ(formatted(f, {I(5)}).text, "  5");
  f[2] = '5';
  EXPECT_EQ(formatted(f, {I(5)}).text, "    5");
  const std::string elsewhere = "(I3)";
  EXPECT_EQ(formatted(elsewhere, {I(5)}).text, "  5");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(formatted("(I" + std::to_string(i % 12 + 1) + ")", {I(7)}).code, 0);
  EXPECT_EQ(formatted(f, {I(5)}).text, "    5");
}

TEST(FormatCache, FaultsComeWhereTheWalkMeetsThem) {
  struct Case {
    std::string format;
    int32_t code;
    const char* text;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : {Case{"(I2, 'A''B)", 137, " 1A'"}, Case{"(I2, 2(I1, Q))", 125, " 12"}}) {
      MemoryRecords m;
      int32_t rc = establish_format(c.format.data(), static_cast<int32_t>(c.format.size()), vexil::kOutput);
      for (int32_t v = 1; rc == 0 && v <= 3; ++v) rc = write_i(v);
      EXPECT_EQ(rc, c.code) << c.format;
      EXPECT_EQ(m.pending(), c.text) << c.format;
    }
  }
}

TEST(Walk, HolleritAcceptsTheCharactersBeforeTheLast) {
  EXPECT_EQ(formatted("(3Habc)", {}).text, "abc");
}

TEST(Walk, NoItemsAfterReversionOfAFormatWithoutDataStopsWith117) {
  // The literal and the record end before the failure have taken effect.
  MemoryRecords m;
  std::string f = "('A')";
  ASSERT_EQ(establish_format(f.data(), static_cast<int32_t>(f.size()), vexil::kOutput), 0);
  EXPECT_EQ(write_i(1), 117);
  EXPECT_EQ(m.text(), "A");
}

TEST(Walk, LengthMinusOneEndsAtTheFirstNul) {
  MemoryRecords m;
  ASSERT_EQ(establish_format("(I3)\0(I9)", -1, vexil::kOutput), 0);
  ASSERT_EQ(write_i(5), 0);
  ASSERT_EQ(m.finish(), 0);
  EXPECT_EQ(m.text(), "  5");
}

TEST(Walk, ScaleAndSignAreResetAtTheStartOfEachFormat) {
  MemoryRecords m;
  io_state.scale = 3;
  io_state.plus_sign = 1;
  ASSERT_EQ(establish_format("(F5.1)", 6, vexil::kOutput), 0);
  ASSERT_EQ(write_d(1.0), 0);
  ASSERT_EQ(m.finish(), 0);
  EXPECT_EQ(m.text(), "  1.0");
}

TEST(Walk, ContinuedRecordNeverTabsLeftOfItsStart) {
  MemoryRecords m;
  io_state.pos = io_state.left_tab_limit = 4;
  ASSERT_EQ(establish_format("(T1, A1)", 8, vexil::kOutput), 0);
  ASSERT_EQ(write_ch("z", 1), 0);
  EXPECT_EQ(m.pending().substr(4), "z");
}

TEST(Walk, HugeCountsEndQuickly) {
  // Large scale factors and G precisions stop once the arithmetic has no
  // more effect; huge repeat counts stop at the record's end.  (A walk that
  // took them step by step would run into the test's time limit.)
  EXPECT_EQ(formatted("(2147483647P,F10.2)", {D(1.5), D(2.5)}).text, "  Infinity|  Infinity");
  EXPECT_EQ(formatted("(-2147483647P,F10.2)", {D(1.5)}).text, "      0.00");
  EXPECT_EQ(formatted("(G10.2147483647)", {D(1.5)}).text, "**********");
  EXPECT_EQ(formatted("(2147483647('ab'))", {}, 40).code, 100);
}

TEST(Walk, GroupPassesThatChangeNothingAreNotRepeated) {
  // A pass that writes nothing, meets no data descriptor and ends where it
  // began would do the same 2^31 times; passes that move do repeat.
  EXPECT_EQ(formatted("(2147483647(SP),I2)", {I(5)}).text, "+5");
  EXPECT_EQ(formatted("(2147483647(TL1,BZ),I1)", {I(1)}).text, "1");
  EXPECT_EQ(formatted("(2147483647(T3),I1)", {I(1)}).text, "  1");
  EXPECT_EQ(formatted("(2147483647(:),I1)", {I(1)}).text, "1");
  EXPECT_EQ(formatted("(2147483647( ))", {}).text, "");
  EXPECT_EQ(formatted("(I1,2147483647(SP))", {I(1), I(2)}).code, 117);
  EXPECT_EQ(formatted("(3(1X),I1,2(TL1,1X),A1)", {I(7), A("a")}).text, "   7a");
  EXPECT_EQ(formatted("(2(3(SP),I2))", {I(1), I(2)}).text, "+1+2");
}

// The text of a format with every group written out pass by pass: n(...)
// becomes n copies of what the group holds.  Its walk has no group to take
// in one step, so it is the pass-by-pass result.
std::string unrolled_from(const std::string& f, size_t& i) {
  std::string out;
  while (i < f.size() && f[i] != ')') {
    size_t j = i;
    while (j < f.size() && f[j] >= '0' && f[j] <= '9') ++j;
    const int count = j > i && j < f.size() && f[j] == '(' ? std::stoi(f.substr(i, j - i)) : 1;
    if (j < f.size() && f[j] == '(') {
      i = j + 1;
      const std::string inner = unrolled_from(f, i);
      for (int k = 0; k < count; ++k) out += inner + ",";
    } else {
      out += f.substr(i, std::max(j - i, size_t{1}));
      i = std::max(j, i + 1);
    }
  }
  ++i;
  return out;
}

std::string unrolled(const std::string& f) {
  size_t i = 1;
  return "(" + unrolled_from(f, i) + ")";
}

// What a statement under FORMAT with one item per I descriptor did: the
// records written, or the values read and where the walk ended; its code.
struct Effect {
  std::string text;
  int32_t code;
  int32_t pos;
  bool operator==(const Effect&) const = default;
};

void PrintTo(const Effect& e, std::ostream* os) { *os << "'" << e.text << "' " << e.code << " @" << e.pos; }

int32_t items_of(const std::string& f) { return static_cast<int32_t>(std::count(f.begin(), f.end(), 'I')); }

// A WRITE into records of 20 characters starting at column START (the
// left tab limit too, as after a non-advancing WRITE).
Effect write_with(const std::string& f, int32_t start) {
  MemoryRecords m(20);
  io_state.pos = io_state.left_tab_limit = start;
  int32_t rc = establish_format(f.data(), static_cast<int32_t>(f.size()), vexil::kOutput);
  for (int32_t k = 0; k < items_of(f) && rc == 0; ++k) rc = write_i(k % 10);
  if (rc == 0) rc = m.finish();
  return {m.text(), rc, io_state.pos};
}

// A READ of a record of 20 digits, padded or not, from column START.
Effect read_with(const std::string& f, int32_t start, bool pad) {
  MemoryRecords m(20);
  m.input = "12345678901234567890";
  io_state.input_length = 20;
  io_state.pad = pad;
  io_state.sink_gets = [](char* text, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
      if (int32_t rc = io_state.sink_getc(text + i)) return rc;
    return 0;
  };
  io_state.pos = io_state.left_tab_limit = start;
  int32_t rc = establish_format(f.data(), static_cast<int32_t>(f.size()), vexil::kInput);
  std::string values;
  for (int32_t k = 0; k < items_of(f) && rc == 0; ++k) {
    int32_t v = -1;
    rc = read_i(&v);
    values += std::to_string(v) + " ";
  }
  return {values, rc, io_state.pos};
}

class GroupPasses : public ::testing::TestWithParam<const char*> {};

// Groups whose passes only move the position, left or right, nested or
// not, meeting the left tab limit or the record's end, give what their
// passes one by one give.
TEST_P(GroupPasses, EqualThePassByPassWalk) {
  const std::string f = GetParam();
  const std::string flat = unrolled(f);
  ASSERT_EQ(flat.find('('), 0u);
  ASSERT_EQ(flat.find('(', 1), std::string::npos) << flat;
  for (int32_t start : {0, 3}) {
    EXPECT_EQ(write_with(f, start), write_with(flat, start)) << flat << " from " << start;
    for (bool pad : {true, false})
      EXPECT_EQ(read_with(f, start, pad), read_with(flat, start, pad)) << flat << " from " << start;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SmallCounts, GroupPasses,
    ::testing::Values("(3(2X),I1)", "(4(TL1,2X),I1)", "(9X,3(TL1),I1)", "(5X,9(TL1),I1)",
                      "(5X,4(TL2,1X),I1)", "(3X,5(TL5,2X),I1)", "(2X,6(TL5,9X),I1)",
                      "(1X,3(2(TL1),3X),I1)", "(12X,3(2(TL2),1X),I1)", "(I1,4(TL1,TR3),I1)",
                      "(3(T2,2X),I1)", "(10X,3(2(TL3,1X),TR1),I1)", "(4(1X,:),I1)",
                      "(8X,2(3(TL1)),I1)", "(16X,5(2X),I1)", "(I1,5(TL4,1X),I1,2(TL1),I1)",
                      "(6X,4(TL1,BZ,SP),I1)", "(3(1P,TL1,2X),I2)", "(7X,4(TR2,TL3),I1,3(TL2,TR1),I1)",
                      "(2(3(1X,TL2),4X),I1)", "(15X,3(TL4,2(TR1)),I1)", "(1X,7(TL9,TR10),I1)"));

TEST(Walk, GroupPassesMovingLeftAreTakenInOneStep) {
  // 2x10^9 passes, made as one.
  EXPECT_EQ(formatted("(2000000000X,2000000000(TL1),I1)", {I(7)}).text, "7");
  EXPECT_EQ(formatted("(2000000000X,2000000000(TL2,1X),I1)", {I(7)}).text, " 7");
  EXPECT_EQ(read_with("(2000000000X,2000000000(TL1),I1)", 0, true).text, "1 ");
  EXPECT_EQ(read_with("(2000000000X,1000000000(TL1,2(TL1)),I1)", 0, false).text, "1 ");
}

// Input: literals are refused, and positions past a short record are
// passed over at once when the record is padded.
TEST(WalkInput, LiteralIs133) {
  MemoryRecords m;
  EXPECT_EQ(establish_format("('x', I2)", 9, vexil::kInput), 133);
  EXPECT_EQ(establish_format("(2HAB)", 6, vexil::kInput), 133);
}

TEST(WalkInput, PaddedPositionsPastTheRecordAreNotRead) {
  MemoryRecords m;
  m.input = "12345";
  io_state.input_length = 5;
  io_state.pad = 1;
  ASSERT_EQ(establish_format("(TR2000000000,I1)", 17, vexil::kInput), 0);
  EXPECT_EQ(io_state.pos, 2000000000);
  EXPECT_EQ(vexil::io_state.high_water, -1);
  // Without padding the record's end is reached and reported.
  MemoryRecords n;
  n.input = "12345";
  io_state.input_length = 5;
  EXPECT_EQ(establish_format("(3X,TR4,I1)", 11, vexil::kInput), -2);
}

TEST(WalkInput, ForwardMovesConsumeTheCharacters) {
  MemoryRecords m;
  m.input = "abcdef";
  io_state.input_length = 6;
  ASSERT_EQ(establish_format("(2X, T5, I1)", 12, vexil::kInput), 0);
  EXPECT_EQ(io_state.pos, 4);
}

// Without ERR= or IOSTAT= the report is fatal; a NUL in the text is dropped
// from it and the closing lines stay.
struct FatalCase {
  std::string format;
  const char* message;
};

class WalkFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(WalkFatal, ReportsAndEnds) {
  const FatalCase& c = GetParam();
  auto r = testing_support::run_in_child([&] {
    MemoryRecords m(80, false);
    establish_format(c.format.data(), static_cast<int32_t>(c.format.size()), vexil::kOutput);
  });
  EXPECT_TRUE(r.aborted());
  EXPECT_EQ(r.err, std::string("Error: ") + c.message + "\n\nProgram terminated by fatal I/O error\n\n");
}

INSTANTIATE_TEST_SUITE_P(
    Reports, WalkFatal,
    ::testing::Values(FatalCase{"", "Format specification begins with '' instead of left parenthesis"},
                      FatalCase{std::string("\0(I2)", 5),
                                "Format specification begins with '' instead of left parenthesis"},
                      FatalCase{"x(I2)", "Format specification begins with 'x' instead of left parenthesis"},
                      FatalCase{std::string("(\0)", 3), "Invalid edit descriptor beginning with ''"},
                      FatalCase{std::string("(B\0)", 4),
                                "Expected N or Z following B in format specification but found ''"},
                      FatalCase{"(I2", "Format specification does not end with a right parenthesis"}));

TEST(CatA2s, JoinsElementsInArrayElementOrder) {
  // A 2 x 2 section of CHARACTER*3 taken with a negative first stride.
  char data[] = "AAABBBCCCDDD";
  cptr_desc d{};
  d.address = data + 3;
  d.char_len = 3;
  d.dim[0] = {2, -3, 1};
  d.dim[1] = {2, 6, 1};
  format_text t{};
  EXPECT_EQ(cat_a2s(&t, 2, &d), &t);
  ASSERT_EQ(t.length, 12);
  EXPECT_EQ(std::string(t.address, 12), "BBBAAADDDCCC");
  std::free(t.address);
}

TEST(CatA2s, SizeBeyondMemoryIsItsOwnReport) {
  auto r = testing_support::run_in_child([] {
    static char data[4] = "(I)";
    cptr_desc d{};
    d.address = data;
    d.char_len = 65536;
    d.dim[0] = {65536, 0, 1};
    d.dim[1] = {2, 0, 1};
    format_text t{};
    cat_a2s(&t, 2, &d);
  });
  EXPECT_TRUE(r.aborted());
  EXPECT_EQ(r.err, "Error: Out of memory in FORMAT processing\nProgram terminated by fatal error\n\n");
}

}  // namespace
