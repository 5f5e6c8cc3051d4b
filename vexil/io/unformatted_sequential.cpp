// Unformatted sequential READ and WRITE: one record of the file per
// statement, held whole in the unit's buffer.  In the file a record is a
// 4-byte little-endian count n, the n data bytes, and n again.
#include "vexil/io/stream_ops.h"
#include "vexil/io/byte_copy.h"
#include "vexil/io/io_state.h"
#include "vexil/io/large_record.h"
#include "vexil/io/length_marker.h"
#include "vexil/io/record_buffer.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/unformatted.h"
#include "vexil/units.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vexil {

namespace {

// Records up to this size leave in one piece with their markers.
constexpr int32_t kSmallRecord = 4096;
// Reading from a file whose size is unknown, the buffer grows with the data
// that has arrived, never ahead of it by more than this.
constexpr int64_t kBlindGrowth = 1 << 20;

// The checks common to both directions; 0 or the reported condition.
int32_t check_unit(int32_t unit, uint32_t action, int32_t action_code) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot) return ioerr(147, unit);
  const UnitRecord& rec = slot->rec;
  if (!slot->stream) return ioerr(rec.access == kNeverConnected ? 150 : 148, unit);
  if (rec.access != kSequential) return ioerr(150, unit);
  if ((static_cast<uint32_t>(rec.action) & action) == 0) return ioerr(action_code, unit);
  if (rec.form != 1) return ioerr(154, unit);
  return 0;
}

// Reads the N data bytes of a record into the buffer, growing it.  On a
// regular file a count beyond the bytes left is corrupt before anything
// grows; on other files the buffer grows only as the data arrives.
int32_t read_data(UnitRecord& rec, UnitStream* stream, int32_t n) {
  if (n > io_state.limit) {
    const int64_t left = bytes_left(stream);
    if (left >= 0) {
      if (int64_t{n} + kMarkerBytes > left) return ioerr(208, io_state.unit);
      grow_record_buffer(rec, n);
    }
  }
  int64_t have = 0;
  while (have < n) {
    if (have == io_state.limit)
      grow_record_buffer(rec, std::min<int64_t>(n, have + std::max<int64_t>(have, kBlindGrowth)));
    const auto want = static_cast<size_t>(std::min<int64_t>(n, io_state.limit) - have);
    const size_t got = read_bytes(stream, rec.buffer + have, want);
    have += static_cast<int64_t>(got);
    if (got < want) return short_read(stream, io_state.unit, 208);
  }
  return 0;
}

// The N data bytes of the record whose leading marker was read, and its
// trailing marker.  0 or the code of the condition.
[[gnu::always_inline]] inline int32_t read_body(UnitRecord& rec, UnitStream* stream, int32_t n) {
  // A record that fits the unit's buffer and stands whole in the stream's,
  // trailing marker included, is taken in one step.
  if (n <= io_state.limit)
    if (const char* at = stream->read_in_place(static_cast<size_t>(n) + kMarkerBytes)) {
      copy_bytes(rec.buffer, at, static_cast<size_t>(n));
      return decode_marker(reinterpret_cast<const unsigned char*>(at) + n) == n ? 0 : ioerr(208, io_state.unit);
    }
  bool taken = false;
  if (n >= kLargeRecordBytes)
    if (int32_t failed = take_large_read(stream, n, rec.regular_file, &taken)) return failed;
  if (taken) return 0;
  if (int32_t failed = read_data(rec, stream, n)) return failed;
  unsigned char marker[kMarkerBytes];
  if (read_bytes(stream, marker, kMarkerBytes) < kMarkerBytes) return short_read(stream, io_state.unit, 208);
  return decode_marker(marker) == n ? 0 : ioerr(208, io_state.unit);
}

int32_t load_record(UnitSlot& slot) {
  UnitStream* stream = slot.stream;
  UnitRecord& rec = slot.rec;
  unsigned char marker[kMarkerBytes];
  const size_t got = read_bytes(stream, marker, kMarkerBytes);
  if (got == 0 && !stream->error()) {
    stream->clear_error();
    rec.end_mark = 1;
    return ioerr(-1, io_state.unit);
  }
  if (got < kMarkerBytes) return short_read(stream, io_state.unit, 208);
  const int32_t n = decode_marker(marker);
  if (n < 0) return ioerr(208, io_state.unit);
  rec.record_length = n;
  if (int32_t failed = read_body(rec, stream, n)) return failed;
  io_state.input_length = n;
  rec.end_mark = 0;
  return 0;
}

