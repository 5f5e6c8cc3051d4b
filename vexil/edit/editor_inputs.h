// What the item routines hand the editors, taken from the running statement:
// the pending data edit descriptor, the modes in force and the record.
#pragma once

#include "vexil/edit/edit_descriptor.h"
#include "vexil/edit/output_editing.h"
#include "vexil/edit/format_state.h"
#include "vexil/edit/input_field.h"
#include "vexil/io/io_state.h"

namespace vexil {

inline EditDescriptor pending_edit() {
  const FormatState& f = format_state;
  return {f.letter, f.variant, f.w, f.d, f.e, f.m};
}

inline EditModes statement_modes() {
  return {io_state.scale, io_state.plus_sign != 0, io_state.blank != 0, io_state.pad != 0};
}

inline RecordSink statement_sink() {
  return {io_state.sink_puts, io_state.sink_record ? io_state.sink_record() : nullptr, &io_state.pos,
          io_state.limit};
}

inline input::FieldSource statement_source() {
  return {&io_state.pos,          io_state.input_length, io_state.sink_getc, io_state.sink_gets,
          io_state.sink_take,     io_state.input_record, &io_state.transferred};
}

}  // namespace vexil
