// The walk from one data edit descriptor to the next: control and character
// string descriptors take effect on the way, groups repeat, and the walk
// stops at a data descriptor, a colon or the final parenthesis.
#include "vexil/edit/format_items.h"
#include "vexil/edit/format_state.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

#include <algorithm>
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

// pos becomes P (clamped); the pass of the innermost group notes where it
// went, and a move that was not a plain shift counts as a bend.
void move_to(int64_t p, bool shift) {
  io_state.pos = clamp_position(p);
  if (!shift || io_state.pos != p) ++F.bends;
  if (F.depth == 0) return;
  FormatGroup& g = F.groups[F.depth];
  g.low = std::min(g.low, int64_t{io_state.pos});
  g.high = std::max(g.high, int64_t{io_state.pos});
}

// Tn, TLn, TRn: move only; never left of the statement's start.
int32_t tab_edit(const FormatItem& item, int32_t c0, int32_t direction) {
  const int32_t n = item.r;
  const bool shift = item.variant == 'L' || item.variant == 'R';
  int64_t p = item.variant == 'L'   ? int64_t{io_state.pos} - n
              : item.variant == 'R' ? int64_t{io_state.pos} + n
                                    : n - 1;
  const bool stopped = p < io_state.left_tab_limit;
  if (stopped) p = io_state.left_tab_limit;
  move_to(p, shift && !stopped);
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

// The passes after the one just ended that would each follow its path
// shifted by MOVED (it only moved pos, by plain shifts) are made in one
// step, as many as remain or as keep the path within the left tab limit and
// the largest position; the pass that meets a limit is walked as it comes.
void shift_passes(FormatGroup& g, int64_t moved) {
  const int64_t left = int64_t{g.passes} - 1;
  const int64_t room = moved > 0 ? (INT32_MAX - g.high) / moved : (g.low - io_state.left_tab_limit) / -moved;
  const int64_t k = std::min(left, room);
  if (k <= 0) return;
  io_state.pos = static_cast<int32_t>(io_state.pos + k * moved);
  g.passes -= static_cast<int32_t>(k);
  if (moved > 0)
    g.high += k * moved;
  else
    g.low += k * moved;
}

// The enclosing group's pass took every position of G's pass.
void merge_into_parent(const FormatGroup& g) {
  if (F.depth < 2) return;
  FormatGroup& parent = F.groups[F.depth - 1];
  parent.low = std::min(parent.low, g.low);
  parent.high = std::max(parent.high, g.high);
}

// ")" of a group: another pass, or out of it.  Returns true at the final ")".
// A pass that wrote nothing, used no data descriptor and ended where it
// began would do the same again, so the passes left are not made:
// "(2147483647(SP),I2)" takes one pass, not 2^31.  A pass that only shifted
// pos is followed by as many shifted copies as stay clear of the limits in
// one step: "(2000000000X,2000000000(TL1),I1)" reaches position 0 at once.
bool close_group() {
  if (F.depth == 0) return true;
  FormatGroup& g = F.groups[F.depth];
  const bool quiet = g.effects == F.effects;
  const int64_t moved = int64_t{io_state.pos} - g.pos;
  const bool inert = quiet && moved == 0;
  if (quiet && moved != 0 && g.bends == F.bends) shift_passes(g, moved);
  merge_into_parent(g);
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
      move_to(int64_t{io_state.pos} + r, true);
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
