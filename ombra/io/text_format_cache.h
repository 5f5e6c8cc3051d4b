// The walks of format texts met last, kept so that the same text walked
// from the same place in the same state does not read its characters
// again.  Only walks that did nothing but set statement fields are kept
// (separators, scale factors, BN, BZ, S, SP, SS, one data descriptor, the
// final ")" with no items left); literals, positioning, groups, record ends
// and every error are walked from the text each time.  Entries are keyed by
// the text's characters, never by its address, so a CHARACTER format that
// changed is walked again.
#pragma once

#include <cstdint>

namespace ombra::io {

// Where a walk begins: the text position and what the walk's checks read.
struct WalkStart {
  int32_t position = 0;
  int16_t level = 0;
  uint8_t flags = 0;  // after an item, after a scale factor, ANSI checking, items remaining
  bool operator==(const WalkStart&) const = default;
};

// What such a walk did.
struct WalkEffect {
  enum : uint8_t { kScale = 1, kBlank = 2, kSign = 4, kData = 8 };
  int32_t position = 0;
  bool after_item = false, after_scale = false;
  uint8_t assigned = 0;
  int16_t scale_factor = 0, sign_mode = 0;
  int32_t blank_mode = 0;
  // The data descriptor's fields as they lie in the block: descriptor,
  // repeat_remaining, w, d, m, e.
  int16_t descriptor[6] = {};
};

class TextFormatCache {
 public:
  static constexpr int kFormats = 8, kWalks = 16, kLongest = 256;

  // The walk kept for TEXT from START, or null.
  const WalkEffect* find(const char* text, int32_t length, const WalkStart& start);
  // Keeps a walk (texts longer than kLongest are not kept).
  void keep(const char* text, int32_t length, const WalkStart& start, const WalkEffect& effect);

 private:
  struct Walk {
    WalkStart start;
    WalkEffect effect;
  };
  struct Format {
    int32_t length = -1;  // -1: unused
    char text[kLongest] = {};
    int walks = 0;
    Walk walk[kWalks];
  };
  Format* entry(const char* text, int32_t length);
  Format formats_[kFormats];
  int last_ = 0;  // the entry found or made last
  int next_ = 0;  // the entry replaced next
};

// The process's one cache.
TextFormatCache& text_format_cache();

}  // namespace ombra::io
