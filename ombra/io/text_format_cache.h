// The walks of format texts met last, kept so that the same text walked
// from the same place in the same state does not read its characters
// again.  Only walks that did nothing but set statement fields are kept
// (the opening "(", separators, scale factors, BN, BZ, S, SP, SS, one data
// descriptor, the final ")" with no items left); literals, positioning, groups, record ends
// and every error are walked from the text each time.  Entries are keyed by
// the text's characters, never by its address, so a CHARACTER format that
// changed is walked again.
#pragma once

#include <cstdint>
#include <cstring>

namespace ombra::io {

// Where a walk begins, as one word: the text position (high half), the
// open groups, and what the walk's checks read (after an item, after a
// scale factor, ANSI checking, items remaining).
using WalkStart = uint64_t;

// What such a walk did.
struct WalkEffect {
  enum : uint8_t { kScale = 1, kBlank = 2, kSign = 4, kData = 8, kOpened = 16 };
  int32_t position = 0;
  bool after_item = false, after_scale = false;
  uint8_t assigned = 0;
  int16_t scale_factor = 0, sign_mode = 0;
  int32_t blank_mode = 0;
  // The data descriptor's fields as they lie in the block: descriptor,
  // repeat_remaining, w, d, m, e.
  int16_t descriptor[6] = {};
  int32_t group_start = 0;  // kOpened: the outer group's start
};

class TextFormatCache {
 public:
  static constexpr int kFormats = 8, kWalks = 16, kLongest = 256;

  // The walk kept for TEXT from START, or null.  NEXT is where the search
  // begins, and after a walk is found the place after it: walks are mostly
  // met in the order they were kept.  MATCHED is the statement's own note
  // of the entry its text was found in (0: not found yet, else its index
  // plus one): once the text has been compared in a statement, its later
  // walks go to that entry without comparing the text again.
  const WalkEffect* find(const char* text, int32_t length, WalkStart start, int16_t& next, int16_t& matched) {
    const Format* f;
    if (matched) {
      f = &formats_[matched - 1];
    } else {
      if (length < 0 || length > kLongest) return nullptr;
      f = entry(text, length);
      if (!f) return nullptr;
      matched = static_cast<int16_t>(f - formats_ + 1);
    }
    if (next < f->walks && f->walk[next].start == start) {  // the walk after the one met last
      return &f->walk[next++].effect;
    }
    for (int k = 0, i = next; k < f->walks; ++k, ++i) {
      if (i >= f->walks) i = 0;
      if (f->walk[i].start == start) {
        next = static_cast<int16_t>(i + 1);
        return &f->walk[i].effect;
      }
    }
    return nullptr;
  }
  // Keeps a walk (texts longer than kLongest are not kept).
  void keep(const char* text, int32_t length, WalkStart start, const WalkEffect& effect);

 private:
  struct Walk {
    WalkStart start = 0;
    WalkEffect effect;
  };
  struct Format {
    int32_t length = -1;  // -1: unused
    char text[kLongest] = {};
    int walks = 0;
    Walk walk[kWalks];
  };
  // The N characters at A and B are the same (formats are short: compared
  // in words, in line).
  static bool same_text(const char* a, const char* b, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
      uint32_t x, y;
      std::memcpy(&x, a + i, 4);
      std::memcpy(&y, b + i, 4);
      if (x != y) return false;
    }
    for (; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  Format* entry(const char* text, int32_t length) {
    const Format& last = formats_[last_];
    if (last.length == length && same_text(last.text, text, length)) return &formats_[last_];
    return search(text, length);
  }
  Format* search(const char* text, int32_t length);
  Format formats_[kFormats];
  int last_ = 0;  // the entry found or made last
  int next_ = 0;  // the entry replaced next
};

// The process's one cache.
inline TextFormatCache& text_format_cache() {
  constinit static TextFormatCache cache;
  return cache;
}

}  // namespace ombra::io
