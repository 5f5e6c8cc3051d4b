// Absolute path names: RESOLVE_PATH_NAME# and the routines built on it.
#include <climits>

#include "ombra/errors.h"
#include "ombra/files.h"
#include "ombra/lib/host_names.h"
#include "ombra/lib/paths.h"

namespace {

constexpr int16_t kNoName = 2;
constexpr int16_t kDoesNotFit = 34;
constexpr int16_t kDirectoryBit = 0x4000;

// Removes the last directory level of PATH, which ends in "/"; never above the root.
void up_one_level(std::string& path) {
  if (path.size() <= 1) return;
  // The trailing "/" must go first, or rfind would find it again: "/a/b/" becomes "/a/b", then
  // "/a/".
  path.pop_back();
  path.resize(path.rfind('/') + 1);
}

}  // namespace

int16_t ombra::absolute_name(std::string_view name, std::string* out) {
  name = ombra::trim_right(name);
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return kNoName;
  name.remove_prefix(first);
  std::string result;
  if (name.front() != '/') {
    if (int16_t e = ombra::current_directory(&result)) return e;
    // The current directory comes without a trailing "/" and the root as empty, so this gives "/"
    // there and the closing "/" up_one_level relies on.
    result += '/';
  }
  for (size_t i = 0; i < name.size();) {
    // The test looks at the given name, so the dots in "a../" are copied. From /usr/lib,
    // "../x/./y" gives "/usr/x/y"; a final ".." without "/" is copied too.
    const bool component_start = i == 0 || name[i - 1] == '/';
    if (component_start && name.substr(i, 3) == "../") {
      up_one_level(result);
      i += 3;
    } else if (component_start && name.substr(i, 2) == "./") {
      i += 2;
    } else {
      result += name[i++];
    }
  }
  *out = std::move(result);
  return 0;
}

extern "C" {

RT_API void RESOLVE_PATH_NAME_h(const char* name, char* out, int16_t* outlen, int16_t* error, int32_t name_len,
                                int32_t out_len) {
  // Blanked first, so that every error return leaves a blank name; outlen is set only on success.
  ombra::assign(out, out_len, "");
  std::string path;
  if ((*error = ombra::absolute_name(ombra::fstr(name, name_len), &path))) return;
  // The length must also fit the 16-bit outlen, however large the caller's field is.
  if (static_cast<int64_t>(path.size()) > out_len || path.size() > INT16_MAX) {
    *error = kDoesNotFit;
    return;
  }
  ombra::assign(out, out_len, path);
  *outlen = static_cast<int16_t>(path.size());
}

RT_API void FULL_PATH_NAME_h(const char* name, char* out, int32_t name_len, int32_t out_len) {
  int16_t length = 0, error = 0;
  RESOLVE_PATH_NAME_h(name, out, &length, &error, name_len, out_len);
  constexpr char routine[] = "full_path_name@";
  // The error is handed on even when it is 0; the length leaves out the terminating null.
  UNIXERR_h(&error, routine, sizeof routine - 1);
}

RT_API void DIRECTORY_NAME_h(const char* name, char* out, int16_t* error, int32_t name_len, int32_t out_len) {
  std::string_view n = ombra::trim_right(ombra::fstr(name, name_len));
  *error = kNoName;
  // Blank names and names with "*" or "?" give error 2 before the file is looked up.
  if (n.empty() || n.find_first_of("*?") != std::string_view::npos) return;
  int16_t mode = 0, dev, rdev, nlink;
  int32_t size, atime, mtime, ctime;
  FILEINFO_h(name, &mode, &dev, &rdev, &nlink, &size, &atime, &mtime, &ctime, error, name_len);
  if (*error) return;
  // An existing file that is not a directory also gives 2. On this and the earlier returns out is
  // not touched, as only RESOLVE_PATH_NAME# writes it.
  if (!(mode & kDirectoryBit)) {
    *error = kNoName;
    return;
  }
  int16_t length = 0;
  RESOLVE_PATH_NAME_h(name, out, &length, error, name_len, out_len);
}

}  // extern "C"
