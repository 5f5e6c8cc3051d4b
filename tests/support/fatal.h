// Checking a fatal run-time error: BODY, run in a child process, must end by
// abort with exactly "Error: MESSAGE" and the closing lines on standard error.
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

}  // namespace testing_support
