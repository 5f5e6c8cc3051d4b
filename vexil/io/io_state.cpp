#include "vexil/io/io_state.h"
#include "vexil/edit/list_reader.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

namespace vexil {

IoState io_state;

void begin_statement(bool keep_iostat) {
  if (io_state.active) crash("Recursive I/O reference");
  // A list-directed READ may leave its text buffer for a repeat count that
  // no item took up.
  list_input::release_text();
  const int32_t iostat = io_state.iostat;
  io_state = IoState{};
  io_state.active = 1;
  if (keep_iostat) io_state.iostat = iostat;
}

void check_not_in_transfer() {
  if (io_state.active) crash("Recursive i/o reference");
}

// The record is dropped (the next READ on the unit starts a fresh one), then
// the READ ends as its end routine ends it: SIZE= gets the characters
// transferred so far and the statement is released.
void abandon_formatted_read() {
  io_state.pos = 0;
  if (UnitSlot* slot = unit_slot(io_state.unit)) slot->rec.record_length = 0;
  f90_endread();
}

}  // namespace vexil

extern "C" RT_API void lock_io(void) { vexil::begin_statement(); }
