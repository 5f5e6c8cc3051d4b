// GETCL# and GETCL1#: one line of standard input, a byte per read, so no
// byte past the line feed is taken from whoever reads descriptor 0 next.
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "ombra/frame/fortran_string.h"
#include "ombra/process.h"

namespace {

// The next byte of descriptor 0, or -1 at the end of input or on an error.
int next_byte() {
  unsigned char b;
  for (;;) {
    const ssize_t n = ::read(0, &b, 1);
    if (n == 1) return b;
    if (n < 0 && errno == EINTR) continue;
    return -1;
  }
}

// Bytes up to the line feed, stored while room remains; a last line without
// a line feed is a line, the end of input after it gives -1.
void read_line(char* line, int16_t* n, int32_t line_len) {
  int64_t stored = 0;
  bool any = false;
  for (int b; (b = next_byte()) >= 0;) {
    any = true;
    if (b == '\n') break;
    if (stored < line_len) line[stored++] = static_cast<char>(b);
  }
  *n = any ? static_cast<int16_t>(std::min<int64_t>(stored, INT16_MAX)) : int16_t{-1};
}

}  // namespace

extern "C" {

RT_API void GETCL_h(char* line, int16_t* n, int32_t line_len) {
  ombra::assign(line, line_len, "");
  read_line(line, n, line_len);
}

RT_API void GETCL1_h(char* line, int16_t* n, int32_t line_len) { read_line(line, n, line_len); }

}  // extern "C"
