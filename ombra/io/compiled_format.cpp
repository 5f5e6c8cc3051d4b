// FMT#: the walk over a compiled format (16-bit elements: a header of code
// and length in words, then the operands), and what the walk shares with
// the text formats: literals, tabbing, the finish of each descriptor and
// the slashes of TRANSPARENT units.
#include <algorithm>
#include <cstring>

#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/io/conditions.h"
#include "ombra/io/formats.h"
#include "ombra/io/records.h"
#include "ombra/io/text_format_cache.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

constexpr int kNotFormat = 33;     // message 83
constexpr int kTooDeep = 59;       // message 109
constexpr int kNoRepeatable = 9;   // message 59
constexpr int kLiteralOnInput = 21;
constexpr int kPictureOnInput = 86;
constexpr int kDollarOnInput = 92;

const int16_t* words(uint32_t address) { return reinterpret_cast<const int16_t*>(static_cast<uintptr_t>(address)); }

bool is_data(int code) {
  switch (code) {
    case 1: case 4: case 5: case 6: case 7: case 9: case 12: case 14: case 15: case 29: case 30: case 31: case 32:
      return true;
    default:
      return false;
  }
}

// A data element: code, repeat, w, and d, m or e where the element has them.
void take_data(int code, const int16_t* e, int length) {
  auto& s = io();
  s.descriptor = static_cast<int16_t>(code == 29 ? kZ : code);
  s.repeat_remaining = static_cast<int16_t>(std::max<int>(e[1], 1) - 1);
  s.w = length > 2 ? e[2] : int16_t{0};
  s.d = s.m = s.e = -1;
  const int16_t fourth = length > 3 ? e[3] : int16_t{-1};
  const int16_t fifth = length > 4 ? e[4] : int16_t{-1};
  switch (code) {
    case 4: case 6: s.d = fourth; break;
    case 5: case 7: s.d = fourth; s.e = fifth; break;
    case 9: case 14: case 15: case 29: s.m = fourth; break;
    default: break;
  }
  ++s.data_seen;
}

void slashes(int count) {
  auto& s = io();
  if (is_transparent()) {
    auto n = static_cast<int16_t>(count);
    return transparent_slashes(n);
  }
  for (int k = 0; k < count && !s.error_word; ++k) next_record();
}

// One walk of the compiled format; true when it stopped at a data
// descriptor or at its end, false after an error.
bool walk() {
  auto& s = io();
  for (;;) {
    if (s.error_word) return false;
    const int16_t* e = words(s.format_pointer);
    const auto header = static_cast<uint16_t>(e[0]);
    const int code = header & 0x3F;
    const int length = header >> 6;
    if (length == 0) return io_error(kNotFormat), false;
    const uint32_t after = s.format_pointer + 2u * static_cast<uint32_t>(length);
    if (is_data(code)) {
      take_data(code, e, length);
      s.format_pointer = after;
      return true;
    }
    switch (code) {
      case 2: s.blank_mode = 1; break;
      case 3: s.blank_mode = 0; break;
      case 8: case 13: {
        if (is_input()) return io_error(kLiteralOnInput), false;
        const int32_t n = std::clamp<int32_t>(e[2], 0, 2 * (length - 3));
        if (!write_literal(reinterpret_cast<const char*>(e + 3), n)) return false;
        break;
      }
      case 27: {
        if (is_input()) return io_error(kPictureOnInput), false;
        if (!s.items_remain) return true;
        const int32_t n = std::clamp<int32_t>(e[2], 0, 2 * (length - 3));
        s.format_pointer = after;
        return place_picture(reinterpret_cast<const char*>(e + 3), n);
      }
      case 10: slashes(std::max<int>(e[1], 1)); break;
      case 11:
        if (!s.items_remain) return true;
        break;
      case 16: s.scale_factor = e[1]; break;
      case 17: s.sign_mode = -1; break;
      case 18: s.sign_mode = 1; break;
      case 19: s.sign_mode = 0; break;
      case 20: tab_to(int64_t{s.record_start} + e[1] - 1); break;
      case 21: tab_to(int64_t{s.position} + s.pending_skip - e[1]); break;
      case 22: case 24: tab_to(int64_t{s.position} + s.pending_skip + e[1]); break;
      case 25: {
        const int level = e[2];
        if (level <= 0) return io_error(kNotFormat), false;
        if (level > OMBRA_FORMAT_LEVELS) return io_error(kTooDeep), false;
        s.group_counter[level] = std::max<int16_t>(e[1], 1);
        break;
      }
      case 26: {
        const uint32_t start = s.format_pointer - 2u * static_cast<uint16_t>(e[1]);
        const int16_t* g = words(start);
        const int level = g[2];
        if (start < s.format_address || (g[0] & 0x3F) != 25 || level <= 0 || level > OMBRA_FORMAT_LEVELS)
          return io_error(kNotFormat), false;
        if (--s.group_counter[level] > 0) {
          s.format_pointer = start + 2u * static_cast<uint32_t>(static_cast<uint16_t>(g[0]) >> 6);
          continue;
        }
        break;
      }
      case 23: {
        if (!s.items_remain) return true;
        if (s.data_seen == 0) return io_error(kNoRepeatable), false;
        const uint32_t back = s.format_pointer - 2u * static_cast<uint16_t>(e[1]);
        if (back < s.format_address || back >= s.format_pointer) return io_error(kNotFormat), false;
        s.data_seen = 0;
        s.format_pointer = back;
        next_record();
        continue;
      }
      case 28:
        if (is_input()) return io_error(kDollarOnInput), false;
        if ((device_of(unit_entry()) & 13) == 1) s.no_newline = 1;
        break;
      default: return io_error(kNotFormat), false;
    }
    s.format_pointer = after;
  }
}

}  // namespace

