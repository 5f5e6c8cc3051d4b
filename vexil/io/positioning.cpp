// REWIND, BACKSPACE and ENDFILE on sequential units.  A sequential file ends
// after its last written record, so output is completed and the file cut at
// the position before a unit moves away from it.
#include "vexil/io/stream_ops.h"
#include "vexil/io/io_state.h"
#include "vexil/io/length_marker.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame/fatal.h"
#include "vexil/positioning.h"

#include <algorithm>
#include <cerrno>

namespace vexil {

namespace {

constexpr int64_t kScanChunk = 4096;

// The checks every positioning statement begins with; 0 or the condition.
int32_t start(int32_t unit, int32_t error_flag) {
  check_not_in_transfer();
  set_handling(error_flag != 0, false, false);
  UnitSlot* slot = unit_slot(unit);
  if (!slot) return ioerr(147, unit);
  if (!slot->stream) return ioerr(148, unit);
  return 0;
}

// Buffered output that cannot be written is the host's error; only a
// refused cut is 209.
int32_t cut_file(int32_t unit) {
  FILE* stream = unit_table[unit].stream;
  errno = 0;
  if (std::fflush(stream) != 0) return host_error(unit, errno);
  return cut_at_position(stream) == 0 ? 0 : ioerr(209, unit);
}

// The partial record of a non-advancing WRITE is written with its line end,
// then the file ends here.
// An empty partial record adds no line, and the record is complete either way.
int32_t complete_output(int32_t unit) {
  UnitRecord& rec = unit_table[unit].rec;
  if (rec.form == 0 && rec.record_length != 0)
    if (int32_t failure = write_partial_record(unit, true)) return host_error(unit, failure);
  rec.set(kNonadvancingPending, false);
  return cut_file(unit);
}

void forget_input_record(UnitRecord& rec) {
  rec.record_length = 0;
  rec.record_pos = 0;
  rec.end_mark = 0;
}

int32_t move_to(int32_t unit, int64_t offset) {
  FILE* stream = unit_table[unit].stream;
  if (int err = seek_stream(stream, offset)) return host_error(unit, err);
  std::clearerr(stream);
  return 0;
}

// The length marker at AT.
int32_t marker_at(int32_t unit, int64_t at, int32_t* n) {
  FILE* stream = unit_table[unit].stream;
  if (int32_t failed = move_to(unit, at)) return failed;
  unsigned char marker[kMarkerBytes];
  errno = 0;
  if (read_bytes(stream, marker, kMarkerBytes) < kMarkerBytes) return short_read(stream, unit, 208, errno);
  *n = decode_marker(marker);
  return 0;
}

// The start of an unformatted record that ends at OFFSET: its trailing
// length marker gives the length, and the leading marker there must agree.
int32_t find_previous_unformatted(int32_t unit, int64_t offset, int64_t* target) {
  if (offset < kMarkerBytes) return ioerr(208, unit);
  int32_t n = 0;
  if (int32_t failed = marker_at(unit, offset - kMarkerBytes, &n)) return failed;
  const int64_t start = offset - 2 * kMarkerBytes - int64_t{n};
  if (n < 0 || start < 0) return ioerr(208, unit);
  int32_t leading = 0;
  if (int32_t failed = marker_at(unit, start, &leading)) return failed;
  if (leading != n) return ioerr(208, unit);
  *target = start;
  return 0;
}

// As above; a BACKSPACE that fails leaves the unit at OFFSET.
int32_t previous_unformatted(int32_t unit, int64_t offset, int64_t* target) {
  const int32_t failed = find_previous_unformatted(unit, offset, target);
  if (failed) {
    FILE* stream = unit_table[unit].stream;
    seek_stream(stream, offset);
    std::clearerr(stream);
  }
  return failed;
}

// The start of the text line that ends at OFFSET: just after the line end
// before it, found by reading back in chunks, or the start of the file.  The
// line's own last byte (its line end) is not looked at.
int32_t previous_line(int32_t unit, int64_t offset, int64_t* target) {
  FILE* stream = unit_table[unit].stream;
  char chunk[kScanChunk];
  for (int64_t end = offset - 1; end > 0;) {
    const int64_t start = std::max<int64_t>(0, end - kScanChunk);
    if (int32_t failed = move_to(unit, start)) return failed;
    const auto want = static_cast<size_t>(end - start);
    errno = 0;
    const size_t got = read_bytes(stream, chunk, want);
    if (got < want) return short_read(stream, unit, 178, errno);
    for (size_t i = got; i-- > 0;)
      if (chunk[i] == '\n') {
        *target = start + static_cast<int64_t>(i) + 1;
        return 0;
      }
    end = start;
  }
  *target = 0;
  return 0;
}

int32_t backspace(int32_t unit) {
  UnitSlot& slot = unit_table[unit];
  UnitRecord& rec = slot.rec;
  // After a READ that met the end of the file the unit stands after the
  // last record: it stays there, so a WRITE appends.
  if (rec.end_mark && rec.last_op == kRead) {
    rec.end_mark = 0;
    rec.last_op = kBackspaced;
    reposition(slot.stream);
    std::clearerr(slot.stream);
    return 0;
  }
  if (rec.last_op == kEndfile) {
    rec.last_op = kBackspaced;
    return 0;
  }
  if (rec.last_op == kWritten)
    if (int32_t failed = complete_output(unit)) return failed;
  rec.last_op = kBackspaced;
  errno = 0;
  const int64_t offset = stream_offset(slot.stream);
  if (offset < 0) return host_error(unit, errno);
  const bool loaded = rec.form == 0 && rec.record_length != 0 && rec.record_offset >= 0;
  const int64_t loaded_at = rec.record_offset;
  forget_input_record(rec);
  if (offset == 0) return 0;
  int64_t target = loaded_at;
  if (!loaded) {
    int32_t failed = rec.form == 1 ? previous_unformatted(unit, offset, &target)
                                   : previous_line(unit, offset, &target);
    if (failed) return failed;
  }
  return move_to(unit, target);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_rewind(int32_t unit, int32_t error_flag) {
  if (int32_t refused = start(unit, error_flag)) return refused;
  UnitRecord& rec = unit_table[unit].rec;
  if (rec.access != kSequential) return ioerr(150, unit);
  if (!rec.has(kPositionable)) return ioerr(177, unit);
  if (rec.last_op == kWritten)
    if (int32_t failed = complete_output(unit)) return failed;
  forget_input_record(rec);
  if (int32_t failed = move_to(unit, 0)) return failed;
  rec.last_op = kRewound;
  return 0;
}

RT_API int32_t f90_backspace(int32_t unit, int32_t error_flag) {
  if (int32_t refused = start(unit, error_flag)) return refused;
  const UnitRecord& rec = unit_table[unit].rec;
  if (!rec.has(kPositionable)) return ioerr(149, unit);
  if (rec.access != kSequential) return ioerr(150, unit);
  return backspace(unit);
}

RT_API int32_t f90_endfile(int32_t unit, int32_t error_flag) {
  if (int32_t refused = start(unit, error_flag)) return refused;
  UnitRecord& rec = unit_table[unit].rec;
  if (rec.access != kSequential) return ioerr(150, unit);
  if (rec.action == kActionRead) return ioerr(153, unit);
  if (rec.last_op == kEndfile) return ioerr(173, unit);
  if (rec.last_op == kWritten && rec.form == 0 && rec.record_length != 0)
    if (int32_t failure = write_partial_record(unit, true)) return host_error(unit, failure);
  rec.set(kNonadvancingPending, false);
  rec.last_op = kEndfile;
  forget_input_record(rec);
  return rec.has(kPositionable) ? cut_file(unit) : 0;
}

}  // extern "C"
