// Running other programs.  Programs are started without a shell
// (posix_spawnp, searching PATH), with only descriptors 0-2 and the
// current environment; only run_shell hands a command line to /bin/sh.
//
// What callers rely on:
//  - an exit status is the program's status, or 128 + the signal that
//    ended it;
//  - everything the C streams hold is flushed before a program starts;
//  - a program not waited for leaves no zombie behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// WORDS split at blanks (runs of spaces and tabs); double quotes group
// blanks into a word and are removed; nothing else is special.
std::vector<std::string> split_command_words(std::string_view words);

// Starts ARGV (ARGV[0] is the program).  WAIT: *STATUS receives the exit
// status.  0, or the error number of a program that could not start.
int spawn_program(const std::vector<std::string>& argv, bool wait, int* status);

// "/bin/sh -c COMMAND", waited for: 0 and *STATUS, or the error number
// when the shell could not run.
int run_shell(const char* command, int* status);

// The host's _spawns with its mode 0: the program with ARGUMENTS split as
// above, waited for; the exit status, or -1 and errno when nothing started.
int spawn_waiting(const char* program, const char* arguments);

}  // namespace host