void tab_to(int64_t target) {
  auto& s = io();
  target = std::clamp<int64_t>(target, s.record_start, int64_t{s.record_end} + 2);
  if (target <= s.position) {
    s.high_water = std::max(s.high_water, s.position);
    s.position = static_cast<uint32_t>(target);
    s.pending_skip = 0;
  } else {
    s.pending_skip = static_cast<int32_t>(target - s.position);
  }
}

namespace {

// The pending skip applied and N characters of room at the position.
char* room_for(int32_t n) {
  auto& s = io();
  if (!move_to(s.position + static_cast<uint32_t>(std::max(s.pending_skip, 0)))) return nullptr;
  s.pending_skip = 0;
  return blank_fill(n) ? at(s.position) : nullptr;
}

}  // namespace

bool write_literal(const char* text, int32_t n) {
  auto& s = io();
  char* p = room_for(n);
  if (!p) return false;
  std::memcpy(p, text, static_cast<size_t>(n));
  s.position += static_cast<uint32_t>(n);
  s.high_water = std::max(s.high_water, s.position);
  return true;
}

bool place_picture(const char* text, int32_t n) {
  auto& s = io();
  char* p = room_for(n);
  if (!p) return false;
  std::memcpy(p, text, static_cast<size_t>(n));
  s.descriptor = kPicture;
  s.w = static_cast<int16_t>(n);
  s.repeat_remaining = 0;
  ++s.data_seen;
  return true;
}

bool finish_descriptor() {
  auto& s = io();
  if (s.error_word) return false;
  // X or TR left at the end of the statement writes nothing.
  if (!s.items_remain) {
    s.pending_skip = 0;
    return true;
  }
  if (s.pending_skip > 0 && !move_to(s.position + static_cast<uint32_t>(s.pending_skip))) return false;
  s.pending_skip = 0;
  if (is_transparent() && is_input()) {
    int32_t got = 0;
    int16_t error = 0;
    // A with no width reads the item's length.
    const int32_t want = std::clamp<int32_t>(s.w == 0 ? s.item_size : s.w, 0, s.record_length);
    READF_h(at(s.record_start), &s.handle, &want, &got, &error);
    if (error) return host_error(error, "FMT@  "), false;
    if (got < want) return end_of_file(), false;
    s.position = s.record_start;
    s.blank_limit = s.record_start + static_cast<uint32_t>(got);
  } else if (!blank_fill(std::max<int16_t>(s.w, 0))) {
    return false;
  }
  s.high_water = std::max(s.high_water, s.position);
  return !s.error_word;
}

namespace {

// The field lies within the characters blank already.
bool field_is_blank(const ombra_io_statement& s) { return blank_already(static_cast<uint32_t>(std::max<int32_t>(s.w, 0))); }

}  // namespace

// The common descriptor (a repeat or a kept walk of a format text, items
// left, no TRANSPARENT unit, the field blank already) calls nothing; the
// calls on the other paths take no arguments.
bool next_descriptor() {
  auto& s = io();
  if (s.error_word) return false;
  s.pending_skip = 0;
  if (s.repeat_remaining > 0) {
    --s.repeat_remaining;
  } else if (s.format_address != 1) {
    if (!walk()) return false;
  } else if (!next_text_descriptor()) {
    return false;
  }
  // No error was raised on the way.  X or TR left at the end of the
  // statement writes nothing.
  if (!s.items_remain) {
    s.pending_skip = 0;
    return true;
  }
  if (s.pending_skip != 0 || is_transparent() || !field_is_blank(s)) return finish_descriptor();
  s.high_water = std::max(s.high_water, s.position);
  return true;
}

void transparent_slashes(int16_t& n) {
  auto& s = io();
  for (; n > 0 && !s.error_word; --n) {
    if (!is_input()) {
      if (!blank_fill(1)) return;
      *at(s.position) = '\n';
      ++s.position;
      s.high_water = std::max(s.high_water, s.position);
      continue;
    }
    for (char c = 0; c != '\n';) {
      int32_t got = 0;
      int16_t error = 0;
      const int32_t one = 1;
      READF_h(&c, &s.handle, &one, &got, &error);
      if (error) return host_error(error, "TRSLASH@");
      if (got < 1) return end_of_file();
    }
  }
}

}  // namespace ombra::io

extern "C" {
void FMT_h() { ombra::io::next_descriptor(); }
void TRSLASH_h(int16_t* n) { ombra::io::transparent_slashes(*n); }
}
