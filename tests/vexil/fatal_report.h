// Fatal run-time errors seen from a child process: the exact report, and a
// parameterised test of calls that must stop with a given message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/child.h"
#include "tests/support/fatal.h"

namespace testing_support {

struct FatalCall {
  const char* name;  // the test's name
  std::function<void()> call;
  std::string message;
};

// Runs the case's call in a child: it reports the message and aborts.
class StopsWithMessage : public ::testing::TestWithParam<FatalCall> {
 protected:
  void check() const {
    auto r = run_in_child(GetParam().call);
    EXPECT_EQ(r.err, fatal_report(GetParam().message));
    EXPECT_TRUE(r.aborted());
  }
};

inline std::string fatal_call_name(const ::testing::TestParamInfo<FatalCall>& info) {
  return info.param.name;
}

}  // namespace testing_support
