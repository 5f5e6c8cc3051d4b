/*
 * Keeps the state of a large record in the running statement's BinaryRecords part: an active flag,
 * a start offset and a count of bytes written. On output, write_large_run opens the record at its
 * first call, may be called again for later runs, and finish_large_write closes it; failed puts
 * and patches cut the file back before the host error is raised. On input, take_large_read must
 * accept the record before read_large_run fills items and finish_large_read moves on.
 */
#include "vexil/io/large_record.h"
#include "vexil/io/io_state.h"
#include "vexil/io/length_marker.h"
#include "vexil/io/record_buffer.h"
#include "vexil/io/stream_ops.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vexil {

namespace {

// The statement's large record, active or not (unformatted sequential only).
LargeRecord& large_record() { return io_state.records<BinaryRecords>().large; }

UnitStream* statement_stream() { return unit_table[io_state.unit].stream; }

int put_marker(UnitStream* stream, int32_t n) {
  unsigned char marker[kMarkerBytes];
  encode_marker(n, marker);
  return stream->put(marker, kMarkerBytes);
}

// The host error ERR of a failed write, after the file is cut back.
int32_t failed_host_write(int err) {
  // Code 0 only cuts the file back, leaving host_error to raise the condition.
  fail_write(0);
  return host_error(io_state.unit, err);
}

}  // namespace

// The cut comes first because ioerr does not return when the statement leaves the condition
// unhandled.
int32_t fail_write(int32_t code) {
  if (LargeRecord* large = active_large_record()) {
    large->active = false;
    statement_stream()->drop_record();
  }
  return code ? ioerr(code) : 0;
}

bool large_write_possible() {
  const UnitRecord& rec = statement_record();
  if (rec.access != kSequential || !rec.regular_file) return false;
  const int flags = fcntl(statement_stream()->descriptor(), F_GETFL);
  return flags >= 0 && (flags & O_APPEND) == 0;
}

int32_t write_large_run(const char* address, int64_t bytes) {
  UnitStream* stream = statement_stream();
  if (!large_record().active) {
    errno = 0;
    const int64_t start = stream_offset(stream);
    if (start < 0) return host_error(io_state.unit, errno);
    // The offset is taken before the placeholder marker is put, so it is where the final count
    // gets patched.
    large_record() = {true, start, 0};
    if (int err = put_marker(stream, 0)) return failed_host_write(err);
  }
  const int32_t gathered = buffered_bytes(io_state.pos);
  int err = stream->put(statement_record().buffer, static_cast<size_t>(gathered));
  if (!err) err = stream->put(address, static_cast<size_t>(bytes));
  if (err) return failed_host_write(err);
  // The position itself is not moved here. With 24 bytes gathered and a run of 2,000,000, written
  // becomes 2,000,024, and buffered_bytes returns to 0 once the caller advances the position by
  // the run.
  large_record().written = io_state.pos + static_cast<int32_t>(bytes);
  return 0;
}

int32_t finish_large_write(int32_t n) {
  UnitStream* stream = statement_stream();
  unsigned char marker[kMarkerBytes];
  encode_marker(n, marker);
  LargeRecord& large = large_record();
  int err = stream->put(statement_record().buffer, static_cast<size_t>(buffered_bytes(n)));
  if (!err) err = stream->put(marker, kMarkerBytes);
  // Patched last, so the leading marker gets its count only after the data and trailing marker
  // were put.
  if (!err) err = stream->patch(large.start, marker, kMarkerBytes);
  if (err) return failed_host_write(err);
  stream->end_record();
  large.active = false;
  return 0;
}

int32_t take_large_read(UnitStream* stream, int32_t n, bool regular_file, bool* taken) {
  *taken = false;
  if (n < kLargeRecordBytes || !regular_file) return 0;
  const int64_t data = stream_offset(stream);
  const int64_t left = bytes_left(stream);
  if (data < 0 || left < 0) return 0;
  // Added in 64 bits, since a length near the int32_t maximum plus the marker would overflow.
  if (int64_t{n} + kMarkerBytes > left) return ioerr(208, io_state.unit);
  unsigned char marker[kMarkerBytes];
  // pread leaves the descriptor's offset alone, so the items still start at the data.
  if (pread(stream->descriptor(), marker, kMarkerBytes, static_cast<off_t>(data + n)) != kMarkerBytes ||
      decode_marker(marker) != n)
    return ioerr(208, io_state.unit);
  large_record() = {true, data, 0};
  *taken = true;
  return 0;
}

int32_t read_large_run(char* address, int64_t bytes) {
  UnitStream* stream = statement_stream();
  const auto want = static_cast<size_t>(bytes);
  if (read_bytes(stream, address, want) < want) {
    large_record().active = false;
    return short_read(stream, io_state.unit, 208);
  }
  return 0;
}

void finish_large_read(int32_t n) {
  LargeRecord* large = active_large_record();
  if (!large) return;
  large->active = false;
  // An absolute seek from the data's start, so the rest of the record is skipped even when the
  // items took fewer than n bytes.
  seek_stream(statement_stream(), large->start + n + kMarkerBytes);
}

}  // namespace vexil
