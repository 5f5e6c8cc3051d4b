#include "vexil/io/io_state.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame.h"
#include "vexil/units.h"

namespace vexil {

IoState io_state;
int32_t high_water = 0;

void check_not_in_transfer() {
  if (io_state.active) crash("Recursive i/o reference");
}

void abandon_formatted_read() {
  io_state.pos = 0;
  if (UnitSlot* slot = unit_slot(io_state.unit)) {
    slot->rec.record_length = 0;
    slot->rec.record_pos = 0;
  }
  io_state.formatted_read = 0;
  io_state.nonadvancing_read = 0;
  io_state.active = 0;
}

}  // namespace vexil

extern "C" RT_API void lock_io(void) {
  using vexil::io_state;
  if (io_state.active) crash("Recursive I/O reference");
  io_state.active = 1;
  io_state.iostat = 0;
}
