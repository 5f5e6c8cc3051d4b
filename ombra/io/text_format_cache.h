// The walks of format texts met last, kept so that the same text walked
// from the same place in the same state does not read its characters
// again.  Only walks that did nothing but set statement fields are kept
// (the opening "(", separators, scale factors, BN, BZ, S, SP, SS, one data
// descriptor, the final ")" with no items left); literals, positioning, groups, record ends
// and every error are walked from the text each time.  Entries are keyed by
// the text's characters (and the statement's ANSI checking flag), never by its
// address, so a CHARACTER format that changed is walked again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ombra/io/records.h"
#include "ombra/io/statement.h"

namespace ombra::io {

static_assert(offsetof(TextFormatState, after_scale) == offsetof(TextFormatState, after_item) + 1);

// The two flags of the text state as one 16-bit value (after_item in the
// low byte), as a walk's start reads them and a replay sets them.
inline uint16_t after_flags(const TextFormatState& t) {
  uint16_t v;
  std::memcpy(&v, &t.after_item, sizeof v);
  return v;
}

// Where a walk begins: the text position, the open groups and what the
// walk's checks read besides the text (after an item, after a scale
// factor, items remaining), each as the statement holds it.  A place where
// no walk is kept holds flags no statement has.
struct WalkStart {
  int32_t position = 0;
  int16_t level = 0;
  uint16_t after = 0xFFFF;
  int32_t items = 0;
  bool here(const ombra_io_statement& s, const TextFormatState& t) const {
    return position == s.text_format_position && level == s.text_level && after == after_flags(t) &&
           items == s.items_remain;
  }
};

inline WalkStart walk_start(const ombra_io_statement& s, const TextFormatState& t) {
  return {s.text_format_position, s.text_level, after_flags(t), s.items_remain};
}

// What such a walk did.
struct WalkEffect {
  enum : uint8_t { kScale = 1, kBlank = 2, kSign = 4, kData = 8, kOpened = 16 };
  int32_t position = 0;
  uint16_t after = 0;  // after_flags at the end of the walk
  uint8_t assigned = 0;
  int16_t scale_factor = 0, sign_mode = 0;
  int32_t blank_mode = 0;
  // The data descriptor's fields as they lie in the block: descriptor,
  // repeat_remaining, w, d, m, e.
  int16_t descriptor[6] = {};
  int32_t group_start = 0;  // kOpened: the outer group's start
};

static_assert(offsetof(ombra_io_statement, e) - offsetof(ombra_io_statement, descriptor) == 10);

// The fields a kept walk set, set again.
inline void replay(ombra_io_statement& s, TextFormatState& t, const WalkEffect& e) {
  s.text_format_position = e.position;
  std::memcpy(&t.after_item, &e.after, sizeof e.after);
  if (!e.assigned) return;  // the final ")"
  if (e.assigned & WalkEffect::kOpened) {
    s.text_level = 1;
    s.text_group_start[1] = e.group_start;
    s.text_group_count[1] = t.group_total[1] = 1;
  }
  if (e.assigned & (WalkEffect::kScale | WalkEffect::kSign | WalkEffect::kBlank)) {
    if (e.assigned & WalkEffect::kScale) s.scale_factor = e.scale_factor;
    if (e.assigned & WalkEffect::kSign) s.sign_mode = e.sign_mode;
    if (e.assigned & WalkEffect::kBlank) s.blank_mode = e.blank_mode;
  }
  if (e.assigned & WalkEffect::kData) {
    std::memcpy(&s.descriptor, e.descriptor, sizeof e.descriptor);
    ++s.data_seen;
  }
}

class TextFormatCache {
 public:
  static constexpr int kFormats = 8, kWalks = 16, kLongest = 256;

