// The walk of a format text: one process-wide record for the statement in
// progress.  The text is read in place each time the walk reaches a
// descriptor; nothing is compiled or allocated.
#pragma once

#include <cstdint>

#include "vexil/edit/transfer_start.h"

namespace vexil {

constexpr int32_t kMaxGroupDepth = 20;

struct FormatGroup {
  int32_t start = 0;    // index just after the group's "("
  int32_t passes = 0;   // passes of the group still to make
  // At the start of the current pass: the walk's effect and bend counts
  // and pos.  A pass that leaves the effects and pos as they were changes
  // nothing when repeated.
  uint32_t effects = 0;
  uint32_t bends = 0;
  int32_t pos = 0;
  // The lowest and highest positions the current pass has moved to.
  int64_t low = 0, high = 0;
};

struct FormatState {
  const char* text = nullptr;
  // Indices into the text (at most 2^31 - 1 characters).
  int32_t end = -1;          // index of the last character of the text
  int32_t cursor = 0;        // index of the next character to examine
  bool finished = false;     // the final ")" has been reached
  int32_t depth = 0;
  FormatGroup groups[kMaxGroupDepth + 1];
  int32_t reversion_point = 0;
  int32_t reversion_depth = 0;
  int32_t reversion_count = 1;
  int32_t repeat = 1;         // r: repeat count, H length or X spacing
  bool repeat_given = false;  // a data descriptor with a repeat count is pending
  char letter = ')';          // pending descriptor: a data letter, ')' or ':'
  char variant = 0;           // for E: 'N' (EN), 'S' (ES) or 0
  int32_t w = 0, d = 0, e = -1, m = 1;
  // Data descriptors, literals and slashes met so far (wraps harmlessly).
  uint32_t effects = 0;
  // Moves that were not plain shifts of pos: T, and TL, TR or X stopped at
  // the left tab limit or the largest position (wraps harmlessly).
  uint32_t bends = 0;
};


extern FormatState format_state;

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
  if (format_state.letter == ')' || format_state.letter == ':') return definitely_next_edit(direction);
  return 0;
}

}  // namespace vexil
