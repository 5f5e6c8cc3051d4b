// List-directed output: the layout of every type, separators, record breaks
// and what a record too small for a value gets.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/vexil/internal/memory_records.h"
#include "vexil/list_output.h"

using testing_support::MemoryRecords;
using vexil::io_state;

namespace {

using Item = std::function<int32_t()>;

// Writes values through the list-directed output routines into MemoryRecords and compares the
// ended records with the expected text. The values are held as deferred calls, because they can be
// written only after list_directed has set up the sink, the delimiter mode and the statement. The
// parameterized cases cover layout and record breaks; the separate tests below them look at error
// codes and at the io_state fields that one call leaves for the next.
struct ListCase {
  std::vector<Item> items;
  std::string records;  // joined with '|'
  int32_t limit = 80;
  int32_t delim = 0;
};

struct Outcome {
  std::string records;
  int32_t code;
};

// Writing stops at the first nonzero code, and finish() is then skipped, so the record in progress
// does not show up in the returned text.
Outcome list_directed(const std::vector<Item>& items, int32_t limit, int32_t delim = 0, size_t max_records = 1000) {
  MemoryRecords m(limit, true, max_records);
  // This has to follow the construction of m, which resets io_state as a whole.
  io_state.delim = delim;
  int32_t rc = init_loutput();
  for (size_t i = 0; i < items.size() && rc == 0; ++i) rc = items[i]();
  if (rc == 0) rc = m.finish();
  return {m.text(), rc};
}

Item Li(int32_t v) { return [v] { return lwrite_i(v); }; }
Item Lr(float v) { return [v] { return lwrite_r(v); }; }
Item Ld(double v) { return [v] { return lwrite_d(v); }; }
Item Ll(int32_t v) { return [v] { return lwrite_l(v); }; }
Item Lc(float re, float im) { return [=] { return lwrite_c(re, im); }; }
Item Ldc(double re, double im) { return [=] { return lwrite_dc(re, im); }; }
// The string is captured by value, so the characters outlive the call that built the case and
// embedded NULs keep their place.
Item Ls(std::string s) {
  return [s] { return lwrite_ch(s.data(), static_cast<int32_t>(s.size())); };
}

class ListOutput : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListOutput, WritesTheRecords) {
  const ListCase& c = GetParam();
  Outcome got = list_directed(c.items, c.limit, c.delim);
  EXPECT_EQ(got.code, 0);
  EXPECT_EQ(got.records, c.records);
}

const float kInf = std::numeric_limits<float>::infinity();

