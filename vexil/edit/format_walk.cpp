// The walk from one data edit descriptor to the next: control and character
// string descriptors take effect on the way, groups repeat, and the walk
// stops at a data descriptor, a colon or the final parenthesis.
#include "vexil/edit/format_items.h"
#include "vexil/edit/format_state.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

#include <climits>

namespace vexil {

namespace {

FormatState& F = format_state;

int32_t bring_up(int32_t c0, int32_t direction) {
  return io_state.pos > c0 ? position_file_from(c0, direction) : 0;
}

int32_t put_text(const char* text, int64_t count) {
  return count > 0 ? io_state.sink_puts(text, static_cast<int32_t>(count)) : 0;
}

// A quoted string from text index FROM up to its matching DELIM; two
// delimiters in a row stand for one.  The closing delimiter must come before
// the last character.
int32_t char_edit(char delim, int32_t from, int32_t& c0, int32_t direction) {
  if (int32_t rc = bring_up(c0, direction)) return rc;
  for (int32_t i = from;; ++i) {
    if (i >= F.end) return ioerr(137);
    if (F.text[i] != delim) continue;
    bool doubled = i + 1 < F.end && F.text[i + 1] == delim;
    if (int32_t rc = put_text(F.text + from, i - from + (doubled ? 1 : 0))) return rc;
    if (!doubled) break;
    from = ++i + 1;
  }
  if (io_state.pos > c0) c0 = io_state.pos;
  return 0;
}

// nH: the R characters of the text from index AT, which must end before its last.
int32_t H_edit(int32_t r, int32_t at, int32_t& c0, int32_t direction) {
  if (int32_t rc = bring_up(c0, direction)) return rc;
  if (r > F.end - at) return ioerr(137);
  if (int32_t rc = put_text(F.text + at, r)) return rc;
  if (io_state.pos > c0) c0 = io_state.pos;
  return 0;
}

int32_t clamp_position(int64_t p) {
  return static_cast<int32_t>(p > INT32_MAX ? INT32_MAX : p < INT32_MIN ? INT32_MIN : p);
}

// Tn, TLn, TRn: move only; never left of the statement's start.
int32_t tab_edit(const FormatItem& item, int32_t c0, int32_t direction) {
  const int32_t n = item.r;
  int64_t p = item.variant == 'L'   ? int64_t{io_state.pos} - n
              : item.variant == 'R' ? int64_t{io_state.pos} + n
                                    : n - 1;
  if (p < io_state.left_tab_limit) p = io_state.left_tab_limit;
  io_state.pos = clamp_position(p);
  if (!is_input(direction) && io_state.high_water < c0) io_state.high_water = c0;
  return 0;
}

int32_t slashes(int32_t r, int32_t& c0, int32_t direction) {
  if (io_state.pos > c0) io_state.pos = c0;
  for (int32_t i = 0; i < r; ++i)
    if (int32_t rc = slash_edit(direction)) return rc;
  c0 = 0;
  return 0;
}

int32_t open_group(int32_t r) {
  if (F.depth >= kMaxGroupDepth) return ioerr(118);
  F.groups[++F.depth] = FormatGroup{F.cursor, r};
  restart_group(F.groups[F.depth], io_state.pos);
  if (F.depth == 1) {
    F.reversion_point = F.cursor;
    F.reversion_depth = 1;
    F.reversion_count = r;
  }
  return 0;
}

// ")" of a group: another pass, or out of it.  Returns true at the final ")".
// A pass that wrote nothing, used no data descriptor and ended where it
// began would do the same again, so the passes left are not made:
// "(2147483647(SP),I2)" takes one pass, not 2^31.  Likewise, once two such
// passes in a row have only moved pos forward by the same distance, every
// pass left moves it that far again (nothing clamps a forward move short of
// the largest position), so they are made in one step:
// "(2147483647(1X),I1)" reaches its record end at once.
bool close_group() {
  if (F.depth == 0) return true;
  FormatGroup& g = F.groups[F.depth];
  const bool quiet = g.effects == F.effects;
  const int64_t moved = int64_t{io_state.pos} - g.pos;
  const bool inert = quiet && moved == 0;
  if (quiet && moved > 0 && moved == g.step && g.passes > 1) {
    io_state.pos = clamp_position(io_state.pos + moved * (g.passes - 1));
    --F.depth;
    return false;
  }
  g.step = quiet ? moved : 0;
  if (--g.passes > 0 && !inert) {
    F.cursor = g.start;
    start_pass(g, io_state.pos);
  } else {
    --F.depth;
  }
  return false;
}

enum class Step { kNext, kStop };

// Acts on the control ITEM.
int32_t act(const FormatItem& item, int32_t& c0, int32_t direction, Step& step) {
  bool input = is_input(direction);
  step = Step::kNext;
  const int32_t r = item.r;
  switch (item.kind) {
    case '(': return open_group(r);
    case ')':
      if (!close_group()) return 0;
      F.letter = kAtFinalParenthesis;
      F.finished = true;
      F.end = item.at;
      step = Step::kStop;
      return bring_up(c0, direction);
    case ':':
      F.letter = kAtColon;
      step = Step::kStop;
      return bring_up(c0, direction);
    case '/':
      ++F.effects;
      return slashes(r, c0, direction);
    case '\'': case '"':
      if (input) return ioerr(133);
      ++F.effects;
      return char_edit(item.raw, item.at, c0, direction);
    case 'H':
      if (input) return ioerr(133);
      ++F.effects;
      return H_edit(r, item.at, c0, direction);
    case 'X':
      io_state.pos = clamp_position(int64_t{io_state.pos} + r);
      return 0;
    case 'T': return tab_edit(item, c0, direction);
    case 'S':
      io_state.plus_sign = item.variant == '+' ? 1 : 0;
      return 0;
    case 'P':
      io_state.scale = r;
      return 0;
    case 'N':
      io_state.blank = r ? kBlankZero : kBlankNull;
      return 0;
    default:  // a fault of the text: the walk stays on it
      --F.cursor;
      step = Step::kStop;
      return item.given ? ioerr(r, item.w) : ioerr(r);
  }
}

bool is_data_letter(char u) {
  switch (u) {
    case 'A': case 'B': case 'D': case 'E': case 'F': case 'G': case 'I': case 'L': case 'O': case 'Z':
      return true;
    default: return false;
  }
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" RT_API int32_t maybe_next_edit(int32_t direction) {
  int32_t c0 = io_state.pos;
  if (!is_input(direction) && io_state.high_water >= 0 && io_state.high_water < io_state.pos) io_state.high_water = io_state.pos;
  if (F.repeat_given) {
    if (--F.repeat > 0) return 0;
    F.repeat_given = false;
  }
  if (F.finished) return 0;
  for (;;) {
    const FormatItem& item = F.items[F.cursor++];
    if (is_data_letter(item.kind)) {
      F.letter = item.kind;
      F.variant = item.variant;
      F.w = item.w;
      F.d = item.d;
      F.e = item.e;
      F.m = item.m;
      ++F.effects;
      F.repeat = item.r;
      F.repeat_given = item.given;
      return bring_up(c0, direction);
    }
    Step step;
    if (int32_t rc = act(item, c0, direction, step)) return rc;
    if (step == Step::kStop) return 0;
  }
}
