// Formatted and list-directed READ on external sequential units: each record
// is one line of the file, loaded into the unit's buffer.
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"
#include "vexil/io/line_record.h"
#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

#include <cerrno>
#include <cstring>

namespace vexil {

namespace {

TextRecords& text() { return io_state.records<TextRecords>(); }

UnitSlot& current() { return *text().slot; }

// Characters left in the record at pos (0 when pos is outside it).
int32_t left() {
  const int32_t pos = io_state.pos;
  return pos < 0 || pos >= io_state.input_length ? 0 : io_state.input_length - pos;
}

// Loads the next record: the READ side's record end.
int32_t load_record() {
  UnitSlot& slot = current();
  UnitRecord& rec = slot.rec;
  int32_t length = 0;
  // BACKSPACE returns here over a record a non-advancing READ left loaded.
  rec.record_offset = slot.stream->offset();
  const LineStatus status = read_line(slot.stream, rec.buffer, rec.recl, &length);
  if (status == LineStatus::kError) return host_error(io_state.unit, errno);
  if (status == LineStatus::kEndOfFile) {
    rec.end_mark = 1;  // BACKSPACE then leaves the unit at the end
    return ioerr(-1, io_state.unit);
  }
  rec.end_mark = 0;
  if (status == LineStatus::kTooLong) return ioerr(104);
  io_state.input_length = rec.record_length = length;
  io_state.pos = io_state.left_tab_limit = 0;
  return 0;
}

// The first character of the next line, left unread.  Only a regular file
// is looked ahead in: a terminal or pipe would wait for more input.
bool peek_next_record(char* c) {
  UnitSlot& slot = current();
  if (!slot.rec.regular_file) return false;
  char next = 0;
  if (!slot.stream->peek(&next) || next == '\n' || next == '\r') return false;
  *c = next;
  return true;
}

// The record's characters in place for a field (see sink_take_fn).
int32_t take_from_record(int32_t count, const char** piece) {
  const int32_t n = count < left() ? count : left();
  *piece = text().record + io_state.pos;
  io_state.pos += n;
  io_state.transferred += n;
  return n == count ? 0 : ioerr(-2, io_state.unit);
}

int32_t end_of_record() {
  if (text().advancing && !current().rec.modes.pad) return ioerr(207, io_state.unit);
  return ioerr(-2, io_state.unit);
}

}  // namespace

int32_t begin_formatted_read(int32_t unit, Specifier advance, int32_t* size, int32_t flags) {
  lock_io();
  set_handling(flags == -1, (flags & 1) != 0, (flags & 2) != 0);
  if (int32_t r = start_sequential_input(unit, advance, size)) return r;
  install_input_sinks(f90_getc, f90_gets, load_record, peek_next_record, take_from_record);
  io_state.input_record = text().record;  // what take_from_record hands over
  // From here a condition discards the record and ends the READ.
  io_state.formatted_read = 1;
  io_state.nonadvancing_read = text().advancing ? 0 : 1;
  if (io_state.input_length == 0) return load_record();
  return 0;
}

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t f90_read(int32_t unit, const char* format, int32_t format_len,
                        const char* advance, int32_t advance_len, int32_t* size,
                        int32_t flags) {
  if (int32_t r = begin_formatted_read(unit, {advance, advance_len}, size, flags)) return r;
  if (format) return establish_format(format, format_len, kInput) ? io_state.iostat : 0;
  return init_linput() ? io_state.iostat : 0;
}

RT_API int32_t f90_getc(char* c) {
  if (left() == 0) return end_of_record();
  *c = text().record[io_state.pos++];
  ++io_state.transferred;
  return 0;
}

RT_API int32_t f90_gets(char* text, int32_t count) {
  if (count <= 0) return 0;
  const int32_t n = count < left() ? count : left();
  std::memcpy(text, vexil::text().record + io_state.pos, static_cast<size_t>(n));
  io_state.pos += n;
  io_state.transferred += n;
  return n == count ? 0 : ioerr(-2, io_state.unit);
}

RT_API int32_t f90_endread(void) {
  if (UnitSlot* slot = unit_slot(io_state.unit)) {
    const auto* text = std::get_if<TextRecords>(&io_state.source);
    if (!text || text->advancing) slot->rec.record_length = 0;
    slot->rec.record_pos = io_state.pos;
  }
  if (io_state.size) *io_state.size = io_state.transferred;
  io_state.active = 0;
  io_state.formatted_read = 0;
  io_state.nonadvancing_read = 0;
  return 0;
}

}  // extern "C"
