// Text drawn as compiled Fortran 77 draws it: HERTRAN# and DRAW_HERSHEY# per
// character, the next one starting where the pen ended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ombra/drawing.h"

namespace hershey_example {

inline void set_text(int16_t font, float size, float angle, float slant) {
  SET_TEXT_ATTRIBUTE_h(&font, &size, &angle, &slant);
}

// Draws TEXT from (IX, IY); gives the x where the next character starts.
inline int16_t draw_text(const char* text, int16_t ix, int16_t iy, int16_t icol) {
  for (size_t i = 0; text[i] != '\0'; ++i) {
    int16_t n = 0, ixnew = 0, iynew = 0;
    HERTRAN_h(text + i, &n, 1);
    DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
    ix = ixnew;
    iy = iynew;
  }
  return ix;
}

}  // namespace hershey_example
