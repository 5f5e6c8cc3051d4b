#include "ombra/io/text_format_cache.h"

#include <cstring>

namespace ombra::io {

TextFormatCache& text_format_cache() {
  static TextFormatCache cache;
  return cache;
}

TextFormatCache::Format* TextFormatCache::entry(const char* text, int32_t length) {
  auto matches = [&](const Format& f) {
    return f.length == length && std::memcmp(f.text, text, static_cast<size_t>(length)) == 0;
  };
  if (matches(formats_[last_])) return &formats_[last_];
  for (int i = 0; i < kFormats; ++i) {
    if (matches(formats_[i])) {
      last_ = i;
      return &formats_[i];
    }
  }
  return nullptr;
}

const WalkEffect* TextFormatCache::find(const char* text, int32_t length, const WalkStart& start) {
  if (length < 0 || length > kLongest) return nullptr;
  const Format* f = entry(text, length);
  if (!f) return nullptr;
  for (int i = 0; i < f->walks; ++i)
    if (f->walk[i].start == start) return &f->walk[i].effect;
  return nullptr;
}

void TextFormatCache::keep(const char* text, int32_t length, const WalkStart& start, const WalkEffect& effect) {
  if (length < 0 || length > kLongest) return;
  Format* f = entry(text, length);
  if (!f) {
    f = &formats_[next_];
    last_ = next_;
    next_ = (next_ + 1) % kFormats;
    f->length = length;
    std::memcpy(f->text, text, static_cast<size_t>(length));
    f->walks = 0;
  }
  if (f->walks < kWalks) f->walk[f->walks++] = {start, effect};
}

}  // namespace ombra::io
