// List-directed input.  LSTIN# finds the next value in the record (a null,
// a text, a typeless or a quoted constant, a repetition of the last one);
// the item routines then convert it with the editors of formatted input,
// the value's text being the field.  The characters of the current record
// are those before the blank limit.
#include "ombra/io/list_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/editors.h"
#include "ombra/io/formats.h"
#include "ombra/io/records.h"

namespace ombra::io {

namespace {

enum Message : int {
  kInvalidCharacter = 2, kRepeatCount = 12, kStaleRepetition = 35, kMissingClose = 41, kMissingOpen = 43,
};
constexpr int64_t kLargestRepeat = 32767;
enum Kind : int { kNull = 0, kText = 1, kTypeless = 4, kQuoted = 8 };

ListInput& list() { return statement().list; }

bool fail(int message) {
  io_error(message);
  return false;
}

bool at_end(uint32_t p) { return p >= io().blank_limit; }
char char_at(uint32_t p) { return at(p)[0]; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Step 5: a repeat count "r*" at the value's start; false after an error.
bool take_repeat_count() {
  auto& s = io();
  auto& l = list();
  uint32_t p = s.position;
  int64_t r = 0;
  while (!at_end(p) && is_digit(char_at(p))) r = std::min(r * 10 + (char_at(p++) - '0'), kLargestRepeat + 1);
  if (at_end(p) || char_at(p) != '*') return true;
  if (p == s.position || r == 0 || r > kLargestRepeat) return fail(kRepeatCount);
  l.repeat = static_cast<int32_t>(r - 1);
  l.repeat_record = l.records;
  s.position = p + 1;
  // A second count in the same value.
  for (uint32_t q = s.position; !at_end(q) && is_digit(char_at(q)); ++q)
    if (!at_end(q + 1) && char_at(q + 1) == '*') return fail(kInvalidCharacter);
  return true;
}

// A quoted constant for an item that is not CHARACTER: the text between
// the quotes, each doubled quote made one (the rest of the record moves
// left), the closing quote made a blank.
bool take_quoted_text() {
  auto& s = io();
  auto& l = list();
  if (s.ansi_flag) return fail(kInvalidCharacter);
  const uint32_t start = s.position + 1;
  for (uint32_t p = start; !at_end(p); ++p) {
    if (char_at(p) != '\'') continue;
    if (!at_end(p + 1) && char_at(p + 1) == '\'') {
      std::memmove(at(p + 1), at(p + 2), s.blank_limit - (p + 2));
      --s.blank_limit;
      continue;
    }
    at(p)[0] = ' ';
    l.start = s.position = start;
    l.length = static_cast<int32_t>(p - start);
    l.resume = p + 1;
    l.kind = kQuoted;
    return true;
  }
  return fail(kInvalidCharacter);
}

// A typeless constant: its digits in RADIX, converted at once.
bool take_typeless(uint32_t digits, int16_t code, bool quoted) {
  auto& s = io();
  auto& l = list();
  uint32_t p = digits;
  while (!at_end(p) && (quoted ? char_at(p) != '\'' : std::strchr(" ,/", char_at(p)) == nullptr)) ++p;
  if (quoted && at_end(p)) return fail(kInvalidCharacter);
  if (p == digits) return fail(kInvalidCharacter);
  for (uint32_t q = digits; q < p; ++q)
    at(q)[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(char_at(q))));
  const int16_t descriptor = s.descriptor, w = s.w;
  s.descriptor = code;
  s.w = static_cast<int16_t>(std::min<uint32_t>(p - digits, INT16_MAX));
  s.position = digits;
  int64_t v = 0;
  const bool ok = read_based_integer(v, 4);
  s.descriptor = descriptor;
  s.w = w;
  if (!ok) return false;
  l.typeless = v;
  l.kind = kTypeless;
  l.start = digits;
  l.length = 0;
  s.position = l.resume = quoted ? p + 1 : p;
  return true;
}

// The prefix of a typeless constant at P: its format code, the digits'
// start and whether a quote closes it; code 0 when there is none.
int16_t typeless_prefix(uint32_t p, uint32_t& digits, bool& quoted) {
  const char c = char_at(p);
  const char next = at_end(p + 1) ? ' ' : char_at(p + 1);
  quoted = false;
  digits = p + 1;
  if (c == ':') return kO;
  if (c == '!') return kZ;
  if (c == '0' && (next == 'X' || next == 'x')) return digits = p + 2, kZ;
  if (next != '\'') return 0;
  quoted = true;
  digits = p + 2;
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'B': return kB;
    case 'O': return kO;
    case 'Z': case 'H': return kZ;
    default: return 0;
  }
}

// Step 6, from the value's first character to its end.
bool scan_text() {
  auto& s = io();
  auto& l = list();
  uint32_t p = s.position;
  bool after_exponent_letter = false;
  while (!at_end(p)) {
    const char c = char_at(p);
    if (c == ',') break;
    if (c == '/') {
      if (l.complex_state != 0) return fail(kInvalidCharacter);
      l.slash = true;
      break;
    }
    if (c == ')') {
      if (l.complex_state != 2) return fail(kInvalidCharacter);
      l.complex_state = 0;
      at(p)[0] = ' ';
      break;
    }
    if (c == ' ' && !after_exponent_letter && l.complex_state != 2) break;
    if (c != ' ') after_exponent_letter = std::strchr("DEde", c) != nullptr;
    ++p;
  }
  if (at_end(p) && l.complex_state == 2) return fail(kMissingClose);
  l.start = s.position;
  l.length = static_cast<int32_t>(p - s.position);
  l.resume = p;
  l.kind = l.length == 0 ? kNull : kText;
  if (l.kind == kNull && l.complex_state != 0) return fail(kInvalidCharacter);
  return true;
}

// Skips blanks, reading further records; false after an error.
bool skip_blanks() {
  auto& s = io();
  for (;;) {
    while (!at_end(s.position) && char_at(s.position) == ' ') ++s.position;
    if (!at_end(s.position)) return true;
    if (!advance_record()) return false;
  }
}

void scan() {
  auto& s = io();
  auto& l = list();
  if (l.repeat > 0 && l.complex_state == 0) {
    --l.repeat;
    l.kind = -std::abs(l.kind);
    return;
  }
  if (l.slash) {
    l.kind = kNull;
    return;
  }
  for (;;) {
    if (!skip_blanks()) return;
    const char c = char_at(s.position);
    if (!l.taken || (c != '/' && c != ',')) break;
    if (c == '/') {
      if (l.complex_state != 0) return static_cast<void>(fail(kInvalidCharacter));
      l.slash = true;
      l.kind = kNull;
      return;
    }
    if (l.complex_state == 1) l.complex_state = 2;
    l.taken = false;
    ++s.position;
  }
  if (l.complex_state == 0 && !take_repeat_count()) return;
  l.taken = true;
  l.kind = kNull;
  l.start = l.resume = s.position;
  l.length = 0;
  if (at_end(s.position)) return;
  const char c = char_at(s.position);
  if (c == '\'') {
    if (!l.character_item) return static_cast<void>(take_quoted_text());
    l.kind = kQuoted;
    return;
  }
  uint32_t digits = 0;
  bool quoted = false;
  if (!s.ansi_flag && !l.complex_item) {
    if (const int16_t code = typeless_prefix(s.position, digits, quoted)) {
      take_typeless(digits, code, quoted);
      return;
    }
  }
  if (l.complex_item && l.complex_state == 0 && c != ',' && c != '/') {
    if (c != '(') return static_cast<void>(fail(kMissingOpen));
    l.complex_state = 1;
    ++s.position;
    while (!at_end(s.position) && char_at(s.position) == ' ') ++s.position;
    if (at_end(s.position) || char_at(s.position) == ',') return static_cast<void>(fail(kInvalidCharacter));
  }
  scan_text();
}

// Converts the text value with the editor of DESCRIPTOR; false after an error.
template <typename Edit>
bool convert_text(int16_t descriptor, Edit edit) {
  auto& s = io();
  const auto& l = list();
  s.position = l.start;
  s.descriptor = descriptor;
  s.w = static_cast<int16_t>(std::min<int32_t>(l.length, INT16_MAX));
  s.d = 0;
  s.e = -1;
  s.scale_factor = 0;
  const bool ok = edit();
  if (ok) s.position = l.resume;
  return ok;
}

template <typename T>
void store(char* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// A quoted constant into a CHARACTER item of LEN characters, from its
// opening quote; it may go on in the following records, except when it is
// to be repeated (the repetitions go back to its quote).
void read_quoted(char* item, int32_t len) {
  auto& s = io();
  auto& l = list();
  const bool repeated = l.kind < 0 || l.repeat > 0;
  if (l.kind < 0 && l.records != l.repeat_record) return static_cast<void>(fail(kStaleRepetition));
  uint32_t p = l.start + 1;
  int32_t n = 0;
  for (;;) {
    if (at_end(p)) {
      if (repeated) return static_cast<void>(fail(kStaleRepetition));
      if (!advance_record()) return;
      p = s.position;
      continue;
    }
    const char c = char_at(p++);
    if (c == '\'') {
      if (at_end(p) || char_at(p) != '\'') break;
      ++p;
    }
    if (n < len) item[n++] = c;
  }
  std::memset(item + n, ' ', static_cast<size_t>(len - n));
  s.position = l.resume = p;
}

void store_typeless(char* e, int type, int32_t size) {
  const int64_t v = list().typeless;
  if (type == 9) return;  // no bytes of a CHARACTER item come from a number
  const auto n = static_cast<size_t>(std::min<int32_t>(size, 8));
  std::memset(e, 0, static_cast<size_t>(size));
  std::memcpy(e, &v, std::min<size_t>(n, sizeof v));
}

void read_scalar(char* e, int type, int32_t size) {
  auto& l = list();
  const int kind = std::abs(l.kind);
  if (kind == kNull) return;
  if (kind == kTypeless) return store_typeless(e, type, size);
  if (kind == kQuoted && type == 9) return read_quoted(e, size);
  if (kind == kQuoted) {
    convert_text(kA, [&] {
      read_bytes_as_characters(e, size);
      return io().error_word == 0;
    });
    return;
  }
  switch (type) {
    case 1: case 2: case 10:
      convert_text(kI, [&] {
        int64_t v = 0;
        if (!read_integer(v, size)) return false;
        if (size == 1) store(e, static_cast<int8_t>(v));
        else if (size == 2) store(e, static_cast<int16_t>(v));
        else store(e, static_cast<int32_t>(v));
        return true;
      });
      return;
    case 3: case 4:
      convert_text(kF, [&] {
        double v = 0;
        float f = 0;
        if (!read_real(v, f, size)) return false;
        if (size == 4) store(e, f);
        else store(e, v);
        return true;
      });
      return;
    case 7: case 8: case 11:
      convert_text(kL, [&] {
        int64_t v = 0;
        if (!read_logical(v)) return false;
        if (size == 1) store(e, static_cast<int8_t>(v));
        else if (size == 2) store(e, static_cast<int16_t>(v));
        else store(e, static_cast<int32_t>(v));
        return true;
      });
      return;
    default:
      convert_text(kA, [&] {
        read_characters(e, size);
        return io().error_word == 0;
      });
      return;
  }
}

// A complex element: "(re,im)", each part a real of PART bytes; a
// repetition gives both parts again.
void read_complex(char* e, int part) {
  auto& s = io();
  auto& l = list();
  if (l.kind < 0) {
    if (std::abs(l.kind) != kText) return;
    if (part == 4) {
      store(e, static_cast<float>(l.complex_value[0]));
      store(e + 4, static_cast<float>(l.complex_value[1]));
    } else {
      store(e, l.complex_value[0]);
      store(e + 8, l.complex_value[1]);
    }
    return;
  }
  if (l.kind == kNull) return;
  if (l.kind != kText) return static_cast<void>(fail(kMissingOpen));
  char parts[16];
  std::memcpy(parts, e, static_cast<size_t>(2 * part));
  read_scalar(parts, part == 4 ? 3 : 4, part);
  if (s.error_word) return;
  scan();
  if (s.error_word) return;
  if (l.kind != kText) return static_cast<void>(fail(kInvalidCharacter));
  read_scalar(parts + part, part == 4 ? 3 : 4, part);
  if (s.error_word) return;
  if (l.complex_state != 0) return static_cast<void>(fail(kMissingClose));
  for (int i = 0; i < 2; ++i) {
    if (part == 4) {
      float f;
      std::memcpy(&f, parts + 4 * i, 4);
      l.complex_value[i] = f;
    } else {
      std::memcpy(&l.complex_value[i], parts + 8 * i, 8);
    }
  }
  std::memcpy(e, parts, static_cast<size_t>(2 * part));
}

}  // namespace

bool list_input() { return io().format_address == 0 && is_input(); }

bool advance_record() {
  next_record();
  ++list().records;
  return io().error_word == 0;
}

void read_list_items(char* item, int32_t n, int type, int32_t len) {
  auto& s = io();
  auto& l = list();
  const bool complex = type == 5 || type == 6;
  const int32_t size = type == 9 ? std::max(len, 0) : kind_size(type);
  for (int32_t k = 0; k < n && !s.error_word; ++k) {
    char* e = item + int64_t{k} * size;
    s.item_address = address_of(e);
    s.item_size = size;
    l.complex_item = complex;
    l.character_item = type == 9;
    scan();
    if (s.error_word) break;
    if (complex) read_complex(e, size / 2);
    else read_scalar(e, type, size);
    l.complex_item = false;
  }
}

}  // namespace ombra::io

extern "C" void LSTIN_h() { ombra::io::scan(); }
