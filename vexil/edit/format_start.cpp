// Starting a format, reverting it when items remain at its end, and the two
// record moves that the walk makes: bringing a record up to a position and
// ending it.
#include "vexil/edit/format_items.h"
#include "vexil/edit/format_state.h"
#include "vexil/frame/fatal.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

#include <algorithm>
#include <cstring>

namespace vexil {

namespace {

FormatState& F = format_state;

// Walks on past colons: a colon only stops the walk when no item is left.
int32_t walk_past_colons(int32_t direction) {
  // At least one step is made, since the walk may be standing on the colon it has to leave.
  do {
    if (int32_t rc = maybe_next_edit(direction)) return rc;
  } while (F.letter == kAtColon);
  return 0;
}

void revert() {
  // Back to the reversion point. A point at depth 1 lies in a group whose count must be set up
  // again; its position and effect counts wait for restart_group.
  F.cursor = F.reversion_point;
  F.depth = F.reversion_depth;
  F.finished = false;
  if (F.depth == 1) F.groups[1] = FormatGroup{F.reversion_point, F.reversion_count};
}

constexpr int32_t kBlankRun = 256;
const char kBlanks[kBlankRun + 1] =
    "                                                                "
    "                                                                "
    "                                                                "
    "                                                                ";

}  // namespace

// Brings the record from C0, where it stood, to the target already stored in pos.
int32_t position_file_from(int32_t c0, int32_t direction) {
  int64_t target = io_state.pos;
  if (is_input(direction)) {
    // With padding, characters past the end of the record are not read, yet pos still ends at the
    // target. Without it they are asked for, and a fault from sink_getc is returned.
    int64_t readable = io_state.pad ? std::min<int64_t>(target, io_state.input_length) : target;
    io_state.pos = static_cast<int32_t>(c0);
    char c = 0;
    for (int64_t p = c0; p < readable; ++p)
      if (int32_t rc = io_state.sink_getc(&c)) return rc;
    io_state.pos = static_cast<int32_t>(target);
    return 0;
  }
  if (io_state.high_water < c0) io_state.high_water = c0;
  // A target inside what the record already holds is reached by moving.
  if (target <= io_state.high_water) return 0;
  // Blanks start at the end of what is written, not at C0, so nothing already there is
  // overwritten. From 10 to 300 takes runs of 256 and 34.
  io_state.pos = io_state.high_water;
  for (int64_t left = target - io_state.high_water; left > 0; left -= kBlankRun)
    if (int32_t rc = io_state.sink_puts(kBlanks, static_cast<int32_t>(std::min<int64_t>(left, kBlankRun))))
      return rc;
  return 0;
}

int32_t slash_edit(int32_t direction) {
  if (is_input(direction)) return io_state.sink_endrec();
  // After a move to the left, pos is behind the farthest character; the record must end at that
  // one.
  if (io_state.high_water > io_state.pos) io_state.pos = io_state.high_water;
  if (int32_t rc = io_state.sink_endrec()) return rc;
  io_state.high_water = io_state.pos;
  return 0;
}

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t establish_format(const char* text, int32_t length, int32_t direction) {
  // A length of -1 means a NUL-terminated text. A null text becomes empty first, so strlen does
  // not see it and the check for "(" reports 115.
  if (!text || length < -1) length = 0;
  if (length == -1) length = static_cast<int32_t>(std::strlen(text));
  F.finished = false;
  F.depth = 0;
  F.reversion_depth = 0;
  F.reversion_count = 1;
  F.repeat = 1;
  F.repeat_given = false;
  F.letter = kAtFinalParenthesis;
  F.text = text;
  F.end = length - 1;
  io_state.scale = 0;
  io_state.plus_sign = 0;
  int32_t i = 0;
  while (i < length && text[i] == ' ') ++i;
  if (i >= length || text[i] != '(') return ioerr(115, i < length ? text[i] : '\0');
  F.items = format_cache.items(text, length, i + 1);
  if (!F.items) fatal("Out of memory");
  // These index the parsed items, not the text, so 0 is the item just after the opening "(".
  F.cursor = F.reversion_point = 0;
  io_state.high_water = is_input(direction) ? -1 : io_state.pos;
  return maybe_next_edit(direction);
}

// Returns 0 only with a data descriptor pending, reverting the format at most once per call.
RT_API int32_t definitely_next_edit(int32_t direction) {
  if (!F.finished && F.letter == kAtColon)
    if (int32_t rc = walk_past_colons(direction)) return rc;
  if (data_descriptor_pending()) return 0;
  revert();
  if (int32_t rc = slash_edit(direction)) return rc;
  // Comes after slash_edit so that the group's pass starts from the position in the new record.
  if (F.depth == 1) restart_group(F.groups[1], io_state.pos);
  if (int32_t rc = walk_past_colons(direction)) return rc;
  // A whole pass without a data descriptor would repeat forever, so it is fault 117.
  if (!data_descriptor_pending()) return ioerr(117);
  return 0;
}

}  // extern "C"
