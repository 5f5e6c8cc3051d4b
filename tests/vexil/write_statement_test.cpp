// Formatted and list-directed WRITE called as compiled code calls it: the
// statement routine, one item routine per value, the end routine.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/list_output.h"
#include "vexil/sequential.h"
#include "vexil/write_items.h"

using testing_support::run_in_child;

namespace {

// Issues WRITE statements on unit 6 inside child processes and compares the captured output. A
// null format selects list-directed output; a nonzero err makes conditions come back as codes,
// while 0 makes them fatal. Item calls must follow the opening call, and f90_endwrite finishes a
// statement that has not failed.
int32_t write6(const char* format, int32_t err = 0) {
  return f90_write(6, format, format ? static_cast<int32_t>(std::strlen(format)) : 0, nullptr, 0, err);
}

TEST(WriteStatement, FormattedItemsMakeOneLine) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    write6("(I5,F8.2)");
    write_i(42);
    write_r(3.14159f);
    f90_endwrite();
    write6("(I5)");
    // One I5 serves three items: each time the format is used up it starts over on a new record,
    // giving three lines.
    write_i(1);
    write_i(2);
    write_i(3);
    f90_endwrite();
    // The slash ends the HEADER record and the end of the statement writes another, empty one.
    write6("('HEADER', /)");
    f90_endwrite();
    write6("(T10, 'B', T1, 'A')");
    f90_endwrite();
    // HELLO leaves the position at 6 and TL3 moves it back to 3. There x replaces the first L, 1X
    // passes over the second without blanking it, and y replaces the O: "HExLy".
    write6("(A5,TL3,A1,1X,A1)");
    write_ch("HELLO", 5);
    write_ch("x", 1);
    write_ch("y", 1);
    f90_endwrite();
  });
  EXPECT_EQ(r.out, "   42    3.14\n    1\n    2\n    3\nHEADER\n\nA        B\nHExLy\n");
  EXPECT_TRUE(r.exited(0));
}

TEST(WriteStatement, ListDirectedValues) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    write6(nullptr);
    lwrite_i(1);
    lwrite_d(2.5);
    lwrite_ch("AB", 2);
    lwrite_l(1);
    lwrite_c(1.0f, 2.0f);
    f90_endwrite();
    write6(nullptr);  // no items: one empty record
    f90_endwrite();
  });
  EXPECT_EQ(r.out, " 1    2.500000000000000 AB T (   1.000000,   2.000000)\n\n");
}

TEST(WriteStatement, ListDirectedRecordsBreakBeforeTheLastPosition) {
  testing_support::TempDir dir;
  std::string path = dir.path() + "/list.txt";
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    int32_t recl = 20;
    testing_support::Open open;
    open.file = path.c_str();
    open.recl = &recl;
    // Aborting makes the parent's exited(0) check fail, so a failed OPEN is not mistaken for bad
    // output.
    if (open() != 0) std::abort();
    f90_write(10, nullptr, 0, nullptr, 0, 0);
    // Each value takes 7 characters with its blank. Two make 14 and a third would need 21 of the
    // 20 allowed, so five values split 2, 2 and 1.
    for (int32_t i = 0; i < 5; ++i) lwrite_i(123456);
    f90_endwrite();
    f90_close(10, nullptr, 0, 0);
  });
  ASSERT_TRUE(r.exited(0)) << r.err;
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[200] = {};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), " 123456 123456\n 123456 123456\n 123456\n");
}

TEST(WriteStatement, HandledFormatErrorEndsTheStatement) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    // Returns 0 because the bad descriptor is met only while items are processed; the 125 comes
    // from write_i.
    int32_t a = write6("(I5, Q)", 1);
    int32_t b = write_i(7);
    int32_t c = write6("(I3)", 1);  // no recursion report: the first has ended
    int32_t d = write_d(1.0);
    write6("(I3)");
    write_i(9);
    f90_endwrite();
    // The last statement succeeded, so _iostat() is back to 0 despite the two earlier errors.
    std::printf("%d %d %d %d %d", a, b, c, d, _iostat());
  });
  // The walk meets Q after the first item; the record in progress is dropped.
  EXPECT_EQ(r.out, "  9\n0 125 0 134 0");
}

TEST(WriteStatement, FatalFormatErrorReport) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    write6("(I5)");
    write_i(1);
    write_i(2);
    write_ch("x", 1);
  });
  EXPECT_TRUE(r.aborted());
  // Reusing the format for the second value completes the first record, so it is out before the
  // fatal item. Only its six characters are compared.
  EXPECT_EQ(r.out.substr(0, 6), "    1\n");
  EXPECT_EQ(r.err, "Error: Invalid edit descriptor for character i/o-list item\n\nProgram terminated by fatal I/O error\n\n");
}

TEST(WriteStatement, RecordLongerThanTheUnitIsOverflow) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    std::string text(1025, 'x');
    write6("(A)", 1);
    std::printf("%d", write_ch(text.data(), 1025));
  });
  // Matching the whole output also shows that none of the 1025 characters was written.
  EXPECT_EQ(r.out, "100");
}

}  // namespace
