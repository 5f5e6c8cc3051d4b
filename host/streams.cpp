/*
 * Gives access to the C library's streams and errno, and keeps a process-wide list of the streams
 * that stand for windows.
 */
#include "host/host.h"

#include <cerrno>
#include <vector>
#include <algorithm>

namespace host {

FILE* standard_input() { return stdin; }
FILE* standard_output() { return stdout; }
FILE* standard_error() { return stderr; }
int* errno_address() { return &errno; }

bool is_standard_stream(FILE* stream) {
  return stream == stdin || stream == stdout || stream == stderr;
}

namespace {
std::vector<FILE*>& windows() {
  static std::vector<FILE*> list;
  return list;
}
}  // namespace

void register_window(FILE* stream) {
  // Null and already listed streams are ignored, so the list holds each stream once.
  if (stream && !is_window(stream)) windows().push_back(stream);
}

void unregister_window(FILE* stream) {
  auto& w = windows();
  // Removing a stream that is not listed changes nothing.
  w.erase(std::remove(w.begin(), w.end(), stream), w.end());
}

bool is_window(FILE* stream) {
  if (!stream) return false;
  const auto& w = windows();
  return std::find(w.begin(), w.end(), stream) != w.end();
}

}  // namespace host
