// The current directory: asking, changing, and the last part of a path.
#include <unistd.h>

#include <cctype>
#include <vector>

#include "ombra/files.h"
#include "ombra/lib/host_names.h"
#include "ombra/lib/paths.h"

namespace {

constexpr int16_t kNotOneCharacter = 15;

}  // namespace

namespace ombra {

int16_t current_directory(std::string* out) {
  std::vector<char> buffer(256);
  errno = 0;
  // ERANGE means the path did not fit, so the buffer doubles, 256 to 512 and so on. Another error
  // ends the loop with OUT unchanged.
  while (!::getcwd(buffer.data(), buffer.size())) {
    if (errno != ERANGE) return host_error_code();
    buffer.resize(buffer.size() * 2);
  }
  *out = buffer.data();
  // The root directory "/" comes back as an empty string, so a caller can add "/" and a name to
  // the result.
  if (!out->empty() && out->back() == '/') out->pop_back();
  return 0;
}

}  // namespace ombra

extern "C" {

// A directory longer than the variable gives ERANGE, the variable unchanged.
RT_API void CURRENT_DIR_h(char* directory, int16_t* error, int32_t directory_len) {
  std::string dir;
  if ((*error = ombra::current_directory(&dir))) return;
  if (static_cast<int64_t>(dir.size()) > directory_len) {
    *error = ERANGE;
    return;
  }
  ombra::assign(directory, directory_len, dir);
}

RT_API char* CURDIR_h(char* result, int32_t result_len) {
  std::string dir;
  // Has no error argument: a failure gives the empty text, and a path too long for the result is
  // not reported as CURRENT_DIR_h does.
  ombra::assign(result, result_len, ombra::current_directory(&dir) == 0 ? dir : std::string());
  return result;
}

RT_API void ATTACH_h(const char* directory, int16_t* error, int32_t directory_len) {
  errno = 0;
  ombra::set_host_result(::chdir(ombra::host_name(directory, directory_len).c_str()) == 0, error);
}

RT_API void CHANGE_DRIVE_h(const char* drive, int16_t* error, int32_t drive_len) {
  std::string_view d = ombra::fstr(drive, drive_len);
  const size_t first = d.find_first_not_of(' ');
  // Blanks around the character are allowed: " C " passes and "C:" does not. A single letter still
  // gives ENODEV, so no call succeeds.
  const bool one = first != std::string_view::npos && d.find_first_not_of(' ', first + 1) == std::string_view::npos;
  *error = one && std::isalpha(static_cast<unsigned char>(d[first])) ? ENODEV : kNotOneCharacter;
}

RT_API void LOCAL_FILE_NAME_h(const char* path, char* name, int32_t path_len, int32_t name_len) {
  std::string_view p = ombra::fstr(path, path_len);
  const size_t slash = p.rfind('/');
  // "/usr/lib" gives "lib", a path without a slash is returned whole, and one ending in a slash
  // gives the empty text.
  ombra::assign(name, name_len, slash == std::string_view::npos ? p : p.substr(slash + 1));
}

}  // extern "C"
