// Existence, removal, renaming and new directories.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ombra/files.h"
#include "ombra/lib/host_names.h"

namespace {

// Renames without ever replacing TO: the kernel's no-replace rename, or
// where the file system lacks it a new link and the removal of the old name.
bool rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  if (::unlink(from.c_str()) == 0) return true;
  const int saved = errno;
  ::unlink(to.c_str());
  errno = saved;
  return false;
}

}  // namespace

extern "C" {

RT_API int32_t FEXISTS_h(const char* file, int32_t* error, int32_t file_len) {
  *error = 0;
  errno = 0;
  if (::access(ombra::host_name(file, file_len).c_str(), F_OK) == 0) return 1;
  *error = ombra::host_error_code();
  return 0;
}

RT_API int32_t FILE_EXISTS_h(const char* file, int32_t file_len) {
  return ::access(ombra::host_name(file, file_len).c_str(), F_OK) == 0;
}

RT_API void ERASE_h(const char* file, int16_t* error, int32_t file_len) {
  errno = 0;
  ombra::set_host_result(::unlink(ombra::host_name(file, file_len).c_str()) == 0, error);
}

RT_API void RENAME_h(const char* file1, const char* file2, int16_t* error, int32_t file1_len, int32_t file2_len) {
  errno = 0;
  ombra::set_host_result(
      rename_no_replace(ombra::host_name(file1, file1_len), ombra::host_name(file2, file2_len)), error);
}

RT_API int create_directory(const char* path, void*) { return path && ::mkdir(path, 0777) == 0; }

RT_API void MKDIR_h(const char* directory, int16_t* error, int32_t directory_len) {
  errno = 0;
  ombra::set_host_result(create_directory(ombra::host_name(directory, directory_len).c_str(), nullptr) != 0, error);
}

}  // extern "C"
