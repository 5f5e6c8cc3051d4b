/*
 * Carries the run time's console lines, error reports and small system queries to POSIX. Console
 * output of each kind ends in write_console, which flushes the matching C stream and then writes
 * to the descriptor itself, so text keeps its order with stdio output. Input goes through
 * read_input_line, and the debugger text is only remembered.
 */
#include "host/ombra_services.h"

#include "host/exception_traps.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <sys/uio.h>
#include <unistd.h>

namespace host {

namespace {

FILE* stream_of(Console c) { return c == Console::standard ? stdout : stderr; }
int descriptor_of(Console c) { return c == Console::standard ? 1 : 2; }

std::string& debugger_log() {
  static std::string last;
  return last;
}

// Writes the pieces in order straight to the console's descriptor, after
// what the C streams hold, retrying short counts and interruptions.
void write_console(Console c, iovec* pieces, int count) {
  std::fflush(stream_of(c));
  while (count > 0) {
    const ssize_t n = ::writev(descriptor_of(c), pieces, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Any other error drops the rest of the text without a report to the caller.
      return;
    }
    auto left = static_cast<size_t>(n);
    // Steps past the pieces written in full. If 7 bytes of a 5-byte and a 4-byte piece went out,
    // the first is skipped and the second resumes 2 bytes in, with 2 left.
    while (count > 0 && left >= pieces->iov_len) {
      left -= pieces->iov_len;
      ++pieces;
      --count;
    }
    if (count > 0) {
      pieces->iov_base = static_cast<char*>(pieces->iov_base) + left;
      pieces->iov_len -= left;
    }
  }
}

}  // namespace

void console_append(Console c, const char* text, int32_t count) {
  if (count <= 0) return;
  iovec piece{const_cast<char*>(text), static_cast<size_t>(count)};
  write_console(c, &piece, 1);
}

void console_line(Console c, const char* text, int32_t count) {
  char line_end = '\n';
  // The line feed is a second piece of the same writev, so no joined copy of the text is needed.
  iovec pieces[2] = {{const_cast<char*>(text), count > 0 ? static_cast<size_t>(count) : 0}, {&line_end, 1}};
  write_console(c, pieces, 2);
}

void console_newline(Console c) { console_line(c, "", 0); }

bool console_read_line(std::string& line) {
  // A prompt still in the stdout buffer must show before the read waits.
  std::fflush(stdout);
  if (!read_input_line(line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void error_report(const char* text, int32_t length) { console_line(Console::error, text, length); }

void debugger_output(const char* text) { debugger_log() = text ? text : ""; }
// The reference is to the live log, so a later debugger_output changes what it shows.
const std::string& last_debugger_output() { return debugger_log(); }

int get_errno() { return errno; }
void set_errno(int value) { errno = value; }

int32_t os_info() { return 0; }
int32_t orc_lib_version() { return 150; }
uint32_t console_handle(int which) { return static_cast<uint32_t>(which); }
int32_t underflow_count() { return trapped_underflows(); }

int run_command(const char* command_line) {
  // Flushes all C output streams, so that text written before the command appears ahead of the
  // command's own.
  std::fflush(nullptr);
  return std::system(command_line);
}

}  // namespace host
