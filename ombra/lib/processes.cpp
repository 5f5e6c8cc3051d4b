// Running commands and programs: CISSUE#, START_PROCESS#, _spawn_process,
// the program's directory and the help viewer.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/ombra_services.h"
#include "host/processes.h"
#include "ombra/frame/alias.h"
#include "ombra/lib/file_handles.h"
#include "ombra/frame/fortran_string.h"
#include "ombra/process.h"

namespace {

// Fortran and C callers reach the host layer through these entry points, which turn their texts
// into C++ strings and start a shell command or a program. Each launcher calls
// ombra::flush_file_handles() before the child starts. The program's own directory, read from the
// /proc/self/exe link, answers the path query and is also the first place searched for the help
// file.
constexpr size_t kHelpNameLimit = 1024;

// A Fortran text as its C string would be: without trailing blanks, one
// blank when blank.
std::string c_text(const char* s, int32_t len) {
  const std::string_view t = ombra::trim_right(ombra::fstr(s, len));
  return t.empty() ? std::string(" ") : std::string(t);
}

void error_text(std::string_view text) {
  host::console_append(host::Console::error, text.data(), static_cast<int32_t>(text.size()));
}

std::string program_directory() {
  std::string path(PATH_MAX, '\0');
  // readlink() adds no terminator and cuts a long result silently, so a count equal to the buffer
  // size is treated as failure.
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// NAME in the program's directory, the current directory, then PATH.
std::string find_file(const std::string& name) {
  std::vector<std::string> places{program_directory(), "."};
  if (const char* path = std::getenv("PATH")) {
    std::string_view p = path;
    // An empty item is kept and later read as the current directory: "/a::/b" gives "/a", "" and
    // "/b". The last item sets start to size + 1, which ends the loop.
    for (size_t start = 0; start <= p.size();) {
      const size_t end = std::min(p.find(':', start), p.size());
      places.emplace_back(p.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const std::string& dir : places) {
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    if (::access(candidate.c_str(), F_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace

extern "C" {

RT_API void CISSUE_h(const char* command, int16_t* err, int32_t command_len) {
  int status = 0;
  ombra::flush_file_handles();
  // A nonzero return here takes precedence over the command's own status, and either is narrowed
  // to 16 bits.
  const int e = host::run_shell(c_text(command, command_len).c_str(), &status);
  *err = static_cast<int16_t>(e ? e : status);
}
RT_API void CISSUE(const char*, int16_t*, int32_t) OMBRA_ALIAS("CISSUE#");
RT_API void CISSUE_(const char*, int16_t*, int32_t) OMBRA_ALIAS("CISSUE#");

RT_API int32_t START_PROCESS_h(const char* program, const char* arguments, int32_t program_len,
                               int32_t arguments_len) {
  ombra::flush_file_handles();
  // Both temporary strings live until the call returns, so their pointers hold during it.
  return host::spawn_waiting(c_text(program, program_len).c_str(), c_text(arguments, arguments_len).c_str());
}

RT_API int _spawn_process(const char* command_line, const char*, int wait) {
  int status = 0;
  ombra::flush_file_handles();
  return host::spawn_program(host::split_command_words(command_line ? command_line : ""), wait != 0, &status);
}

RT_API void _extract_path(char* out, int size) {
  if (!out || size <= 0) return;
  const std::string dir = program_directory();
  // One byte is kept for the terminator. With size 5, "/opt" is copied whole, while a
  // five-character path yields an empty string, not a cut one.
  const bool fits = static_cast<int64_t>(dir.size()) <= size - 1;
  const size_t n = fits ? dir.size() : 0;
  std::memcpy(out, dir.data(), n);
  out[n] = '\0';
}

// The help file's name reaches the viewer as one argument, never re-split.
RT_API void _invoke_help_system(void) {
  const std::string file = find_file("ombra.hlp");
  if (file.empty()) return error_text("Cannot find the help file!\n");
  if (file.size() >= kHelpNameLimit) return error_text("INVOKE_HELP_SYSTEM: Path too long.\n");
  int status = 0;
  ombra::flush_file_handles();
  if (host::spawn_program({"winhlp32", file}, false, &status) != 0) error_text("Cannot invoke the help system!");
}

}  // extern "C"
