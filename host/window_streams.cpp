// Window streams: a window stands as a file of the current directory for its
// output and the C library's standard input for its keyboard.
#include "host/host.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <set>
#include <string>
#include <unistd.h>

namespace host {

namespace {

// The handles opened so far in this process: a later open appends.
std::set<uint32_t>& opened_handles() {
  static std::set<uint32_t> handles;
  return handles;
}

struct WindowFile {
  int fd;
};

ssize_t window_write(void* cookie, const char* data, size_t size) {
  const int fd = static_cast<WindowFile*>(cookie)->fd;
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? static_cast<ssize_t>(done) : -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// At most one line of the keyboard: a READ never waits for more than it needs.
ssize_t window_read(void*, char* data, size_t size) {
  FILE* keyboard = standard_input();
  size_t n = 0;
  while (n < size) {
    int c = std::getc(keyboard);
    if (c == EOF) return n > 0 || !std::ferror(keyboard) ? static_cast<ssize_t>(n) : -1;
    data[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  return static_cast<ssize_t>(n);
}

int window_close(void* cookie) {
  auto* file = static_cast<WindowFile*>(cookie);
  int r = ::close(file->fd);
  delete file;
  return r;
}

}  // namespace

FILE* wopen(const char*, const char*, int32_t, uint32_t handle, int32_t, int32_t) {
  const std::string name = "window-" + std::to_string(handle) + ".txt";
  const bool first = opened_handles().count(handle) == 0;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (first ? O_TRUNC : 0), 0666);
  if (fd < 0) return nullptr;
  auto* file = new (std::nothrow) WindowFile{fd};
  if (!file) {
    ::close(fd);
    errno = ENOMEM;
    return nullptr;
  }
  FILE* stream = fopencookie(file, "r+", {window_read, window_write, nullptr, window_close});
  if (!stream) {
    const int err = errno;
    ::close(fd);
    delete file;
    errno = err ? err : ENOMEM;
    return nullptr;
  }
  std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
  opened_handles().insert(handle);
  register_window(stream);
  return stream;
}

void win_coua_f(FILE*) {}

}  // namespace host