// Marker, data, marker, from a buffer of its own when the stream has no
// room for the record: small records as one piece, large ones straight
// from the buffer.  0 or the host error number.
[[gnu::noinline]] int write_record_slowly(UnitStream* stream, const char* data, int32_t n) {
  unsigned char marker[kMarkerBytes];
  encode_marker(n, marker);
  const size_t whole = static_cast<size_t>(n) + 2 * kMarkerBytes;
  if (n <= kSmallRecord) {
    unsigned char piece[kSmallRecord + 2 * kMarkerBytes];
    std::memcpy(piece, marker, kMarkerBytes);
    if (n > 0) std::memcpy(piece + kMarkerBytes, data, static_cast<size_t>(n));
    std::memcpy(piece + kMarkerBytes + n, marker, kMarkerBytes);
    return stream->put_record(piece, whole);
  }
  int failed = stream->put(marker, kMarkerBytes);
  if (!failed) failed = stream->put(data, static_cast<size_t>(n));
  if (!failed) failed = stream->put_record(marker, kMarkerBytes);
  return failed;
}

// Writes the record of N bytes at DATA: a small one goes whole into the
// room the stream has for it.  0 or the host error number.
[[gnu::always_inline]] inline int write_record(UnitStream* stream, const char* data, int32_t n) {
  const size_t whole = static_cast<size_t>(n) + 2 * kMarkerBytes;
  if (n <= kSmallRecord)
    if (char* at = stream->room(whole)) {
      unsigned char marker[kMarkerBytes];
      encode_marker(n, marker);
      std::memcpy(at, marker, kMarkerBytes);
      copy_bytes(at + kMarkerBytes, data, static_cast<size_t>(n));
      std::memcpy(at + kMarkerBytes + n, marker, kMarkerBytes);
      stream->put_in_room(whole);
      return 0;
    }
  return write_record_slowly(stream, data, n);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_writeu(int32_t unit, int32_t error_flag) {
  begin_statement(false, Reach::kStartFields);
  set_handling(error_flag != 0, false, false);
  if (int32_t refused = check_unit(unit, kActionWrite, 153)) return refused;
  UnitSlot& slot = unit_table[unit];
  io_state.unit = unit;
  io_state.limit = slot.rec.recl;
  io_state.input_length = 0;
  io_state.pos = 0;
  if (slot.rec.last_op == kRead) reposition(slot.stream);
  slot.rec.last_op = kWritten;
  slot.rec.end_mark = 0;
  io_state.source.emplace<BinaryRecords>();
  return 0;
}

RT_API int32_t f90_endwriteu(void) {
  io_state.active = 0;
  UnitSlot& slot = unit_table[io_state.unit];
  if (active_large_record()) return finish_large_write(io_state.pos);
  if (int failed = write_record(slot.stream, slot.rec.buffer, io_state.pos))
    return host_error(io_state.unit, failed);
  return 0;
}

RT_API int32_t f90_readu(int32_t unit, int32_t flags) {
  begin_statement(false, Reach::kStartFields);
  set_handling(flags == -1, flags != 0, flags == -1);
  if (int32_t refused = check_unit(unit, kActionRead, 151)) return refused;
  UnitSlot& slot = unit_table[unit];
  if (slot.rec.last_op == kWritten) return ioerr(146);
  io_state.unit = unit;
  io_state.limit = slot.rec.recl;
  io_state.input_length = 0;
  io_state.pos = 0;
  slot.rec.last_op = kRead;
  io_state.source.emplace<BinaryRecords>();
  return load_record(slot);
}

RT_API int32_t f90_endreadu(void) {
  io_state.active = 0;
  if (active_large_record()) finish_large_read(io_state.input_length);
  statement_record().record_length = 0;
  return 0;
}

}  // extern "C"
