/*
 * Starts other programs and turns their wait results into shell-style exit numbers. Both
 * spawn_program and run_shell flush the C streams, then go through start(), which returns an error
 * number instead of setting errno; wait_for() collects the status of a child that is waited for.
 * spawn_waiting splits its arguments into words, hands them to spawn_program and converts an error
 * number to -1 with errno set.
 */
#include "host/processes.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace host {

namespace {

int exit_status(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  // Death by signal 9 gives 128 + 9 = 137.
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 0;
}

int wait_for(pid_t pid, int* status) {
  int ws = 0;
  // A signal handler can interrupt the wait; without the retry on EINTR the child would be left
  // unreaped.
  while (::waitpid(pid, &ws, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  *status = exit_status(ws);
  return 0;
}

// posix_spawn or posix_spawnp of ARGV with descriptors 3 and up closed.
int start(const std::vector<std::string>& argv, bool search, pid_t* pid) {
  if (argv.empty() || argv[0].empty()) return ENOENT;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer; the other entries point into argv's own
  // strings.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (int e = posix_spawn_file_actions_init(&actions)) return e;
  int e = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (e == 0)
    e = search ? ::posix_spawnp(pid, args[0], &actions, nullptr, args.data(), environ)
               : ::posix_spawn(pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return e;
}

}  // namespace

std::vector<std::string> split_command_words(std::string_view words) {
  std::vector<std::string> out;
  std::string word;
  bool in_word = false, quoted = false;
  for (char c : words) {
    if (c == '"') {
      // A quote also opens a word, so "" yields an empty word and x"y z" yields xy z.
      quoted = !quoted;
      in_word = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (in_word) out.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) out.push_back(word);
  return out;
}

int spawn_program(const std::vector<std::string>& argv, bool wait, int* status) {
  std::fflush(nullptr);
  if (wait) {
    pid_t pid;
    if (int e = start(argv, true, &pid)) return e;
    return wait_for(pid, status);
  }
  // Not waited for: an intermediate child starts the program and ends at
  // once, so the program belongs to init and is reaped there.
  const pid_t middle = ::fork();
  if (middle < 0) return errno;
  // The start error travels back as this child's exit code, 0 on success; _exit skips the exit
  // handlers and stream flushing inherited from the parent.
  if (middle == 0) {
    pid_t pid;
    ::_exit(start(argv, true, &pid) & 0xFF);
  }
  int code = 0;
  if (int e = wait_for(middle, &code)) return e;
  return code;
}

int run_shell(const char* command, int* status) {
  std::fflush(nullptr);
  pid_t pid;
  if (int e = start({"/bin/sh", "-c", command ? command : ""}, false, &pid)) return e;
  return wait_for(pid, status);
}

int spawn_waiting(const char* program, const char* arguments) {
  std::vector<std::string> argv{program ? program : ""};
  for (std::string& w : split_command_words(arguments ? arguments : "")) argv.push_back(std::move(w));
  int status = 0;
  if (int e = spawn_program(argv, true, &status)) {
    errno = e;
    return -1;
  }
  return status;
}

}  // namespace host
