#include "tests/support/child.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// Defined in a coverage build: writes the counters, which _exit would lose.
extern "C" void __gcov_dump(void) __attribute__((weak));

namespace testing_support {

namespace {

struct Capture {
  std::string in_path, out_path, err_path;
};

std::string temp_file(const std::string& contents) {
  char path[] = "/tmp/rt-child-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  if (!contents.empty() &&
      write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()))
    throw std::runtime_error("write failed");
  close(fd);
  return path;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unlink(path.c_str());
  return s;
}

Capture prepare(const std::string& input) {
  return Capture{temp_file(input), temp_file(""), temp_file("")};
}

// No child outlives a hung body: a loop that never ends is ended by SIGALRM,
// which the result reports as the signal.
constexpr unsigned kChildSeconds = 60;

void redirect(const Capture& c) {
  alarm(kChildSeconds);
  int in = open(c.in_path.c_str(), O_RDONLY);
  int out = open(c.out_path.c_str(), O_WRONLY | O_TRUNC);
  int err = open(c.err_path.c_str(), O_WRONLY | O_TRUNC);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  close(in);
  close(out);
  close(err);
}

ChildResult collect(pid_t pid, const Capture& c) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  ChildResult r;
  if (WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  unlink(c.in_path.c_str());
  r.out = slurp(c.out_path);
  r.err = slurp(c.err_path);
  return r;
}

}  // namespace

bool ChildResult::aborted() const { return signal == SIGABRT; }

ChildResult run_in_child(const std::function<void()>& body, const std::string& input) {
  Capture c = prepare(input);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    redirect(c);
    // The child starts as a program does, from the default floating-point
    // environment: flags an earlier test left raised in the parent would
    // otherwise fault once the run time unmasks their exceptions.
    std::fesetenv(FE_DFL_ENV);
    // The parent's buffered input must not be read again by the child.
    std::clearerr(stdin);
    std::fseek(stdin, 0, SEEK_SET);
    body();
    std::fflush(nullptr);
    if (__gcov_dump) __gcov_dump();
    _exit(0);
  }
  return collect(pid, c);
}

ChildResult run_program(const std::string& program, const std::vector<std::string>& args,
                        const std::string& input) {
  Capture c = prepare(input);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    redirect(c);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return collect(pid, c);
}

}  // namespace testing_support
