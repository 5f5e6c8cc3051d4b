/*
 * Searches and fills the table of kept walks. Once a statement has noted its entry, find()
 * compares only walk starts, not the text. keep() appends to the text's entry, or for a new text
 * overwrites the entries in turn.
 */
#include "ombra/io/text_format_cache.h"

#include <cstring>

namespace ombra::io {

TextFormatCache::Format* TextFormatCache::search(const ombra_io_statement& s) {
  for (int i = 0; i < kFormats; ++i) {
    if (same(formats_[i], s)) {
      last_ = i;
      return &formats_[i];
    }
  }
  return nullptr;
}

const WalkEffect* TextFormatCache::find(const ombra_io_statement& s, TextFormatState& t) {
  if (!t.kept_format) {
    const Format* f = entry(s);
    if (!f) return nullptr;
    note(t, static_cast<int>(f - formats_));
  }
  const Format& f = formats_[t.kept_format - 1];
  const Walk* walk = walks_of(f);
  const int first = (t.kept_format - 1) * kPlaces;
  // The search begins at the walk expected next and wraps around: with 5 walks kept and i at 3 it
  // tries 3, 4, 0, 1, 2.
  for (int k = 0, i = t.next_walk - first; k < f.walks; ++k, ++i) {
    if (i >= f.walks) i = 0;
    if (walk[i].start.here(s, t)) {
      t.next_walk = static_cast<int16_t>(first + i + 1);
      return &walk[i].effect;
    }
  }
  return nullptr;
}

void TextFormatCache::keep(const ombra_io_statement& s, const WalkStart& start, const WalkEffect& effect,
                           TextFormatState& t) {
  const int32_t length = s.text_format_length;
  if (length < 0 || length > kLongest) return;
  Format* f = entry(s);
  if (!f) {
    f = &formats_[next_];
    last_ = next_;
    next_ = (next_ + 1) % kFormats;
    f->length = length;
    f->ansi_flag = s.ansi_flag;
    std::memcpy(f->text, text_of(s), static_cast<size_t>(length));
    // replay_next() tests a place without looking at the number of walks, so the old text's starts
    // must be made unmatchable.
    for (int i = 0; i < f->walks; ++i) walks_of(*f)[i].start = {};
    f->walks = 0;
  }
  const int index = static_cast<int>(f - formats_);
  if (t.kept_format != index + 1) note(t, index);
  if (f->walks == kWalks) return;
  walks_of(*f)[f->walks] = {start, effect};
  t.next_walk = static_cast<int16_t>(index * kPlaces + ++f->walks);
}

}  // namespace ombra::io
