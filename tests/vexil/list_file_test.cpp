// READ * from files: values across lines, PAD='NO', delimiters split
// between lines, the end of the file.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/list_io.h"
#include "vexil/list_output.h"
#include "vexil/sequential.h"

using testing_support::Open;
using testing_support::TempDir;

namespace {

// Each test gets its own file on unit 12. TearDown closes the unit even when an ASSERT stops a
// test early, so the next test can connect it afresh.
class ListFile : public ::testing::Test {
 protected:
  void SetUp() override { f90_init1(0, nullptr); }
  void TearDown() override { testing_support::close_unit(12); }
  int32_t open(const std::string& text, const char* pad = nullptr, const char* delim = nullptr) {
    testing_support::write_file(path, text);
    Open o;
    o.unit = 12;
    o.file = path.c_str();
    o.pad = pad;
    o.delim = delim;
    return o();
  }
  TempDir dir;
  // Built from dir, so dir must stay declared first: members are initialised in declaration order.
  std::string path = dir.file("values.txt");
};

TEST_F(ListFile, ValuesRunOnAcrossLinesEvenWithoutPad) {
  ASSERT_EQ(open("1\n2\r\n", "NO"), 0);
  int32_t a = 0, b = 0;
  ASSERT_EQ(f90_read(12, nullptr, 0, nullptr, 0, nullptr, 0), 0);
  ASSERT_EQ(lread_i(&a), 0);
  ASSERT_EQ(lread_i(&b), 0);
  ASSERT_EQ(f90_endread(), 0);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST_F(ListFile, DelimiterSplitBetweenLinesAndAConstantEndingTheFile) {
  // The apostrophe ending the first line and the one starting the second count as a doubled
  // delimiter, giving IT'S. No newline follows 'last', so the end of the file comes directly after
  // its closing delimiter.
  ASSERT_EQ(open("'IT'\n'S' 'last'"), 0);
  char s[4], t[4];
  ASSERT_EQ(f90_read(12, nullptr, 0, nullptr, 0, nullptr, -1), 0);
  ASSERT_EQ(lread_ch(s, 4), 0);
  ASSERT_EQ(lread_ch(t, 4), 0);
  ASSERT_EQ(f90_endread(), 0);
  EXPECT_EQ(std::string(s, 4), "IT'S");
  EXPECT_EQ(std::string(t, 4), "last");
}

TEST_F(ListFile, WrittenWithDelimitersReadsBack) {
  Open o;
  o.unit = 12;
  o.file = path.c_str();
  o.delim = "APOSTROPHE";
  // The value has 12 characters. Doubling its four apostrophes and adding two delimiters makes 18,
  // which cannot fit in one record of 12, so the constant has to continue on another line.
  const int32_t recl = 12;
  o.recl = &recl;
  ASSERT_EQ(o(), 0);
  const std::string value = "don't''stop'";
  ASSERT_EQ(f90_write(12, nullptr, 0, nullptr, 0, 1), 0);
  ASSERT_EQ(lwrite_ch(value.data(), static_cast<int32_t>(value.size())), 0);
  ASSERT_EQ(f90_endwrite(), 0);
  ASSERT_EQ(testing_support::close_unit(12), 0);
  // The same settings connect the file again after the close, so the read starts from its
  // beginning.
  ASSERT_EQ(o(), 0);
  std::string back(value.size(), '?');
  ASSERT_EQ(f90_read(12, nullptr, 0, nullptr, 0, nullptr, -1), 0);
  ASSERT_EQ(lread_ch(back.data(), static_cast<int32_t>(back.size())), 0) << testing_support::read_file(path);
  ASSERT_EQ(f90_endread(), 0);
  EXPECT_EQ(back, value) << testing_support::read_file(path);
}

TEST_F(ListFile, EndOfFileInsideTheListIsReported) {
  ASSERT_EQ(open("1 2\n"), 0);
  int32_t a, b, c;
  ASSERT_EQ(f90_read(12, nullptr, 0, nullptr, 0, nullptr, 1), 0);
  ASSERT_EQ(lread_i(&a), 0);
  ASSERT_EQ(lread_i(&b), 0);
  // With flags 1 the third item gets -1 back, because both values of the only line are used up.
  EXPECT_EQ(lread_i(&c), -1);
}

TEST(ListStandardInput, PipedInputIsNotLookedAheadIn) {
  auto r = testing_support::run_in_child(
      [] {
        // This test does not use the fixture, so the child initialises the runtime itself.
        f90_init1(0, nullptr);
        char s[2];
        f90_read(5, nullptr, 0, nullptr, 0, nullptr, 0);
        lread_ch(s, 2);
        f90_endread();
        std::printf("%.2s", s);
      },
      "'ab'\n");
  EXPECT_EQ(r.out, "ab");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
