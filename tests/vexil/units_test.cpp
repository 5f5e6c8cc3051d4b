// The unit table as compiled code sees it: preconnected units, specifier
// matching, partial records.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/child.h"
#include "vexil/frame.h"
#include "vexil/units.h"

using testing_support::run_in_child;

namespace {

// Checks keyword comparison directly through a table of values, and unit table behaviour in child
// processes whose output and exit status are captured. The children must initialize the runtime
// before touching a unit.
struct Match {
  const char* value;
  const char* keyword;
  int32_t expected;
};

void PrintTo(const Match& m, std::ostream* os) { *os << "'" << m.value << "' vs " << m.keyword; }

class CidataMatch : public ::testing::TestWithParam<Match> {};

TEST_P(CidataMatch, MatchesIgnoringCaseWithTrailingBlanks) {
  const Match& m = GetParam();
  EXPECT_EQ(cidata_match(m.value, static_cast<int32_t>(std::strlen(m.value)), m.keyword), m.expected)
      << "'" << m.value << "' against " << m.keyword;
}

// Only trailing blanks are dropped: a leading blank or a tab counts as a character. A value of
// blanks alone therefore equals the empty keyword, while "Y" is no abbreviation of "YES".
INSTANTIATE_TEST_SUITE_P(Values, CidataMatch,
                         ::testing::Values(Match{"yes   ", "YES", 1}, Match{"YES", "YES", 1},
                                           Match{"YeS", "YES", 1}, Match{"Y", "YES", 0},
                                           Match{"YESS", "YES", 0}, Match{" YES", "YES", 0},
                                           Match{"YES\t", "YES", 0}, Match{"", "YES", 0},
                                           Match{"", "", 1}, Match{"   ", "", 1},
                                           Match{"y3s", "Y3S", 1}, Match{"NO", "YES", 0}));

TEST(PartialWrite, BadUnitsDoNothing) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    // -1 and 100 lie just outside the two ends of the valid unit range.
    partial_write(-1, 1);
    partial_write(100, 1);
    partial_write(7, 1);  // never connected
    partial_write(6, 1);  // connected: an empty record and its newline
  });
  // One newline in total shows that the three earlier calls wrote nothing and did not end the
  // program.
  EXPECT_EQ(r.out, "\n");
  EXPECT_TRUE(r.exited(0));
}

TEST(IoInit, SecondCallKeepsTheTable) {
  auto r = run_in_child([] {
    f90_init(0, nullptr, 0);
    f90_init1(0, nullptr);
    f90_io_init();
    // Unit 6 must still be connected after the repeated initialization and produce its newline
    // exactly once.
    partial_write(6, 1);
    stop("done");
  });
  EXPECT_EQ(r.out, "\n");
  EXPECT_EQ(r.err, "STOP: done\n");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
