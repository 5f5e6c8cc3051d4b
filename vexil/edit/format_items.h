// A format text parsed once into the items the walk steps through, and the
// small cache that keeps the parsed forms of the formats met last.
//
// Parsing reads the text exactly as the walk used to read it in place, left
// to right, and stops at the final ")" or at the first fault; a fault becomes
// an item of its own, so the walk reports it only when it gets there, after
// whatever the items before it transferred, with the same code and argument.
// Literal text (quoted strings, nH) stays in the caller's text: an item
// gives where it starts and the walk copies it from there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexil {

struct FormatItem {
  // A data letter (A D E F G I L O Z B), or one of
  //   ( ) : /    groups, colon, slashes (r of them)
  //   ' H        a quoted string (raw is its delimiter) or nH, from text index at
  //   X T S      spacing r; tab (variant 'L', 'R' or 0, count r); SP / SS / S (variant '+' for SP)
  //   P          scale factor r, from kP or a signed +kP / -kP
  //   N          blank mode: BZ when r is 1, BN when 0
  //   !          a fault: code r, with argument w when given
  char kind = '!';
  char raw = 0;       // the letter as written
  char variant = 0;   // E: 'N' (EN), 'S' (ES) or 0
  bool given = false; // a repeat count was written
  int32_t r = 1;
  int32_t w = 0, d = 0, e = -1, m = 1;
  int32_t at = 0;     // text index: literal start, or the final ")"
};

// The parsed form of TEXT (LENGTH characters) from text index FROM, just
// after the opening "(".
std::vector<FormatItem> parse_format(const char* text, int32_t length, int32_t from);

// The formats parsed last, keyed by their whole text: the same characters
// find the same items wherever they lie in memory, and a CHARACTER variable
// that changed is parsed again.
class FormatCache {
 public:
  // The items of TEXT; null only when memory is exhausted.
  const FormatItem* items(const char* text, int32_t length, int32_t from);

 private:
  static constexpr int kEntries = 8;
  struct Entry {
    std::string text;
    std::vector<FormatItem> items;
    bool used = false;
  };
  Entry entries_[kEntries];
  int last_ = 0;  // the entry found or made last
  int next_ = 0;  // the entry replaced next
};

extern FormatCache format_cache;

}  // namespace vexil
