// Format interpretation: advancing the statement's format to its next data
// descriptor, performing every control descriptor on the way.
#pragma once

#include <cstdint>

namespace ombra::io {

// Descriptor codes handed to the item routines.
enum Descriptor : int16_t {
  kA = 1, kD = 4, kE = 5, kF = 6, kG = 7, kI = 9, kL = 12, kB = 14, kO = 15, kZ = 26, kPicture = 27,
  kWordsUpper = 30, kWordsLower = 31, kWordsCapital = 32,
};

// FMT#: false when the statement failed on the way.
bool next_descriptor();

// The end of FMT#: pending skip, the field's room (or a TRANSPARENT read).
bool finish_descriptor();

// TRSLASH#: N slashes on a TRANSPARENT unit.
void transparent_slashes(int16_t& n);

// The characters of a literal written at the current position.
bool write_literal(const char* text, int32_t n);

// A business picture copied to the current position for the item routine
// to fill; it becomes the current data descriptor.
bool place_picture(const char* text, int32_t n);

// T, TL, TR and X: the target position of the record.
void tab_to(int64_t target);

}  // namespace ombra::io
