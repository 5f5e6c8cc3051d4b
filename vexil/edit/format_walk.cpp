// The walk from one data edit descriptor to the next: control and character
// string descriptors take effect on the way, groups repeat, and the walk
// stops at a data descriptor, a colon or the final parenthesis.
#include "vexil/edit/format_state.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

#include <algorithm>
#include <climits>

namespace vexil {

FormatState format_state;

namespace {

FormatState& F = format_state;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void skip_blanks() {
  while (F.cursor <= F.end && F.text[F.cursor] == ' ') ++F.cursor;
}

// The next non-blank character, left in place.  Running past the text, or
// standing on its last character when that is not ")", is error 116.
[[gnu::noinline]] int32_t nonblank_after_blanks(char& c) {
  skip_blanks();
  if (F.cursor > F.end || (F.cursor == F.end && F.text[F.cursor] != ')')) return ioerr(116);
  c = F.text[F.cursor];
  return 0;
}

inline int32_t nonblank(char& c) {
  if (F.cursor < F.end && F.text[F.cursor] != ' ') {
    c = F.text[F.cursor];
    return 0;
  }
  return nonblank_after_blanks(c);
}

// An unsigned integer; blanks may stand between its digits.  A value above
// HUGE(0) is as malformed as a missing one (120).
int32_t value(int32_t& out) {
  char c = 0;
  if (int32_t rc = nonblank(c)) return rc;
  if (!is_digit(c)) return ioerr(120);
  int64_t v = 0;
  do {
    v = v * 10 + (F.text[F.cursor] - '0');
    if (v > INT32_MAX) return ioerr(120);
    if (++F.cursor <= F.end && F.text[F.cursor] == ' ') skip_blanks();
  } while (F.cursor <= F.end && is_digit(F.text[F.cursor]));
  out = static_cast<int32_t>(v);
  return 0;
}

// A width, exponent width or position count: nonzero.
int32_t width(int32_t& out) {
  if (int32_t rc = value(out)) return rc;
  return out == 0 ? ioerr(121) : 0;
}

// True (and consumed) when the next non-blank character is WANTED.
int32_t accept(char wanted, bool& found) {
  char c = 0;
  found = false;
  if (int32_t rc = nonblank(c)) return rc;
  if (upper(c) == wanted) {
    found = true;
    ++F.cursor;
  }
  return 0;
}

int32_t peek_digit(bool& digit) {
  char c = 0;
  if (int32_t rc = nonblank(c)) return rc;
  digit = is_digit(c);
  return 0;
}

// w.d, then Ee when EXPONENT allows one.
int32_t real_shape(bool exponent) {
  bool found;
  if (int32_t rc = width(F.w)) return rc;
  if (int32_t rc = accept('.', found)) return rc;
  if (!found) return ioerr(122);
  if (int32_t rc = value(F.d)) return rc;
  F.e = -1;
  if (!exponent) return 0;
  if (int32_t rc = accept('E', found)) return rc;
  return found ? width(F.e) : 0;
}

// w[.m] of I, B, O and Z.
int32_t integer_shape() {
  bool found;
  if (int32_t rc = width(F.w)) return rc;
  F.m = 1;
  if (int32_t rc = accept('.', found)) return rc;
  return found ? value(F.m) : 0;
}

int32_t data_shape(char letter) {
  bool found;
  switch (letter) {
    case 'I': case 'O': case 'Z': case 'B': return integer_shape();
    case 'F': return real_shape(false);
    case 'D': return real_shape(false);
    case 'G': return real_shape(true);
    case 'E':
      F.variant = 0;
      if (int32_t rc = accept('N', found)) return rc;
      if (found) {
        F.variant = 'N';
      } else {
        if (int32_t rc = accept('S', found)) return rc;
        if (found) F.variant = 'S';
      }
      return real_shape(true);
    case 'L': return width(F.w);
    default: {  // A
      bool digit;
      F.w = 0;
      if (int32_t rc = peek_digit(digit)) return rc;
      return digit ? width(F.w) : 0;
    }
  }
}

int32_t bring_up(int32_t c0, int32_t direction) {
  return io_state.pos > c0 ? position_file_from(c0, direction) : 0;
}

int32_t put_text(const char* text, int64_t count) {
  return count > 0 ? io_state.sink_puts(text, static_cast<int32_t>(count)) : 0;
}

// A quoted string up to its matching DELIM; two delimiters in a row stand
// for one.  The closing delimiter must come before the last character.
int32_t char_edit(char delim, int32_t& c0, int32_t direction) {
  if (int32_t rc = bring_up(c0, direction)) return rc;
  int32_t from = F.cursor;
  for (int32_t i = from;; ++i) {
    if (i >= F.end) return ioerr(137);
    if (F.text[i] != delim) continue;
    bool doubled = i + 1 < F.end && F.text[i + 1] == delim;
    if (int32_t rc = put_text(F.text + from, i - from + (doubled ? 1 : 0))) return rc;
    if (!doubled) {
      F.cursor = i + 1;
      break;
    }
    from = ++i + 1;
  }
  if (io_state.pos > c0) c0 = io_state.pos;
  return 0;
}

// nH: the next R characters of the text, which must end before its last.
int32_t H_edit(int32_t r, int32_t& c0, int32_t direction) {
  if (int32_t rc = bring_up(c0, direction)) return rc;
  if (r > F.end - F.cursor) return ioerr(137);
  if (int32_t rc = put_text(F.text + F.cursor, r)) return rc;
  F.cursor += r;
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
int32_t tab_edit(int32_t c0, int32_t direction) {
  bool left, right = false;
  if (int32_t rc = accept('L', left)) return rc;
  if (!left)
    if (int32_t rc = accept('R', right)) return rc;
  int32_t n;
  if (int32_t rc = width(n)) return rc;
  int64_t p = left ? int64_t{io_state.pos} - n : right ? int64_t{io_state.pos} + n : n - 1;
  const bool stopped = p < io_state.left_tab_limit;
  if (stopped) p = io_state.left_tab_limit;
  move_to(p, (left || right) && !stopped);
  if (!is_input(direction) && high_water < c0) high_water = c0;
  return 0;
}

int32_t sign_edit() {
  bool plus, minus_s;
  if (int32_t rc = accept('P', plus)) return rc;
  if (!plus)
    if (int32_t rc = accept('S', minus_s)) return rc;
  io_state.plus_sign = plus ? 1 : 0;
  return 0;
}

// B: Bw[.m] is data; BN and BZ set the blank mode.
int32_t b_edit(bool given, bool& data) {
  char c = 0;
  data = false;
  if (int32_t rc = nonblank(c)) return rc;
  if (is_digit(c)) {
    data = true;
    return 0;
  }
  char u = upper(c);
  if (u != 'N' && u != 'Z') return ioerr(124, c);
  if (given) return ioerr(128);
  ++F.cursor;
  io_state.blank = u == 'Z' ? 1 : 0;
  return 0;
}

// +kP, -kP.
int32_t signed_scale(char sign) {
  int32_t k;
  bool p;
  if (int32_t rc = value(k)) return rc;
  if (int32_t rc = accept('P', p)) return rc;
  if (!p) return ioerr(123);
  io_state.scale = sign == '-' ? -k : k;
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

// Acts on one descriptor character U (already consumed) with repeat R.
int32_t act(char u, char raw, int32_t r, bool given, int32_t& c0, int32_t direction, Step& step) {
  bool input = is_input(direction);
  step = Step::kNext;
  switch (u) {
    case '(': return open_group(r);
    case ')':
      if (!close_group()) return 0;
      F.letter = ')';
      F.finished = true;
      F.end = F.cursor - 1;
      step = Step::kStop;
      return bring_up(c0, direction);
    case ':':
      F.letter = ':';
      step = Step::kStop;
      return bring_up(c0, direction);
    case '/':
      ++F.effects;
      return slashes(r, c0, direction);
    case '\'': case '"':
      if (given) return ioerr(130);
      if (input) return ioerr(133);
      ++F.effects;
      return char_edit(raw, c0, direction);
    case 'H':
      if (!given) return ioerr(129);
      if (input) return ioerr(133);
      ++F.effects;
      return H_edit(r, c0, direction);
    case 'X':
      if (!given) return ioerr(131);
      move_to(int64_t{io_state.pos} + r, true);
      return 0;
    case 'T':
      if (given) return ioerr(132);
      return tab_edit(c0, direction);
    case 'S':
      if (given) return ioerr(127);
      return sign_edit();
    case '+': case '-': return signed_scale(u);
    default: return ioerr(125, raw);
  }
}

bool is_data_letter(char u) {
  switch (u) {
    case 'A': case 'D': case 'E': case 'F': case 'G': case 'I': case 'L': case 'O': case 'Z':
      return true;
    default: return false;
  }
}

// Reads the repeat count (or kP) before a descriptor.  Returns with R and
// GIVEN set, or with SCALED true when the digits were a scale factor.
int32_t repeat_prefix(int32_t& r, bool& given, bool& scaled) {
  char c = 0;
  r = 1;
  given = scaled = false;
  if (int32_t rc = nonblank(c)) return rc;
  if (!is_digit(c)) return 0;
  if (int32_t rc = value(r)) return rc;
  if (int32_t rc = nonblank(c)) return rc;
  if (upper(c) == 'P') {
    io_state.scale = r;
    ++F.cursor;
    scaled = true;
    return 0;
  }
  if (r == 0) return ioerr(121);
  if (c == ',') return ioerr(126);
  given = true;
  return 0;
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" RT_API int32_t maybe_next_edit(int32_t direction) {
  int32_t c0 = io_state.pos;
  if (!is_input(direction) && high_water >= 0 && high_water < io_state.pos) high_water = io_state.pos;
  if (F.repeat_given) {
    if (--F.repeat > 0) return 0;
    F.repeat_given = false;
  }
  if (F.finished) return 0;
  for (;;) {
    char c = 0;
    if (int32_t rc = nonblank(c)) return rc;
    if (c == ',') {
      ++F.cursor;
      continue;
    }
    int32_t r;
    bool given, scaled;
    if (int32_t rc = repeat_prefix(r, given, scaled)) return rc;
    if (scaled) continue;
    char raw = F.text[F.cursor++];
    char u = upper(raw);
    bool data = is_data_letter(u);
    if (u == 'B')
      if (int32_t rc = b_edit(given, data)) return rc;
    if (data) {
      if (int32_t rc = data_shape(u)) return rc;
      F.letter = u;
      ++F.effects;
      F.repeat = r;
      F.repeat_given = given;
      return bring_up(c0, direction);
    }
    if (u == 'B') continue;
    Step step;
    if (int32_t rc = act(u, raw, r, given, c0, direction, step)) return rc;
    if (step == Step::kStop) return 0;
  }
}
