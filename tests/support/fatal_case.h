// A table row for a call that must end in crash: its name, the call, and the
// message expected after "Error: ".  expect_fatal runs the call in a child
// and compares standard error exactly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/child.h"
#include "tests/support/fatal.h"

namespace testing_support {

struct FatalCase {
  const char* name;
  std::function<void()> call;
  std::string message;
};

inline void expect_fatal(const FatalCase& c) {
  ChildResult child = run_in_child(c.call);
  EXPECT_EQ(child.err, fatal_report(c.message));
  EXPECT_TRUE(child.aborted());
}

inline std::string fatal_case_name(const ::testing::TestParamInfo<FatalCase>& info) { return info.param.name; }

}  // namespace testing_support
