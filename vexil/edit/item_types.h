// The item types of the formatted and list-directed item routines, once:
// X(suffix, type, family) for each, where SUFFIX ends the entry names
// (write_SUFFIX, read_SUFFIX, lwrite_SUFFIX, lread_SUFFIX), TYPE is the C
// type of one value (of one part, for COMPLEX) and FAMILY one of integer,
// logical, real, complex and character.  Each item file defines one macro
// per family and expands the list, so every direction has every type.
#pragma once

#define VEXIL_ITEM_TYPES(X) \
  X(i1, int8_t, integer)    \
  X(i2, int16_t, integer)   \
  X(i, int32_t, integer)    \
  X(l1, int8_t, logical)    \
  X(l2, int16_t, logical)   \
  X(l, int32_t, logical)    \
  X(r, float, real)         \
  X(d, double, real)        \
  X(c, float, complex)      \
  X(dc, double, complex)    \
  X(ch, char, character)
