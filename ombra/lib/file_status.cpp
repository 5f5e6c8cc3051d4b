// Status and attributes of a file.
#include <sys/stat.h>

#include <climits>

#include "ombra/files.h"
#include "ombra/lib/file_handles.h"
#include "ombra/lib/host_names.h"

namespace {

constexpr int16_t kDirectory = 0x10;
constexpr int16_t kReadOnly = 0x01;
constexpr int16_t kNormal = 0x80;
constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

}  // namespace

extern "C" {

// Outputs are stored only on full success, so callers must test the result before using them. The
// 16-bit fields keep the low 16 bits: a mode of 0100644 (33188) arrives as -32348.
RT_API int _file_status(const char* path, int16_t* mode, int16_t* dev, int16_t* rdev, int16_t* nlink, int32_t* size,
                        int32_t* atime, int32_t* mtime, int32_t* ctime) {
  struct stat st;
  ombra::flush_file_handles();  // the size counts what the handles have written
  errno = 0;
  // A null path leaves errno at 0 and so gives -1, distinct from a host error number.
  if (!path || ::stat(path, &st) != 0) return errno ? errno : -1;
  // A size of 2147483647 still passes; one byte more is refused before any output is touched.
  if (st.st_size > INT32_MAX) return EOVERFLOW;
  *mode = static_cast<int16_t>(st.st_mode);
  *dev = static_cast<int16_t>(st.st_dev);
  *rdev = static_cast<int16_t>(st.st_rdev);
  *nlink = static_cast<int16_t>(st.st_nlink);
  *size = static_cast<int32_t>(st.st_size);
  *atime = static_cast<int32_t>(st.st_atim.tv_sec);
  *mtime = static_cast<int32_t>(st.st_mtim.tv_sec);
  *ctime = static_cast<int32_t>(st.st_ctim.tv_sec);
  return 0;
}

RT_API void FILEINFO_h(const char* file, int16_t* mode, int16_t* dev, int16_t* rdev, int16_t* nlink, int32_t* size,
                       int32_t* atime, int32_t* mtime, int32_t* ctime, int16_t* error, int32_t file_len) {
  *error = static_cast<int16_t>(
      _file_status(ombra::host_name(file, file_len).c_str(), mode, dev, rdev, nlink, size, atime, mtime, ctime));
}

// Going through FILEINFO_h brings its flush and its size limit along; SIZE keeps its old value
// when ERROR is not 0.
RT_API void FILE_SIZE_h(const char* file, int32_t* size, int16_t* error, int32_t file_len) {
  int16_t mode, dev, rdev, nlink;
  int32_t atime, mtime, ctime;
  FILEINFO_h(file, &mode, &dev, &rdev, &nlink, size, &atime, &mtime, &ctime, error, file_len);
}

RT_API void GET_FILE_ATTRIBUTE_h(const char* file, int16_t* attr, int16_t* error, int32_t file_len) {
  struct stat st;
  errno = 0;
  if (::stat(ombra::host_name(file, file_len).c_str(), &st) != 0) {
    *error = ombra::host_error_code();
    return;
  }
  int16_t a = 0;
  if (S_ISDIR(st.st_mode)) a |= kDirectory;
  // Only the owner's write bit counts. A directory of mode 0555 gives 0x11, while a file of mode
  // 0644 sets no bit and gives 0x80 alone.
  if (!(st.st_mode & S_IWUSR)) a |= kReadOnly;
  *attr = a ? a : kNormal;
  *error = 0;
}

// Read-only takes every write permission away; without it the owner may write.
RT_API void SET_FILE_ATTRIBUTE_h(const char* file, const int16_t* attr, int16_t* error, int32_t file_len) {
  const std::string name = ombra::host_name(file, file_len);
  struct stat st;
  errno = 0;
  if (::stat(name.c_str(), &st) != 0) {
    *error = ombra::host_error_code();
    return;
  }
  // The mask drops the file type but keeps the set-ID and sticky bits, so chmod puts them back.
  mode_t mode = st.st_mode & 07777;
  // Other bits of ATTR are ignored. Setting read-only turns 0664 into 0444, and clearing it then
  // gives 0644: group write does not come back.
  mode = (*attr & kReadOnly) ? (mode & ~kAllWrite) : (mode | S_IWUSR);
  ombra::set_host_result(::chmod(name.c_str(), mode) == 0, error);
}

}  // extern "C"
