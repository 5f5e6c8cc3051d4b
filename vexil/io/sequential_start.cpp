#include "vexil/io/sequential_start.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame.h"
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/io/io_state.h"

#include <cerrno>

namespace vexil {

int32_t reposition_after_read(UnitStream* stream) {
  const int failed = stream->reposition();
  return failed ? host_error(io_state.unit, failed) : 0;
}

int32_t check_formatted_sequential(int32_t unit, int32_t action) {
  UnitSlot* slot = unit_slot(unit);
  if (!slot) return ioerr(147, unit);
  const UnitRecord& rec = slot->rec;
  // A null stream always means not connected (a closed unit keeps its access).
  if (!slot->stream) return ioerr(rec.access == kNeverConnected ? 150 : 148, unit);
  if (rec.access != kSequential) return ioerr(150, unit);
  if (!(rec.action & action)) return ioerr(action == kActionRead ? 151 : 153, unit);
  if (rec.form != 0) return ioerr(152, unit);
  return 0;
}

namespace {

// The unit becomes the statement's record source.
TextRecords& take_unit(int32_t unit, Specifier advance) {
  io_state.unit = unit;
  UnitSlot& slot = unit_table[unit];
  TextRecords& text = io_state.source.emplace<TextRecords>();
  text.slot = &slot;
  text.record = slot.rec.buffer;
  text.advancing = advancing_from(advance);
  return text;
}

// A sequential transfer cannot follow ENDFILE without a BACKSPACE or REWIND.
int32_t check_not_after_endfile(int32_t unit) {
  return unit_table[unit].rec.last_op == kEndfile ? ioerr(210, unit) : 0;
}

}  // namespace

int32_t start_sequential_output(int32_t unit, Specifier advance) {
  if (int32_t r = check_formatted_sequential(unit, kActionWrite)) return r;
  UnitSlot& slot = *take_unit(unit, advance).slot;
  UnitRecord& rec = slot.rec;
  if (int32_t r = check_not_after_endfile(unit)) return r;
  if (rec.last_op == kRead)
    if (int32_t r = reposition_after_read(slot.stream)) return r;
  // Only the partial record of a non-advancing WRITE is continued; what a
  // non-advancing READ left in the buffer is input, never output.  That
  // partial record stays pending until a record takes it out or the WRITE
  // ends, so a WRITE that fails does not lose it.
  if (!rec.has(kNonadvancingPending)) rec.record_length = rec.record_pos = 0;
  rec.last_op = kWritten;
  io_state.limit = rec.recl;
  io_state.pos = io_state.left_tab_limit = rec.record_length;
  io_state.high_water = io_state.pos;
  set_modes(rec.modes);
  return 0;
}

int32_t start_sequential_input(int32_t unit, Specifier advance, int32_t* size) {
  if (int32_t r = check_formatted_sequential(unit, kActionRead)) return r;
  const bool advancing = take_unit(unit, advance).advancing;
  io_state.size = size;
  if (size && advancing) fatal("SIZE= is not valid without ADVANCE='NO'");
  UnitRecord& rec = unit_table[unit].rec;
  if (rec.last_op == kWritten) return ioerr(146);
  if (int32_t r = check_not_after_endfile(unit)) return r;
  io_state.limit = rec.recl;
  set_modes(rec.modes);
  if (!advancing && !io_state.eor_handled) io_state.pad = kPadNo;
  io_state.input_length = rec.record_length;
  io_state.pos = io_state.left_tab_limit = rec.record_pos;
  io_state.high_water = -1;
  rec.last_op = kRead;
  return 0;
}

bool advancing_from(Specifier advance) {
  if (!advance.given() || cidata_match(advance.text, advance.length, "YES")) return true;
  if (cidata_match(advance.text, advance.length, "NO")) return false;
  fatal("ADVANCE= specifier must be 'YES' or 'NO'");
}

}  // namespace vexil
