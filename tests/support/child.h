// Running code in a child process and collecting what it wrote and how it
// ended: fatal paths (STOP, crash, abort) are tested this way.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
  std::string out;     // standard output
  std::string err;     // standard error
  int exit_code = -1;  // exit status, or -1 when ended by a signal
  int signal = 0;      // the signal that ended it, or 0

  bool exited(int code) const { return signal == 0 && exit_code == code; }
  bool aborted() const;
};

// Runs BODY in a forked child with INPUT on standard input.  When BODY
// returns, the child flushes its streams and exits with status 0.
ChildResult run_in_child(const std::function<void()>& body, const std::string& input = "");

// Runs PROGRAM with ARGS (no shell) and INPUT on standard input.
ChildResult run_program(const std::string& program, const std::vector<std::string>& args,
                        const std::string& input = "");

}  // namespace testing_support
