/*
 * Reads one text line from a stdio stream byte by byte, storing at most recl characters but
 * consuming a longer line whole, so the next call starts on a fresh line.
 */
#include "vexil/io/line_record.h"

namespace vexil {

LineStatus read_line(FILE* stream, char* buffer, int32_t recl, int32_t* length) {
  int32_t n = 0;
  bool any = false, too_long = false;
  for (;;) {
    int c = getc_unlocked(stream);
    if (c == EOF) {
      if (ferror(stream)) return LineStatus::kError;
      if (!any) return LineStatus::kEndOfFile;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      int next = getc_unlocked(stream);
      if (next == '\n') break;
      // A CR without an LF is data, so the byte read ahead goes back.
      if (next != EOF) ungetc(next, stream);
    }
    if (n < recl)
      buffer[n++] = static_cast<char>(c);
    else
      too_long = true;
  }
  *length = n;
  return too_long ? LineStatus::kTooLong : LineStatus::kRecord;
}

}  // namespace vexil
