// RTF#: a format held in a CHARACTER variable, expression or array, read
// directly from its text.  Its position, open groups and reversion point
// are in the statement fields; an error shows the text in the record
// buffer with the position at the place of the error.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/formats.h"
#include "ombra/io/records.h"
#include "ombra/io/text_format_cache.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

enum Message : int {
  kOverflow = 3, kNoRepeatable = 9, kLiteralOnInput = 21, kNestedTooDeep = 22, kNoOpening = 23, kInvalid = 24,
  kZeroOrSigned = 25, kRepeatNotAllowed = 26, kDigitsExpected = 27, kPointMissing = 28, kNoSeparator = 29,
  kAnsiDescriptor = 77, kPictureUnterminated = 85, kPictureOnInput = 86, kAnsiDollar = 91, kDollarOnInput = 92,
  kDollarPlace = 93,
};

// The walk's numbers go into int16_t fields (repeat count, w, d, m, e, scale factor), and this is
// the largest value they hold.
constexpr int32_t kLargest = 32767;

// One walk over the text. A Reader lives for a single walk; the position, groups and flags stay in
// the statement, so the next Reader goes on where this one stopped.
class Reader {
 public:
  Reader() : s_(io()), t_(statement().text) {}

  bool step();
  bool open();
  // The walk did nothing but set fields: it may be kept and replayed.
  bool pure() const { return pure_; }
  WalkEffect effect() const;

 private:
  // Set by a picture met with no items left: step() then ends the walk although no data descriptor
  // was counted.
  bool stop_ = false;
  bool pure_ = true;
  uint8_t assigned_ = 0;  // the fields the walk set (WalkEffect::kScale, ...)
  ombra_io_statement& s_;
  TextFormatState& t_;

