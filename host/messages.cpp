#include "host/host.h"

namespace host {

void message(const char* text) {
  if (!text) return;
  std::fputs(text, stderr);
  std::fflush(stderr);
}

// The fatal-error notice: the library writes the report itself, so the host
// has nothing to show.
void failure(const char*) {}

// There is no desktop: a message box is its caption and text on standard error.
void message_box(const char* text, const char* caption, unsigned) {
  std::fprintf(stderr, "%s\n%s\n", caption ? caption : "", text ? text : "");
  std::fflush(stderr);
}

[[noreturn]] void exit_process(int status) { std::exit(status); }
[[noreturn]] void abort_process() { std::abort(); }

}  // namespace host
