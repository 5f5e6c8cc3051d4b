// The exact report of a fatal run-time error, for comparing with a child's
// standard error.
#pragma once

#include <string>

namespace testing_support {

inline std::string fatal_report(const std::string& message) {
  return "Error: " + message + "\nProgram terminated by fatal error\n\n";
}

}  // namespace testing_support
