// The string pool: C-string copies of CHARACTER variables and their way back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/fatal.h"
#include "vexil/string_pool.h"

using testing_support::dies_with;

namespace {

struct In {
  std::string value;
  int32_t length;  // the Fortran length passed (may differ from the value's)
  int32_t n;
  std::string expected;
};

class Instring : public ::testing::TestWithParam<In> {};

TEST_P(Instring, CopiesTheTrimmedValue) {
  const In& c = GetParam();
  std::string variable = c.value + "#";  // a byte beyond the variable
  char* text = instring(variable.data(), c.length, c.n);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), c.expected);
  destroystring(variable.data());
}

INSTANTIATE_TEST_SUITE_P(
    Values, Instring,
    ::testing::Values(In{"ab  ", 4, 0, "ab"}, In{"    ", 4, 0, " "}, In{"x", 1, 0, "x"},
                      In{" a b ", 5, 0, " a b"}, In{"abcd", 4, 10, "abcd"},
                      // Zero or negative length: the empty string, nothing read.
                      In{"", 0, 0, ""}, In{"", -3, 0, ""}, In{"", -3, 6, ""},
                      // A buffer smaller than the value: cut to the buffer.
                      In{"abcdef", 6, 3, "abc"}, In{"abcdef  ", 8, 6, "abcdef"}));

TEST(Outstring, CopiesBackBlankPaddedAndRemovesTheEntry) {
  char variable[5];
  std::strcpy(mkstring(variable, 5, 0), "hi");
  outstring(variable);
  EXPECT_EQ(std::string(variable, 5), "hi   ");

  char* text = mkstring(variable, 5, 10);
  std::strcpy(text, "abcdefgh");
  outstring(variable);
  EXPECT_EQ(std::string(variable, 5), "abcde");

  // A text never written is empty.
  mkstring(variable, 5, 0);
  outstring(variable);
  EXPECT_EQ(std::string(variable, 5), "     ");
}

TEST(Outstring, StopsAtTheBufferWhenTheTextHasNoNul) {
  char variable[10];
  char* text = mkstring(variable, 10, 3);
  std::memset(text, 'x', 3 + 4);  // the whole buffer, no NUL
  outstring(variable);
  EXPECT_EQ(std::string(variable, 10), "xxx       ");
}

TEST(Pool, TheNewestEntryOfAVariableIsFound) {
  char variable[4] = {'o', 'l', 'd', ' '};
  std::strcpy(instring(variable, 4, 0), "one");
  std::strcpy(instring(variable, 4, 0), "two");
  outstring(variable);
  EXPECT_EQ(std::string(variable, 4), "two ");
  outstring(variable);
  EXPECT_EQ(std::string(variable, 4), "one ");
}

TEST(Pool, UnmkstringRemovesTheNewest) {
  char a[2], b[2];
  mkstring(a, 2, 0);
  mkstring(b, 2, 0);
  unmkstring();
  EXPECT_TRUE(dies_with([&] { destroystring(b); },
                        "Fatal error: String not found in \"destroystring\"\nPlease report this problem"));
  destroystring(a);
  unmkstring();  // empty pool: nothing happens
}

TEST(Pool, MissingEntriesAreFatal) {
  char nowhere[3];
  EXPECT_TRUE(dies_with([&] { outstring(nowhere); },
                        "Fatal error: String not found in \"outstring\"\nPlease report this problem"));
  EXPECT_TRUE(dies_with([&] { destroystring(nowhere); },
                        "Fatal error: String not found in \"destroystring\"\nPlease report this problem"));
}

TEST(Pool, ASizeThatDoesNotFitIsRefused) {
  char variable[1];
  EXPECT_EQ(mkstring(variable, 1, INT32_MAX), nullptr);
  EXPECT_EQ(instring(variable, 1, INT32_MAX - 10), nullptr);
}

}  // namespace
