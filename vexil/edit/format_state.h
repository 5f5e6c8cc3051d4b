// The walk of a format, kept in the record of the statement in progress.
// The text is parsed once (format_items.h); the walk steps through its items
// and copies literal text from the text itself.
#pragma once

#include <cstdint>

#include "vexil/edit/format_record.h"
#include "vexil/edit/transfer_start.h"
#include "vexil/io/io_state.h"

namespace vexil {

// The walk of the running statement, in the statement record.
inline FormatState& format_state = io_state.format;

// Marks the start of a pass of G.
inline void start_pass(FormatGroup& g, int32_t pos) {
  g.effects = format_state.effects;
  g.bends = format_state.bends;
  g.pos = pos;
  g.low = g.high = pos;
}

// A group started afresh (opened, or entered again by reversion).
inline void restart_group(FormatGroup& g, int32_t pos) { start_pass(g, pos); }

inline bool is_input(int32_t direction) { return direction == kInput; }

// True when the walk stands at a data edit descriptor.
inline bool data_descriptor_pending() {
  return format_state.letter != kAtFinalParenthesis && format_state.letter != kAtColon;
}

// Brings the record up to io_state.pos from column C0 (see the walk).
int32_t position_file_from(int32_t c0, int32_t direction);
// Ends the current record (slash, reversion).
int32_t slash_edit(int32_t direction);

}  // namespace vexil

extern "C" {
// The walk, for the item routines of both directions.  Every item routine
// (1) makes sure a data descriptor is pending (pending_data_descriptor),
// (2) checks that format_state.letter suits its type and edits with w, d,
// e, m and the variant, (3) walks on with maybe_next_edit so that the
// control descriptors after it take effect.
RT_API int32_t maybe_next_edit(int32_t direction);
RT_API int32_t definitely_next_edit(int32_t direction);
}

namespace vexil {

// Step 1 of every item routine: 0 with a data descriptor pending, or the
// statement's status.
inline int32_t pending_data_descriptor(int32_t direction) {
  if (!data_descriptor_pending()) return definitely_next_edit(direction);
  return 0;
}

}  // namespace vexil
