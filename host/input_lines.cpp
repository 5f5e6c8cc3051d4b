// One line of standard input, for GETCL#, GETCL1# and PAUSE#.  No byte past
// the line feed is taken from whoever reads descriptor 0 next (the Fortran units, a
// command started afterwards): a regular file is read a block at a time and
// the bytes past the line are given back by seeking; a pipe is looked at
// without consuming (tee into a private pipe) and only the line is read;
// anything else (a terminal) is read a byte per call.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "host/ombra_services.h"

namespace {

constexpr size_t kBlock = 1024;
constexpr size_t kPeek = 1024;

// The bytes of one line without its line feed, and whether any byte came.
struct Line {
  std::string text;
  bool any = false;
};

// One read of descriptor FD, resumed after interruptions; other errors
// count as the end of the input.
ssize_t read_some(int fd, char* buffer, size_t count) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, count);
    if (n >= 0) return n;
    if (errno != EINTR) return 0;
  }
}

// Appends the bytes up to the first line feed of DATA: that line feed, or
// null when DATA held none.
const char* take(Line& line, const char* data, size_t n) {
  line.any = true;
  const auto* lf = static_cast<const char*>(std::memchr(data, '\n', n));
  line.text.append(data, lf ? static_cast<size_t>(lf - data) : n);
  return lf;
}

void read_bytewise(Line& line) {
  char b;
  while (read_some(0, &b, 1) == 1)
    if (take(line, &b, 1)) return;
}

void read_seekable(Line& line) {
  char block[kBlock];
  for (ssize_t n; (n = read_some(0, block, sizeof block)) > 0;) {
    const char* lf = take(line, block, static_cast<size_t>(n));
    if (!lf) continue;
    const off_t past = n - (lf - block) - 1;
    if (past > 0) ::lseek(0, -past, SEEK_CUR);
    return;
  }
}

// The private pipe that input from a pipe is copied into for a look.
struct PeekPipe {
  int read_end = -1, write_end = -1;
};

PeekPipe& peek_pipe() {
  static PeekPipe p;
  if (p.read_end < 0) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
      p.read_end = fds[0];
      p.write_end = fds[1];
    }
  }
  return p;
}

// Copies what the input pipe holds into the peek pipe, waiting for data;
// the count, 0 at the end, -1 when the pipe cannot be looked at.
ssize_t peek(const PeekPipe& p) {
  for (;;) {
    const ssize_t n = ::tee(0, p.write_end, kPeek, SPLICE_F_NONBLOCK);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return -1;
    pollfd wait{0, POLLIN, 0};
    if (::poll(&wait, 1, -1) < 0 && errno != EINTR) return -1;
  }
}

bool read_exactly(int fd, char* buffer, size_t count) {
  for (size_t done = 0; done < count;) {
    const ssize_t n = read_some(fd, buffer + done, count - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void read_pipe(Line& line) {
  const PeekPipe& p = peek_pipe();
  if (p.read_end < 0) return read_bytewise(line);
  std::string seen(kPeek, '\0');
  for (;;) {
    const ssize_t n = peek(p);
    if (n < 0) return read_bytewise(line);
    if (n == 0) return;
    if (!read_exactly(p.read_end, seen.data(), static_cast<size_t>(n))) return read_bytewise(line);
    const void* lf = std::memchr(seen.data(), '\n', static_cast<size_t>(n));
    const size_t wanted = lf ? static_cast<size_t>(static_cast<const char*>(lf) - seen.data()) + 1 : n;
    // Consume exactly what was seen up to the line end, and use what came.
    const ssize_t got = read_some(0, seen.data(), wanted);
    if (got <= 0) return;
    if (take(line, seen.data(), static_cast<size_t>(got))) return;
  }
}

}  // namespace

namespace host {

bool read_input_line(std::string& text) {
  Line line;
  struct stat st;
  if (::fstat(0, &st) != 0)
    read_bytewise(line);
  else if (S_ISREG(st.st_mode))
    read_seekable(line);
  else if (S_ISFIFO(st.st_mode))
    read_pipe(line);
  else
    read_bytewise(line);
  text = std::move(line.text);
  return line.any;
}

}  // namespace host
