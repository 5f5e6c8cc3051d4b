/*
 * Appends window records and printer lines to text files named after the window or unit number.
 * Every write goes through append(), which opens, writes and closes the file in one call, so no
 * descriptor is kept between calls. Only the list of open printer jobs lasts, and it decides
 * whether a unit's file is emptied first.
 */
#include "host/window_printer_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace host {

namespace {

// Units whose printer job has begun (its file emptied at the first line).
std::vector<int32_t>& open_jobs() {
  static std::vector<int32_t> units;
  return units;
}

bool append(const std::string& name, const char* text, int32_t count, bool line_end, bool fresh) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (fresh ? O_TRUNC : O_APPEND), 0666);
  if (fd < 0) return false;
  // A zero or negative count writes no text, though a line feed may still follow.
  std::string data(text, static_cast<size_t>(count > 0 ? count : 0));
  if (line_end) data += '\n';
  bool ok = true;
  // write() may take only part of the data, so the loop goes on from what is done.
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0 && ok;
}

std::string window_file(uint32_t window) { return "window-" + std::to_string(window) + ".txt"; }
std::string printer_file(int32_t unit) { return "printer-" + std::to_string(unit) + ".txt"; }

}  // namespace

bool window_output(uint32_t window, const char* text, int32_t count) {
  return append(window_file(window), text, count, true, false);
}

// Opening with truncation does the clearing; no bytes are written.
bool clear_window(uint32_t window) { return append(window_file(window), "", 0, false, true); }

bool print_string(int32_t unit, const char* text, int32_t count) {
  auto& jobs = open_jobs();
  bool fresh = true;
  for (int32_t u : jobs) fresh = fresh && u != unit;
  if (fresh) jobs.push_back(unit);
  return append(printer_file(unit), text, count, true, fresh);
}

bool printer_close(int32_t unit) {
  auto& jobs = open_jobs();
  // With the unit forgotten, its next print_string counts as fresh and truncates the file.
  std::erase(jobs, unit);
  return true;
}

}  // namespace host
