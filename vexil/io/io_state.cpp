#include "vexil/io/io_state.h"
#include "vexil/edit/list_reader.h"
#include "vexil/io/unit_table.h"
#include "vexil/frame.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

namespace vexil {

IoState io_state;

namespace {

// A fresh statement's parts, copied in whole at each start.
constexpr StatementParts kFreshParts{};
constexpr FormatWalk kFreshWalk{};

}  // namespace

void begin_statement(bool keep_iostat, Reach reach) {
  if (io_state.active) crash("Recursive I/O reference");
  const int32_t iostat = io_state.iostat;
  if (io_state.reached == Reach::kStartFields) {
    // Only the fields the last statement could write differ from a fresh
    // record's.
    static_cast<Modes&>(io_state) = kFreshParts;
    io_state.unit = kFreshParts.unit;
    set_handling(false, false, false);
    io_state.pos = kFreshParts.pos;
    io_state.limit = kFreshParts.limit;
    io_state.input_length = kFreshParts.input_length;
    io_state.iostat = kFreshParts.iostat;
  } else {
    // A list-directed READ may leave its text buffer for a repeat count
    // that no item took up.
    if (io_state.list_reader.buffer) list_input::release_text();
    // Each part is reset as a whole; the kind's part is chosen by the
    // start, and the walk's groups are set as they open.
    static_cast<StatementParts&>(io_state) = kFreshParts;
    static_cast<FormatWalk&>(io_state.format) = kFreshWalk;
  }
  io_state.source.emplace<std::monostate>();
  io_state.reached = reach;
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
