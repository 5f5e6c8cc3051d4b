#include "ombra/io/text_format_cache.h"

#include <cstring>

namespace ombra::io {

TextFormatCache::Format* TextFormatCache::search(const char* text, int32_t length) {
  for (int i = 0; i < kFormats; ++i) {
    if (formats_[i].length == length && same_text(formats_[i].text, text, length)) {
      last_ = i;
      return &formats_[i];
    }
  }
  return nullptr;
}

void TextFormatCache::keep(const char* text, int32_t length, WalkStart start, const WalkEffect& effect) {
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
