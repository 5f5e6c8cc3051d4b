// The state of a format walk: the statement record holds one (see
// format_state.h for the walk itself).
#pragma once

#include <cstdint>

namespace vexil {

constexpr int32_t kMaxGroupDepth = 20;

// Where the walk stopped when no data edit descriptor is pending (the
// values are the characters of the text it stopped at).
enum WalkStop : char {
  kAtFinalParenthesis = ')',  // the end of the format: reversion comes next
  kAtColon = ':',             // a colon: the walk ends if no item is left
};

struct FormatGroup {
  int32_t start = 0;    // index of the item just after the group's "("
  int32_t passes = 0;   // passes of the group still to make
  // At the start of the current pass: the walk's effect and bend counts
  // and pos.  A pass that leaves the effects and pos as they were changes
  // nothing when repeated.
  uint32_t effects = 0;
  uint32_t bends = 0;
  int32_t pos = 0;
  // The lowest and highest positions the current pass has moved to.
  int64_t low = 0, high = 0;
};

struct FormatItem;

// Where the walk stands in the text.
struct FormatWalk {
  const char* text = nullptr;
  const FormatItem* items = nullptr;  // the text parsed (format_items.h)
  // Indices into the text (at most 2^31 - 1 characters) and into the items.
  int32_t end = -1;          // index of the last character of the text
  int32_t cursor = 0;        // index of the next item
  bool finished = false;     // the final ")" has been reached
  int32_t depth = 0;
  int32_t reversion_point = 0;
  int32_t reversion_depth = 0;
  int32_t reversion_count = 1;
  int32_t repeat = 1;         // r: repeat count, H length or X spacing
  bool repeat_given = false;  // a data descriptor with a repeat count is pending
  char letter = kAtFinalParenthesis;  // a data letter, or where the walk stopped
  char variant = 0;           // for E: 'N' (EN), 'S' (ES) or 0
  int32_t w = 0, d = 0, e = -1, m = 1;
  // Data descriptors, literals and slashes met so far (wraps harmlessly).
  uint32_t effects = 0;
  // Moves that were not plain shifts of pos: T, and TL, TR or X stopped at
  // the left tab limit or the largest position (wraps harmlessly).
  uint32_t bends = 0;
};

// The walk and its open groups: groups[1] to groups[depth] are set as the
// groups open, so a fresh walk needs only its FormatWalk reset.
struct FormatState : FormatWalk {
  FormatGroup groups[kMaxGroupDepth + 1];
};

}  // namespace vexil
