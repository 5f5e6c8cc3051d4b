// 10^6 characters in each of fonts 101 and 112 through HERTRAN# and
// DRAW_HERSHEY#, as compiled Fortran 77 draws text, the host's drawing
// counting points only; prints nanoseconds per glyph and per point.  Run
// from a directory holding HERSHEY.FNT (or with it beside the program).
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "host/drawing.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/frame.h"

int main() {
  OMBRAINIT__();
  host::drawing_count_only(true);
  INITIALISE_HERSHEY_h();
  if (LIBCOM_h_.font_block == 0) {
    std::fprintf(stderr, "HERSHEY.FNT not found\n");
    return 1;
  }
  static const char kText[] = "The quick brown fox jumps over the lazy dog 0123456789 (ABC) xyz!";
  constexpr long kCharacters = 1000000;
  for (int16_t font : {int16_t{101}, int16_t{112}}) {
    float size = 1.5f, angle = 10.0f, slant = 15.0f;
    SET_TEXT_ATTRIBUTE_h(&font, &size, &angle, &slant);
    host::drawing_clear();
    const auto start = std::chrono::steady_clock::now();
    int16_t ix = 0, iy = 400, icol = 1;
    for (long k = 0; k < kCharacters; ++k) {
      int16_t n = 0, ixnew = 0, iynew = 0;
      HERTRAN_h(&kText[k % (sizeof kText - 1)], &n, 1);
      DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
      ix = ixnew > 30000 ? int16_t{0} : ixnew;
      iy = iynew;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    const auto points = host::drawing_point_count();
    std::printf("font %d: %ld glyphs, %llu points, %.1f ns per glyph, %.2f ns per point\n", font, kCharacters,
                static_cast<unsigned long long>(points), ns / kCharacters, ns / static_cast<double>(points));
  }
}
