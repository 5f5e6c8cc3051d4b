#include "host/ombra_services.h"

#include "host/exception_traps.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

FILE* stream_of(Console c) { return c == Console::standard ? stdout : stderr; }

std::string& debugger_log() {
  static std::string last;
  return last;
}

}  // namespace

void console_append(Console c, const char* text, int32_t count) {
  FILE* s = stream_of(c);
  if (count > 0) std::fwrite(text, 1, static_cast<size_t>(count), s);
  std::fflush(s);
}

void console_line(Console c, const char* text, int32_t count) {
  FILE* s = stream_of(c);
  if (count > 0) std::fwrite(text, 1, static_cast<size_t>(count), s);
  std::fputc('\n', s);
  std::fflush(s);
}

void console_newline(Console c) { console_line(c, "", 0); }

bool console_read_line(std::string& line) {
  std::fflush(stdout);
  line.clear();
  int ch;
  bool any = false;
  while ((ch = std::getchar()) != EOF) {
    any = true;
    if (ch == '\n') break;
    line.push_back(static_cast<char>(ch));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void error_report(const char* text, int32_t length) { console_line(Console::error, text, length); }

void debugger_output(const char* text) { debugger_log() = text ? text : ""; }
const std::string& last_debugger_output() { return debugger_log(); }

int get_errno() { return errno; }
void set_errno(int value) { errno = value; }

int32_t os_info() { return 0; }
int32_t orc_lib_version() { return 150; }
uint32_t console_handle(int which) { return static_cast<uint32_t>(which); }
int32_t underflow_count() { return trapped_underflows(); }

int run_command(const char* command_line) {
  std::fflush(nullptr);
  return std::system(command_line);
}

}  // namespace host
