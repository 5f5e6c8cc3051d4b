// READ and WRITE with REC= on direct-access units: fixed records of recl
// bytes, record k at offset (k - 1) * recl, computed in 64 bits.
#include "vexil/io/direct_records.h"
#include "vexil/io/io_state.h"
#include "vexil/io/large_record.h"
#include "vexil/io/record_buffer.h"
#include "vexil/edit/transfer_start.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/direct.h"
#include "vexil/units.h"

#include <cerrno>
#include <cstring>

namespace vexil {

namespace {

enum Transfer : uint32_t { kWriting = 0, kReading = 1, kFormatted = 2 };

// Checks the unit and moves its stream to the record: 0 or the condition.
int32_t start(int32_t unit, int32_t record, uint32_t transfer) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot) return ioerr(147, unit);
  if (!slot->stream) return ioerr(148, unit);
  UnitRecord& rec = slot->rec;
  if (rec.access != kDirect) return ioerr(179, unit);
  const bool reading = transfer & kReading;
  const auto action = static_cast<uint32_t>(rec.action);
  if (reading && !(action & kActionRead)) return ioerr(151, unit);
  if (!reading && !(action & kActionWrite)) return ioerr(153, unit);
  const bool formatted = transfer & kFormatted;
  if (formatted && rec.form != 0) return ioerr(152, unit);
  if (!formatted && rec.form != 1) return ioerr(154, unit);
  if (record < 1) return ioerr(180, record);
  io_state.unit = unit;
  io_state.limit = rec.recl;
  rec.record_number = record;
  rec.last_op = reading ? kRead : kWritten;
  // Nothing of the stream's own buffer may stand between the records and
  // the descriptor.
  if (int failed = slot->stream->flush()) return host_error(unit, failed);
  set_direct_offset((int64_t{record} - 1) * rec.recl);
  return 0;
}

// The unit's modes for a formatted statement.
void copy_modes() { set_modes(statement_record().modes); }

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_dwrite(int32_t unit, const char* format, int32_t format_len, int32_t record,
                          int32_t error_flag) {
  lock_io();
  set_handling(error_flag != 0, false, false);
  if (int32_t refused = start(unit, record, kWriting | kFormatted)) return refused;
  io_state.pos = 0;
  io_state.left_tab_limit = 0;
  install_output_sinks(f90_dputc, f90_dputs, f90_dendrec, direct_record);
  copy_modes();
  io_state.high_water = 0;
  return establish_format(format, format_len, kOutput) ? io_state.iostat : 0;
}

RT_API int32_t f90_enddwrite(void) {
  // A leftward tab in the last record does not lose what lies to its right.
  if (io_state.high_water > io_state.pos) io_state.pos = io_state.high_water;
  if (f90_dendrec()) return io_state.iostat;
  statement_record().record_length = 0;
  io_state.active = 0;
  return 0;
}

RT_API int32_t f90_dread(int32_t unit, const char* format, int32_t format_len, int32_t record,
                         int32_t* size, int32_t flags) {
  lock_io();
  set_handling(flags == -1, flags & 1, flags & 2);
  if (int32_t refused = start(unit, record, kReading | kFormatted)) return refused;
  io_state.size = size;
  install_input_sinks(f90_dgetc, f90_dgets, f90_rdendrec, nullptr, take_direct);
  copy_modes();
  if (f90_rdendrec()) return io_state.iostat;
  return establish_format(format, format_len, kInput) ? io_state.iostat : 0;
}

RT_API int32_t f90_enddread(void) {
  if (io_state.size) *io_state.size = io_state.transferred;
  io_state.active = 0;
  return 0;
}

RT_API int32_t f90_dwriteu(int32_t unit, int32_t record, int32_t error_flag) {
  lock_io();
  set_handling(error_flag != 0, false, false);
  if (int32_t refused = start(unit, record, kWriting)) return refused;
  io_state.input_length = 0;
  io_state.pos = 0;
  return 0;
}

RT_API int32_t f90_enddwriteu(void) {
  io_state.active = 0;
  UnitRecord& rec = statement_record();
  // Bytes after the last item are zeros, never those of an earlier record.
  if (io_state.pos < rec.recl)
    std::memset(rec.buffer + io_state.pos, 0, static_cast<size_t>(rec.recl - io_state.pos));
  if (int32_t failed = write_direct_record()) return failed;
  ++rec.record_number;
  return 0;
}

RT_API int32_t f90_dreadu(int32_t unit, int32_t record, int32_t flags) {
  lock_io();
  set_handling(flags == -1, flags != 0, flags == -1);
  if (int32_t refused = start(unit, record, kReading)) return refused;
  return read_direct_record();
}

RT_API int32_t f90_enddreadu(void) {
  io_state.active = 0;
  ++statement_record().record_number;
  return 0;
}

}  // extern "C"
