#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

namespace vexil {

IoState io_state;
int32_t high_water = 0;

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

extern "C" RT_API void lock_io(void) {
  using vexil::io_state;
  if (io_state.active) crash("Recursive I/O reference");
  io_state.active = 1;
  io_state.iostat = 0;
}
