// Fatal run-time errors seen from a child process: BODY must end by abort
// with exactly "Error: MESSAGE" and the closing lines on standard error.
// dies_with checks one call; a table of FatalCase rows is checked with
// expect_fatal, or as a parameterised test of StopsWithMessage.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/child.h"

namespace testing_support {

// What crash writes to standard error for MESSAGE.
inline std::string fatal_report(const std::string& message) {
  return "Error: " + message + "\nProgram terminated by fatal error\n\n";
}

inline ::testing::AssertionResult dies_with(const std::function<void()>& body, const std::string& message) {
  ChildResult r = run_in_child(body);
  std::string expected = fatal_report(message);
  if (r.aborted() && r.err == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "signal " << r.signal << ", exit " << r.exit_code
                                       << ", stderr:\n" << r.err << "expected:\n" << expected;
}

// A call that must end in crash: its name, the call, and the message
// expected after "Error: ".
struct FatalCase {
  const char* name;
  std::function<void()> call;
  std::string message;
};

inline void expect_fatal(const FatalCase& c) {
  ChildResult child = run_in_child(c.call);
  EXPECT_EQ(child.err, fatal_report(c.message)) << c.name;
  EXPECT_TRUE(child.aborted()) << c.name;
}

// TEST_P(Fixture, Name) { check(); } over a table of FatalCase rows.
class StopsWithMessage : public ::testing::TestWithParam<FatalCase> {
 protected:
  void check() const { expect_fatal(GetParam()); }
};

inline std::string fatal_case_name(const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; }

}  // namespace testing_support