  // The statement's next walk replayed when it is the walk kept after the
  // one the statement met last (at its first walk: the first walk kept for
  // the text met last); false when the walk must be searched for or read.
  // The statement notes in T the entry its text was found in (kept_format:
  // its index plus one, 0 while not found) and the place of the walk to try
  // next (next_walk, among the places of every entry): once the text has
  // been compared in a statement, its later walks go to that entry without
  // comparing the text again.  Inline and calling nothing, for FMT#.
  bool replay_next(ombra_io_statement& s, TextFormatState& t) {
    if (!t.kept_format) {
      if (s.text_format_position != 0) return false;
      const Format* f = &formats_[last_];
      asm("" : "+r"(f));  // one register for the entry, not its parts recomputed
      if (!same(*f, s)) return false;
      note(t, last_);
    }
    const Walk* w = &walks_[t.next_walk++];
    asm("" : "+r"(w));  // the same for the walk
    if (!w->start.here(s, t)) {
      --t.next_walk;  // never past the entry's last place, which holds no walk
      return false;
    }
    replay(s, t, w->effect);
    return true;
  }

  // The walk kept for the statement's text from where it stands, or null,
  // searched among all the walks of its entry, the one after the walk met
  // last first.
  const WalkEffect* find(const ombra_io_statement& s, TextFormatState& t);

  // Keeps the walk of the statement's text from START (texts longer than
  // kLongest are not kept); the statement tries the walk kept after it next.
  void keep(const ombra_io_statement& s, const WalkStart& start, const WalkEffect& effect, TextFormatState& t);

 private:
  struct Walk {
    WalkStart start;
    WalkEffect effect;
  };
  struct Format {
    int32_t length = -1;  // -1: unused (a statement's text of that length finds no walks here)
    int32_t ansi_flag = 0;
    char text[kLongest] = {};
    int walks = 0;
  };
  // Each entry's walks, in the order they were kept, at kPlaces places
  // from the entry's index times kPlaces; the last place never holds a walk.
  static constexpr int kPlaces = kWalks + 1;
  Walk* walks_of(const Format& f) { return &walks_[(&f - formats_) * kPlaces]; }

  // The N characters at A and B are the same (formats are short: compared
  // in words, in line, the last word first, overlapping the others).
  static bool same_text(const char* a, const char* b, int32_t n) {
    auto word = [](const char* p) {
      uint32_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    };
    if (n < 4) {
      for (int32_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
      return true;
    }
    if (word(a + n - 4) != word(b + n - 4) || word(a) != word(b)) return false;
    for (int32_t i = 4; i < n - 4; i += 4)
      if (word(a + i) != word(b + i)) return false;
    return true;
  }
  static const char* text_of(const ombra_io_statement& s) { return at(s.text_format_address); }
  // F holds the statement's text, checked as it is checked.
  static bool same(const Format& f, const ombra_io_statement& s) {
    return f.length == s.text_format_length && f.ansi_flag == s.ansi_flag &&
           same_text(f.text, text_of(s), s.text_format_length);
  }
  Format* entry(const ombra_io_statement& s) {
    if (same(formats_[last_], s)) return &formats_[last_];
    return search(s);
  }
  // The statement's text is in entry INDEX: its first walk is tried next.
  static void note(TextFormatState& t, int index) {
    t.kept_format = static_cast<int16_t>(index + 1);
    t.next_walk = static_cast<int16_t>(index * kPlaces);
  }
  Format* search(const ombra_io_statement& s);
  Format formats_[kFormats];
  Walk walks_[kFormats * kPlaces];
  int last_ = 0;  // the entry found or made last
  int next_ = 0;  // the entry replaced next
};

// The process's one cache.
inline TextFormatCache& text_format_cache() {
  constinit static TextFormatCache cache;
  return cache;
}

// RTF# once the kept walks did not give the walk: the walk searched among
// them, else read from the text.
bool walk_text_format();

// RTF#: FMT# for a format held as text, up to the field: the walk kept
// after the one met last, else walk_text_format.
inline bool next_text_descriptor() {
  return text_format_cache().replay_next(io(), statement().text) || walk_text_format();
}

}  // namespace ombra::io
