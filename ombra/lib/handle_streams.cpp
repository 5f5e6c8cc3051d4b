#include "ombra/lib/handle_streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/lib/file_handles.h"

namespace ombra::handles {

HostCalls& host_calls() {
  static HostCalls calls{::read, ::write, ::pread, ::pwrite};
  return calls;
}

void start_stream(int handle) {
  end_stream(handle);
  struct stat st;
  Stream& s = stream(handle);
  s.regular = handle > 2 && ::fstat(handle, &st) == 0 && S_ISREG(st.st_mode);
  if (!s.regular) return;
  s.device = st.st_dev;
  s.inode = st.st_ino;
}

void end_stream(int handle) {
  Stream& st = stream(handle);
  if (st.used) --waiting_handles();
  std::free(st.out);
  st = Stream{};
}

void settle(Slot& s) {
  if (!s.buffer) return;
  s.stream.at = s.logical_position();
  drop_cache(s);
}

namespace {

// After a refused write of bytes meant for START onwards, DONE of which
// reached the file: when they extended it, the file is cut back to START so
// that it holds whole calls only.
void cut_back(int fd, int64_t start, uint64_t done) {
  struct stat st;
  if (done == 0 || ::fstat(fd, &st) != 0) return;
  if (st.st_size > start && st.st_size <= start + static_cast<int64_t>(done)) {
    if (::ftruncate(fd, start) != 0) return;
  }
}

// One whole write at AT, cut back on failure: 0 or the host error.
int write_whole(int fd, const void* data, uint64_t count, int64_t at) {
  errno = 0;
  const uint64_t done = write_through(fd, data, count, at);
  if (done == count) return 0;
  const int e = errno ? errno : EIO;
  cut_back(fd, at, done);
  return e;
}

}  // namespace

int write_waiting(Slot& s) {
  Stream& st = s.stream;
  if (int e = write_whole(s.fd, st.out, st.used, st.at)) return e;
  st.at += st.used;
  st.used = 0;
  --waiting_handles();
  return 0;
}

namespace {

// A call the buffer does not take goes out whole, after the bytes waiting.
int write_past_buffer(Slot& s, const void* data, uint64_t count, bool line_end) {
  Stream& st = s.stream;
  if (int e = flush(s)) return e;
  if (int e = write_whole(s.fd, data, count, st.at)) return e;
  if (line_end) {
    if (int e = write_whole(s.fd, "\r\n", 2, st.at + static_cast<int64_t>(count))) {
      cut_back(s.fd, st.at, count);
      return e;
    }
  }
  st.at += static_cast<int64_t>(count + (line_end ? 2 : 0));
  return 0;
}

}  // namespace

int write_regular(Slot& s, const void* data, uint64_t count, bool line_end) {
  Stream& st = s.stream;
  // What other handles wrote to the file before goes first, so that bytes
  // of one place land in the order they were written.
  flush_same_file(s);
  settle(s);
  st.positioned = false;
  const uint64_t whole = count + (line_end ? 2 : 0);
  // A read-only handle's writes go to the host, which refuses them; a call
  // larger than the buffer, or one without memory for it, goes past it.
  if (s.mode == 1 || whole > kWriteBuffer) return write_past_buffer(s, data, count, line_end);
  const auto taken = static_cast<uint32_t>(whole);
  if (st.used + taken > kWriteBuffer) {
    if (int e = write_waiting(s)) return e;
  }
  if (!st.out && !(st.out = static_cast<uint8_t*>(std::malloc(kWriteBuffer))))
    return write_past_buffer(s, data, count, line_end);
  std::memcpy(st.out + st.used, data, static_cast<size_t>(count));
  if (line_end) std::memcpy(st.out + st.used + count, "\r\n", 2);
  if (st.used == 0 && taken > 0) ++waiting_handles();
  st.used += taken;
  return 0;
}

void flush_other_handles(const Slot& s) {
  for (int h = 3; h < OMBRA_HANDLE_COUNT; ++h) {
    const Stream& other = stream(h);
    if (h == s.fd || other.used == 0 || other.inode != s.stream.inode || other.device != s.stream.device) continue;
    Slot o = slot(h);
    write_waiting(o);
  }
}

int64_t read_regular(const Slot& s, int64_t at, void* into, uint64_t count) {
  flush_same_file(s);
  for (;;) {
    const ssize_t n = host_calls().pread(s.fd, into, count, static_cast<off_t>(at));
    if (n >= 0 || !transient(s.fd, POLLIN)) return n;
  }
}

}  // namespace ombra::handles

namespace ombra {

namespace {

// Flushes every handle with bytes waiting; ON_FAILURE(slot, error) for each refused.
template <typename F>
void flush_each(F on_failure) {
  if (handles::waiting_handles() == 0) return;
  for (int h = 3; h < OMBRA_HANDLE_COUNT; ++h) {
    if (handles::stream(h).used == 0) continue;
    handles::Slot s = handles::slot(h);
    if (int e = handles::write_waiting(s)) on_failure(s, e);
  }
}

}  // namespace

void flush_file_handles() {
  flush_each([](handles::Slot&, int) {});
}

void flush_file_handles_at_exit() {
  flush_each([](handles::Slot& s, int e) {
    const std::string line = "Output to " + std::string(s.name()->view()) + " not written: " + std::strerror(e);
    host::error_report(line.data(), static_cast<int32_t>(line.size()));
  });
}

}  // namespace ombra
