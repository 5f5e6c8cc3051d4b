#include "vexil/io/host_file.h"
#include "vexil/io/unit_table.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexil {

namespace {

int32_t last_error() { return errno ? errno : EIO; }

HostOpenResult failed(int32_t err) {
  HostOpenResult r;
  r.host_errno = err ? err : EIO;
  return r;
}

// Descriptors 0, 1 and 2 belong to the standard streams even when the
// program started with one of them closed: a file never lands there, and the
// freed low descriptor is filled with /dev/null so standard output cannot
// write into the file later.
int move_above_standard(int fd) {
  if (fd > 2) return fd;
  int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  int err = errno;
  int null_fd = ::open("/dev/null", O_RDWR);
  if (null_fd >= 0) {
    ::dup2(null_fd, fd);
    if (null_fd > 2) ::close(null_fd);
  } else {
    ::close(fd);
  }
  errno = err;
  return moved;
}

// A SCRATCH file: created exclusively under $TMPDIR (or /tmp).
int create_scratch(std::string& path) {
  const char* dir = std::getenv("TMPDIR");
  path = (dir && *dir) ? dir : "/tmp";
  path += "/f90scrXXXXXX";
  return ::mkostemp(path.data(), O_CLOEXEC);
}

int creation_flags(int32_t status) {
  switch (status) {
    case kOld: return 0;
    case kNew: return O_CREAT | O_EXCL;
    default: return O_CREAT;  // UNKNOWN, and REPLACE once the old file is gone
  }
}

int open_as(const HostOpenRequest& request, int create, int32_t& action) {
  action = request.action;
  int fd = ::open(request.name.c_str(),
                  (request.action == kActionRead ? O_RDONLY : O_RDWR) | create | O_CLOEXEC, 0666);
  // Without ACTION= a file the user may only read is connected for reading.
  if (fd < 0 && !request.action_given && (errno == EACCES || errno == EROFS)) {
    fd = ::open(request.name.c_str(), O_RDONLY | create | O_CLOEXEC, 0666);
    if (fd >= 0) action = kActionRead;
  }
  return fd;
}

// CREATED tells whether this open brought the file into existence: a status
// that may create is tried exclusively first, and an existing file is then
// opened as it is.
int open_named(const HostOpenRequest& request, int32_t& action, bool& created) {
  int create = creation_flags(request.status);
  if (create == O_CREAT) {
    int fd = open_as(request, O_CREAT | O_EXCL, action);
    if (fd >= 0 || errno != EEXIST) {
      created = fd >= 0;
      return fd;
    }
  }
  int fd = open_as(request, create, action);
  created = fd >= 0 && (create & O_EXCL) != 0;
  return fd;
}

// SHARE= as advisory locks: deny-read or deny-both take an exclusive lock,
// deny-write a shared one; COMPAT and DENYNONE take none.  A conflicting lock
// held through another open of the file is a sharing violation (EACCES).
int32_t apply_share(int fd, int32_t share) {
  int op = 0;
  if (share == kShareDenyRW || share == kShareDenyRD) op = LOCK_EX;
  if (share == kShareDenyWR) op = LOCK_SH;
  if (op == 0 || ::flock(fd, op | LOCK_NB) == 0) return 0;
  return errno == EWOULDBLOCK ? EACCES : last_error();
}

}  // namespace

HostOpenResult open_host_file(const HostOpenRequest& request) {
  HostOpenResult result;
  result.name = request.name;
  int32_t action = request.action;
  errno = 0;
  int fd;
  bool created = false;
  if (request.status == kScratch) {
    fd = create_scratch(result.name);
    created = fd >= 0;
  } else {
    if (request.status == kReplace && ::unlink(request.name.c_str()) != 0 && errno != ENOENT)
      return failed(last_error());
    fd = open_named(request, action, created);
    if (fd < 0 && errno == EEXIST && request.status == kNew) {
      result.code = 176;
      return result;
    }
    if (fd < 0 && errno == ENOENT && request.status == kOld) {
      result.code = 175;
      return result;
    }
  }
  // A file this OPEN created is not left behind when it cannot be connected;
  // one that existed before is never removed.
  auto give_up = [&](int32_t err) {
    if (fd >= 0) ::close(fd);
    if (created) ::unlink(result.name.c_str());
    return failed(err);
  };
  if (fd >= 0) fd = move_above_standard(fd);
  if (fd < 0) return give_up(last_error());
  if (int32_t err = apply_share(fd, request.share)) return give_up(err);
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    result.regular_file = S_ISREG(st.st_mode);
    result.positionable = result.regular_file || S_ISDIR(st.st_mode);
  }
  errno = 0;
  result.stream = ::fdopen(fd, action == kActionRead ? "r" : "r+");
  if (!result.stream) return give_up(last_error());
  result.action = action;
  return result;
}

}  // namespace vexil