  bool at_end() const { return s_.text_format_position > s_.text_format_length; }
  char raw() const { return at(s_.text_format_address)[s_.text_format_position - 1]; }
  // The next character that is not a blank, upper case; 0 at the end.
  char peek() {
    while (!at_end() && raw() == ' ') ++s_.text_format_position;
    // The skipped blanks stay skipped: the position now stands on the character returned, so a
    // take() after peek() consumes exactly that one.
    if (at_end()) return '\0';
    const char c = raw();
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  void take() { ++s_.text_format_position; }
  bool fail(int message);
  // An unsigned number; -1 when there are no digits.
  bool number(int32_t& value);
  bool required(int32_t& value, bool nonzero);
  bool data(int16_t code, int32_t repeat, bool has_repeat);
  bool literal(char quote, bool picture);
  bool close_group();
  bool open_group(int32_t repeat);
  bool item(int32_t repeat, bool has_repeat);
};

// The result is false in every case, so that a caller can report and leave in one return. Clearing
// pure_ keeps a failed walk out of the cache.
bool Reader::fail(int message) {
  pure_ = false;
  // The text is shown in the record buffer, the position at the error.
  const int32_t n = std::clamp(s_.text_format_length, 0, kLargest);
  std::memcpy(s_.buffer, at(s_.text_format_address), static_cast<size_t>(n));
  s_.record_start = address_of(s_.buffer);
  // The format position counts from 1, the record address from 0. With a text of 5 characters read
  // past its end the position is 6, which gives offset 5, just behind the last character.
  s_.position = s_.record_start + static_cast<uint32_t>(std::clamp(s_.text_format_position - 1, 0, n));
  io_error(message);
  return false;
}

// False means overflow only; missing digits give true with VALUE -1. Blanks between digits are
// skipped by peek(), so "1 2" reads as 12.
bool Reader::number(int32_t& value) {
  peek();
  value = -1;
  while (!at_end() && std::isdigit(static_cast<unsigned char>(raw()))) {
    // max() turns the -1 of "no digits yet" into 0: for "12" the value goes from -1 to 1 to 12.
    value = std::max(value, 0) * 10 + (raw() - '0');
    // Tested after each digit, so the value never exceeds 32767 * 10 + 9 and int32_t cannot
    // overflow however long the digits run.
    if (value > kLargest) return fail(kOverflow);
    take();
    peek();
  }
  return true;
}

bool Reader::required(int32_t& value, bool nonzero) {
  if (!number(value)) return false;
  if (value < 0) return fail(kDigitsExpected);
  if (nonzero && value == 0) return fail(kZeroOrSigned);
  return true;
}

// Reads what follows the descriptor's letter and sets the statement's fields only once all of it
// is valid. In d, m and e, -1 means that the part was not written.
bool Reader::data(int16_t code, int32_t repeat, bool has_repeat) {
  int32_t w = 0, d = -1, m = -1, e = -1;
  switch (code) {
    case kA:
      // The width of A is optional: no digits (-1) become w = 0, and so a written 0 has to be
      // refused before that.
      if (!number(w)) return false;
      if (w == 0) return fail(kZeroOrSigned);
      w = std::max(w, 0);
      break;
    case kD: case kF: case kE: case kG:
      if (!required(w, true)) return false;
      if (peek() != '.') return fail(kPointMissing);
      take();
      if (!required(d, false)) return false;
      if (peek() == 'E') {
        // D and F take no exponent width, so an E here can only be the next descriptor, written
        // without a separator.
        if (code == kD || code == kF) return fail(kNoSeparator);
        take();
        if (!required(e, true)) return false;
      }
      break;
    case kI: case kO: case kZ: case kB:
      if (!required(w, true)) return false;
      if (peek() == '.') {
        take();
        if (!required(m, false)) return false;
      }
      break;
    default:  // L and the integers in words
      if (!required(w, true)) return false;
      break;
  }
  s_.descriptor = code;
  // The count excludes the present use: 3I5 leaves 2, and I5 alone leaves 0.
  s_.repeat_remaining = static_cast<int16_t>((has_repeat ? repeat : 1) - 1);
  s_.w = static_cast<int16_t>(w);
  s_.d = static_cast<int16_t>(d);
  s_.m = static_cast<int16_t>(m);
  s_.e = static_cast<int16_t>(e);
  // step() compares this count to see that a descriptor was reached, and close_group() needs it
  // nonzero before the format may revert.
  ++s_.data_seen;
  t_.after_item = true;
  assigned_ |= WalkEffect::kData;
  return true;
}

// An apostrophe literal ("''" one apostrophe) or a picture B'...'.
bool Reader::literal(char quote, bool picture) {
  take();
  char text[256];
  int32_t n = 0;
  for (;;) {
    if (at_end()) return fail(picture ? kPictureUnterminated : kInvalid);
    // raw() and not peek(): blanks and lower case belong to the literal.
    const char c = raw();
    take();
    if (c == quote) {
      // A quote followed by another stands for one quote: 'IT''S' gives IT'S. The second is
      // skipped and the first handled as an ordinary character.
      if (at_end() || raw() != quote) break;
      take();
    }
    if (picture) {
      if (n == static_cast<int32_t>(sizeof text)) return fail(kInvalid);
      text[n++] = c;
    } else if (!write_literal(&c, 1)) {
      return false;
    }
  }
  t_.after_item = true;
  if (!picture) return true;
  if (!s_.items_remain) {
    stop_ = true;
    return true;
  }
  return place_picture(text, n);
}

bool Reader::open_group(int32_t repeat) {
  pure_ = false;
  take();
  // Tested before the level goes up, so the deepest open group is at level OMBRA_TEXT_LEVELS.
  if (s_.text_level >= OMBRA_TEXT_LEVELS) return fail(kNestedTooDeep);
  const int level = ++s_.text_level;
  s_.text_group_start[level] = s_.text_format_position;
  // The count runs down as the group repeats; the total keeps the written repeat for a later
  // reversion.
  s_.text_group_count[level] = t_.group_total[level] = static_cast<int16_t>(repeat);
  t_.after_item = false;
  return true;
}

// ")": an inner group repeats or closes; the outer one stops the format or
// reverts to the last group closed at level 2 (or the whole format).
bool Reader::close_group() {
  take();
  const int level = s_.text_level;
  // Only the outer ")" with no items left changes nothing but the position and after_item, so only
  // that one may be replayed.
  if (level > 1 || s_.items_remain) pure_ = false;
  t_.after_item = true;
  if (level > 1) {
    // For 2(I3) the count goes from 2 to 1 and the text is read again from behind the "("; at the
    // next ")" it reaches 0 and the group closes.
    if (--s_.text_group_count[level] > 0) {
      s_.text_format_position = s_.text_group_start[level];
      t_.after_item = false;
      return true;
    }
    if (level == 2) {
      s_.text_reversion_point = s_.text_group_start[2];
      s_.text_reversion_count = t_.group_total[2];
    }
    --s_.text_level;
    return true;
  }
  // The regular end of the format: false without an error, which walk_text_format() tells apart by
  // error_word.
  if (!s_.items_remain) return false;
  // With items left and no data descriptor since the last reversion, the format would repeat
  // forever without using an item.
  if (s_.data_seen == 0) return fail(kNoRepeatable);
  s_.data_seen = 0;
  next_record();
  if (s_.error_word) return false;
  t_.after_item = false;
  if (s_.text_reversion_point) {
    // The group is opened again as if its "(" had just been read: (I3,2(F5.1)) goes on at F5.1
    // with a count of 2, and I3 is not used again.
    s_.text_level = 2;
    s_.text_group_start[2] = s_.text_format_position = s_.text_reversion_point;
    s_.text_group_count[2] = t_.group_total[2] = s_.text_reversion_count;
  } else {
    s_.text_format_position = s_.text_group_start[1];
  }
  return true;
}

bool Reader::item(int32_t repeat, bool has_repeat) {
  const char c = peek();
  auto no_repeat = [&] { return has_repeat ? fail(kRepeatNotAllowed) : true; };
  auto ansi_refused = [&] { return s_.ansi_flag ? fail(kAnsiDescriptor) : true; };
  if (c == '(') return open_group(has_repeat ? repeat : 1);
  // These write to the record or move in it, which setting fields again would not repeat.
  if (c == '\'' || c == 'X' || c == 'H' || c == 'T') pure_ = false;
  if (c == '\'') {
    if (is_input()) return fail(kLiteralOnInput);
    return no_repeat() && literal('\'', false);
  }
  if (c == 'X') {
    if (!has_repeat) return fail(kDigitsExpected);
    take();
    // Counted from where the pending skip will lead, in 64 bits so that the sum cannot overflow.
    tab_to(int64_t{s_.position} + s_.pending_skip + repeat);
    t_.after_item = true;
    return true;
  }
  if (c == 'H') {
    if (!has_repeat) return fail(kDigitsExpected);
    if (is_input()) return fail(kLiteralOnInput);
    take();
    // Exactly REPEAT characters are taken as they stand, blanks, quotes and parentheses included:
    // 3HA B writes "A B".
    for (int32_t k = 0; k < repeat; ++k) {
      if (at_end()) return fail(kInvalid);
      const char ch = raw();
      take();
      if (!write_literal(&ch, 1)) return false;
    }
    t_.after_item = true;
    return true;
  }
  // A scale factor may be followed directly by D, E, F or G, with or without a repeat count, as in
  // 1P3F8.2; 1PI5 needs a comma.
  if (t_.after_scale && !(c == 'D' || c == 'E' || c == 'F' || c == 'G')) return fail(kNoSeparator);
  t_.after_scale = false;
  take();
  switch (c) {
    case 'A': return data(kA, repeat, has_repeat);
    case 'D': return data(kD, repeat, has_repeat);
    case 'E': return data(kE, repeat, has_repeat);
    case 'F': return data(kF, repeat, has_repeat);
    case 'G': return data(kG, repeat, has_repeat);
    case 'I': return data(kI, repeat, has_repeat);
    case 'L': return data(kL, repeat, has_repeat);
    case 'O': return ansi_refused() && data(kO, repeat, has_repeat);
    case 'Z': return ansi_refused() && data(kZ, repeat, has_repeat);
    case 'B': {
      // B begins four things: BN and BZ set the blank mode, B'...' is a picture, and otherwise a
      // width must follow.
      const char next = peek();
      if (next == 'N' || next == 'Z') {
        take();
        s_.blank_mode = next == 'N' ? 1 : 0;
        assigned_ |= WalkEffect::kBlank;
        t_.after_item = true;
        return no_repeat();
      }
      if (next == '\'') {
        pure_ = false;
        if (!ansi_refused()) return false;
        if (is_input()) return fail(kPictureOnInput);
        return no_repeat() && literal('\'', true);
      }
      return ansi_refused() && data(kB, repeat, has_repeat);
    }
    case 'S': {
      if (!no_repeat()) return false;
      const char next = peek();
      s_.sign_mode = next == 'P' ? 1 : next == 'S' ? -1 : 0;
      assigned_ |= WalkEffect::kSign;
      if (next == 'P' || next == 'S') take();
      t_.after_item = true;
      return true;
    }
    case 'T': {
      if (!no_repeat()) return false;
      const char next = peek();
      if (next == 'L' || next == 'R') take();
      int32_t n = 0;
      if (!required(n, true)) return false;
      if (next == 'L') tab_to(int64_t{s_.position} + s_.pending_skip - n);
      else if (next == 'R') tab_to(int64_t{s_.position} + s_.pending_skip + n);
      else tab_to(int64_t{s_.record_start} + n - 1);
      t_.after_item = true;
      return true;
    }
    // step() takes a P that has its number, so one met here has none.
    case 'P': return fail(kDigitsExpected);
    default: return fail(kInvalid);
  }
}

// One token; true while the walk goes on, false when it stopped at a data
// descriptor (descriptor set), at the format's end, or after an error.
bool Reader::step() {
  const char c = peek();
  // The text ran out before the outer ")".
  if (c == '\0') return fail(kInvalid);
  if (c == ',') {
    take();
    t_.after_item = t_.after_scale = false;
    return true;
  }
  if (c == '/' || c == ':' || c == '$' || c == '\\') pure_ = false;
  if (c == '/') {
    take();
    t_.after_item = t_.after_scale = false;
    next_record();
    return !s_.error_word;
  }
  if (c == ':') {
    take();
    t_.after_item = false;
    return s_.items_remain != 0;  // no items: the format stops here
  }
  if (c == '$' || c == '\\') {
    if (s_.ansi_flag) return fail(kAnsiDollar);
    if (is_input()) return fail(kDollarOnInput);
    take();
    if (s_.text_level != 1 || t_.dollar_seen || peek() != ')') return fail(kDollarPlace);
    t_.dollar_seen = true;
    if (((device_of(unit_entry())) & 13) == 1) s_.no_newline = 1;
    return true;
  }
  if (c == ')') return close_group();
  // Commas, slashes, colons and ")" were handled above, so they may follow an item directly; I5I5
  // is refused here.
  if (t_.after_item && !t_.after_scale) return fail(kNoSeparator);
  t_.after_item = false;
  bool negative = false, sign = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    sign = true;
    take();
  }
  int32_t value = 0;
  if (!number(value)) return false;
  if (sign && value < 0) return fail(kDigitsExpected);
  // Tested before zero and signs are refused, since 0P and -2P are valid while 0I5 and +3I5 are
  // not.
  if (value >= 0 && peek() == 'P') {
    take();
    s_.scale_factor = static_cast<int16_t>(negative ? -value : value);
    assigned_ |= WalkEffect::kScale;
    t_.after_item = t_.after_scale = true;
    return true;
  }
  if (sign || value == 0) return fail(kZeroOrSigned);
  const int32_t data_before = s_.data_seen;
  if (!item(value, value > 0)) return false;
  // item() returns true for descriptors and for other items alike; a changed count marks the
  // descriptor that ends the walk.
  return s_.data_seen == data_before && !stop_;
}

