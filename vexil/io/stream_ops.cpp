#include "vexil/io/stream_ops.h"
#include "host/host.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexil {

int64_t stream_offset(FILE* stream) { return ftello(stream); }

int seek_stream(FILE* stream, int64_t offset) {
  errno = 0;
  if (fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0) return 0;
  return errno ? errno : EIO;
}

void reposition(FILE* stream) {
  int64_t here = ftello(stream);
  if (here >= 0) fseeko(stream, static_cast<off_t>(here), SEEK_SET);
}

bool is_regular_file(FILE* stream) {
  struct stat st;
  return fstat(fileno(stream), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t bytes_left(FILE* stream) {
  struct stat st;
  if (fstat(fileno(stream), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  int64_t here = ftello(stream);
  if (here < 0) return -1;
  return here >= st.st_size ? 0 : st.st_size - here;
}

size_t read_bytes(FILE* stream, void* into, size_t count) {
  return count == 0 ? 0 : std::fread(into, 1, count, stream);
}

int cut_at_position(FILE* stream) {
  if (std::fflush(stream) != 0) return -1;
  if (host::is_standard_stream(stream) || !is_regular_file(stream)) return 0;
  int64_t here = ftello(stream);
  if (here < 0) return -1;
  // The system call itself: the library's exported ftruncate stands in for
  // the C library's and is never used here.
  const uint64_t length = static_cast<uint64_t>(here);
  if (syscall(SYS_ftruncate64, fileno(stream), static_cast<uint32_t>(length),
              static_cast<uint32_t>(length >> 32)) != 0)
    return -1;
  return fseeko(stream, static_cast<off_t>(here), SEEK_SET) == 0 ? 0 : -1;
}

}  // namespace vexil

#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"

namespace vexil {

int32_t short_read(FILE* stream, int32_t unit, int32_t code, int err) {
  const bool failed = std::ferror(stream) != 0;
  std::clearerr(stream);
  return failed ? host_error(unit, err) : ioerr(code, unit);
}

}  // namespace vexil