// The rows for 9.99999999e99 and 9.999999995e99 pin the change from a two-digit to a three-digit
// exponent field: E+99, then E+099. For the breaks, " 1234 1234" would fill position 10 of 10, so
// the second value moves to a new record, while 11 positions hold both.
INSTANTIATE_TEST_SUITE_P(
    Values, ListOutput,
    ::testing::Values(
        ListCase{{Li(1), Li(-25)}, " 1 -25"}, ListCase{{Li(INT32_MIN)}, " -2147483648"},
        ListCase{{[] { return lwrite_i1(-1); }, [] { return lwrite_i2(-300); }}, " -1 -300"},
        ListCase{{Ll(1), Ll(0), [] { return lwrite_l1(-1); }, [] { return lwrite_l2(0); }}, " T F T F"},
        ListCase{{Lr(1.0f)}, "    1.000000"}, ListCase{{Lr(1.0e-3f)}, "   1.0000000E-03"},
        ListCase{{Lr(-123.0f)}, "  -1.2300000E+02"}, ListCase{{Lr(0.0f)}, "   0.0000000E+00"},
        ListCase{{Lr(-0.0f)}, "   0.0000000E+00"}, ListCase{{Lr(0.1f)}, "    0.100000"},
        ListCase{{Lr(100.0f)}, "   1.0000000E+02"}, ListCase{{Lr(0.1234567f)}, "    0.123457"},
        ListCase{{Lr(kInf)}, "        Infinity"}, ListCase{{Lr(-kInf)}, "       -Infinity"},
        ListCase{{Ld(1.0)}, "    1.000000000000000"}, ListCase{{Ld(1.0e-3)}, "   1.0000000000000000E-03"},
        ListCase{{Ld(1.0e-100)}, "  1.0000000000000000E-100"}, ListCase{{Ld(0.0)}, "  0.0000000000000000E+000"},
        ListCase{{Ld(1.0e100)}, "  1.0000000000000000E+100"}, ListCase{{Ld(5.0e-100)}, "  5.0000000000000001E-100"},
        ListCase{{Ld(1.0e-99)}, "   1.0000000000000000E-99"}, ListCase{{Ld(9.999999995e99)}, "  9.9999999949999998E+099"}, ListCase{{Ld(9.99999999e99)}, "   9.9999999899999994E+99"},
        ListCase{{Lc(1.0f, 2.0f)}, " (   1.000000,   2.000000)"},
        ListCase{{Ldc(-1.0, 1e-3)}, " (  -1.000000000000000,  1.0000000000000000E-03)"},
        ListCase{{Ls("AB"), Ls("CD")}, " ABCD"}, ListCase{{Ls("AB"), Ls("CD")}, " 'AB' 'CD'", 80, 2},
        ListCase{{Ls("IT'S")}, " 'IT''S'", 80, 2}, ListCase{{Ls("Q\"Q")}, " \"Q\"\"Q\"", 80, 1},
        ListCase{{Ls("AB"), Li(3), Ls("CD")}, " AB 3 CD"},
        ListCase{{Li(1), Ls(""), Li(2)}, " 1 2"}, ListCase{{Ls(std::string("A\0B", 3))}, " AB"},
        ListCase{{Ls(std::string("A\0B", 3))}, " 'AB'", 80, 2},
        ListCase{{[] { return lwrite_ch("xyz", -3); }, Li(4)}, " 4"}, ListCase{{}, ""},
        // Record breaks: no value after the first reaches the last position.
        ListCase{{Li(1234), Li(1234), Li(1234)}, " 1234| 1234| 1234", 10},
        ListCase{{Li(1234), Li(1234), Li(1234)}, " 1234 1234| 1234", 11},
        ListCase{{Ls("ABCDEFGH")}, " ABCD| EFGH", 6}, ListCase{{Ls("AB'CD")}, " 'AB'|'CD'", 6, 2},
        ListCase{{Lc(1.0f, 2.0f)}, " (   1.000000,|   2.000000)", 20},
        // A value that just fits an empty record is written there.
        ListCase{{Li(123456789)}, " 123456789", 10}, ListCase{{Lc(1.0f, 2.0f)}, " (   1.000000,   2.000000)", 26}));

TEST(ListOutput, ScalarInternalFileHoldsAValueExactly) {
  // One record only: ending it would leave nowhere to write.
  EXPECT_EQ(list_directed({Li(123456789)}, 10, 0, 1).records, " 123456789");
  // The field takes exactly 26 positions: blank and parenthesis 2, real part 11, comma 1,
  // imaginary part 11, parenthesis 1.
  EXPECT_EQ(list_directed({Lc(1.0f, 2.0f)}, 26, 0, 1).records, " (   1.000000,   2.000000)");
  // " 1" leaves 8 positions and " 123456789" needs 10. The first record is ended, and with
  // max_records at 1 the next character gives 101.
  EXPECT_EQ(list_directed({Li(1), Li(123456789)}, 10, 0, 1).code, 101);
}

TEST(ListOutput, ValueLongerThanTheRecordIsReported) {
  // A blank and five digits need 6 positions, one more than even an empty record offers.
  Outcome got = list_directed({Li(12345)}, 5);
  EXPECT_EQ(got.code, 100);
  EXPECT_EQ(got.records, "");
}

TEST(ListOutput, ScaleAndIostatAfterReals) {
  MemoryRecords m;
  init_loutput();
  // Planted after init_loutput, so the zero expected below must come from lwrite_r.
  io_state.iostat = 7;
  ASSERT_EQ(lwrite_r(1e10f), 0);
  EXPECT_EQ(io_state.scale, 0);
  EXPECT_EQ(io_state.iostat, 0);
  ASSERT_EQ(lwrite_d(1e10), 0);
  EXPECT_EQ(io_state.scale, 1);
}

TEST(ListOutput, StartClearsSignModeAndFlags) {
  MemoryRecords m;
  io_state.plus_sign = 1;
  ASSERT_EQ(init_loutput(), 0);
  ASSERT_EQ(lwrite_ch("A", 1), 0);
  // A new statement forgets that the last item was a character value.
  ASSERT_EQ(init_loutput(), 0);
  // Starting again does not end the record, so B lands behind A. The blank between them shows that
  // the flag was cleared: within one statement undelimited strings join, as in " ABCD".
  ASSERT_EQ(lwrite_ch("B", 1), 0);
  ASSERT_EQ(lwrite_d(2.0), 0);
  EXPECT_EQ(m.pending(), " A B    2.000000000000000");
}

}  // namespace