// The first call of the statement: the text must open with "(".
bool Reader::open() {
  s_.text_format_position = 1;
  if (peek() != '(') return fail(kNoOpening);
  take();
  s_.text_level = 1;
  s_.text_group_start[1] = s_.text_format_position;
  s_.text_group_count[1] = t_.group_total[1] = 1;
  // Makes a replay set up level 1 again, including the group start, which leading blanks may
  // shift.
  assigned_ |= WalkEffect::kOpened;
  return true;
}

WalkEffect Reader::effect() const {
  WalkEffect e;
  e.position = s_.text_format_position;
  e.after = after_flags(t_);
  e.assigned = assigned_;
  e.scale_factor = s_.scale_factor;
  e.sign_mode = s_.sign_mode;
  e.blank_mode = s_.blank_mode;
  // Copies six adjacent 16-bit fields, descriptor to e; the header's static_assert guards their
  // layout. The fields are copied whether set or not, and replay() uses those named in assigned.
  std::memcpy(e.descriptor, &s_.descriptor, sizeof e.descriptor);
  e.group_start = s_.text_group_start[1];
  return e;
}

}  // namespace

bool walk_text_format() {
  auto& s = io();
  auto& t = statement().text;
  auto& cache = text_format_cache();
  if (const WalkEffect* kept = cache.find(s, t)) {
    replay(s, t, *kept);
    return true;
  }
  // The walk from the text (the first of the statement opens it), kept
  // when it only set fields.
  const WalkStart start = walk_start(s, t);
  // The start had to be noted before this, because the walk moves the position and flags that the
  // kept walk is found by.
  Reader reader;
  if (s.text_format_position == 0 && !reader.open()) return false;
  while (reader.step()) {
  }
  // step() ends with false at a descriptor, at the format's end and on an error alike; only the
  // last makes this function return false.
  if (s.error_word) return false;
  if (reader.pure()) cache.keep(s, start, reader.effect(), t);
  return true;
}

}  // namespace ombra::io

extern "C" void RTF_h() { ombra::io::next_text_descriptor(); }
