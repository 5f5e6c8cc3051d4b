// Whole direct-access records, and the record sinks of formatted direct
// access.
#include "vexil/io/direct_records.h"
#include "vexil/io/io_state.h"
#include "vexil/io/record_buffer.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/direct.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace vexil {

namespace {

int64_t& offset() { return io_state.records<DirectRecords>().offset; }

int descriptor() { return unit_table[io_state.unit].stream->descriptor(); }

}  // namespace

// Makes DirectRecords the active source, which offset() then reads, so this must run before a
// record is read or written.
void set_direct_offset(int64_t at) { io_state.source.emplace<DirectRecords>().offset = at; }

int32_t read_direct_record() {
  UnitRecord& rec = statement_record();
  const auto want = static_cast<size_t>(rec.recl);
  size_t got = 0;
  // A short read resumes where it stopped: with recl 100 and record 3 at offset 200, a first read
  // of 60 bytes is followed by one for 40 at 260. offset() moves only when the record is complete.
  while (got < want) {
    const ssize_t n = pread(descriptor(), rec.buffer + got, want - got,
                            static_cast<off_t>(offset() + static_cast<int64_t>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return host_error(io_state.unit, errno);
    // The file ended before the record was full, even if some bytes had arrived.
    if (n == 0) return ioerr(214, io_state.unit);
    got += static_cast<size_t>(n);
  }
  // The next record in the same statement follows directly, without a new REC= calculation.
  offset() += rec.recl;
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  io_state.input_length = rec.recl;
  return 0;
}

int32_t write_direct_record() {
  UnitRecord& rec = statement_record();
  const auto want = static_cast<size_t>(rec.recl);
  size_t done = 0;
  while (done < want) {
    // A pwrite that returns 0 need not set errno; clearing it first keeps a stale number from
    // being reported, and host_error takes 0 as EIO.
    errno = 0;
    const ssize_t n = pwrite(descriptor(), rec.buffer + done, want - done,
                             static_cast<off_t>(offset() + static_cast<int64_t>(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return host_error(io_state.unit, errno);
    done += static_cast<size_t>(n);
  }
  offset() += rec.recl;
  return 0;
}

char* direct_record() { return statement_record().buffer; }

// Hands out a pointer into the record buffer instead of copying, so the text lasts only until the
// buffer is next filled. With 80 bytes, pos 78 and count 5, two bytes are consumed and counted
// before -2 is raised.
int32_t take_direct(int32_t count, const char** text) {
  const int32_t left = std::max(0, io_state.input_length - io_state.pos);
  const int32_t n = std::clamp(count, 0, left);
  *text = statement_record().buffer + io_state.pos;
  io_state.pos += n;
  io_state.transferred += n;
  return n < count ? ioerr(-2, io_state.unit) : 0;
}

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_dputc(char c) {
  if (io_state.pos >= io_state.limit) return ioerr(100);
  statement_record().buffer[io_state.pos++] = c;
  return 0;
}

// What fits is stored before 100 is raised; a pos already past the limit leaves no room and copies
// nothing.
RT_API int32_t f90_dputs(const char* text, int32_t count) {
  const int32_t room = std::max(0, io_state.limit - io_state.pos);
  const int32_t n = std::clamp(count, 0, room);
  if (n > 0) std::memcpy(statement_record().buffer + io_state.pos, text, static_cast<size_t>(n));
  io_state.pos += n;
  return n < count ? ioerr(100) : 0;
}

RT_API int32_t f90_dendrec(void) {
  UnitRecord& rec = statement_record();
  // The clamp keeps the blank fill inside the buffer when pos lies outside the record.
  const int32_t from = std::clamp(io_state.pos, 0, rec.recl);
  std::memset(rec.buffer + from, ' ', static_cast<size_t>(rec.recl - from));
  if (int32_t failed = write_direct_record()) return failed;
  // Counted only after a successful write, so the number then names the record after the one
  // written.
  ++rec.record_number;
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  return 0;
}

RT_API int32_t f90_dgetc(char* c) {
  if (io_state.pos >= io_state.input_length) return ioerr(-2, io_state.unit);
  *c = statement_record().buffer[io_state.pos++];
  ++io_state.transferred;
  return 0;
}

RT_API int32_t f90_dgets(char* text, int32_t count) {
  const int32_t left = std::max(0, io_state.input_length - io_state.pos);
  const int32_t n = std::clamp(count, 0, left);
  if (n > 0) std::memcpy(text, statement_record().buffer + io_state.pos, static_cast<size_t>(n));
  io_state.pos += n;
  io_state.transferred += n;
  return n < count ? ioerr(-2, io_state.unit) : 0;
}

// f90_dread calls this before any item is edited, to load the first record.
RT_API int32_t f90_rdendrec(void) {
  if (int32_t failed = read_direct_record()) return failed;
  ++statement_record().record_number;
  return 0;
}

}  // extern "C"
