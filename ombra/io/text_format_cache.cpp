#include "ombra/io/text_format_cache.h"

#include <cstring>

namespace ombra::io {

namespace {

// The N characters at A and B are the same (formats are short: compared in
// words, in line).
bool same_text(const char* a, const char* b, int32_t n) {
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

}  // namespace

TextFormatCache& text_format_cache() {
  constinit static TextFormatCache cache;
  return cache;
}

TextFormatCache::Format* TextFormatCache::entry(const char* text, int32_t length) {
  auto matches = [&](const Format& f) { return f.length == length && same_text(f.text, text, length); };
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
