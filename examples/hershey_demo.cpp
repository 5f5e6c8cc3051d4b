// Hershey text drawn as a Fortran 77 program draws it: the text attributes
// set once, then for every character HERTRAN# gives the glyph and
// DRAW_HERSHEY# draws it, the next character starting at IXNEW, IYNEW:
//
//       CALL SET_TEXT_ATTRIBUTE(FONT, SIZE, ANGLE, SLANT)
//       DO 10 I = 1, LEN(TEXT)
//          CALL HERTRAN(TEXT(I:I), N)
//          CALL DRAW_HERSHEY(N, IX, IY, ICOL, IXNEW, IYNEW)
//          IX = IXNEW
//          IY = IYNEW
//    10 CONTINUE
//
// The page (a line in each font, sizes 1 to 6, angles and slants) goes to
// hershey-demo.svg and hershey-demo.png in the directory given (default the
// current one).  HERSHEY.FNT is looked for in the current directory, the
// program's directory and the installed data directory.
#include <cstdio>
#include <cstring>
#include <string>

#include "examples/hershey_text.h"
#include "host/drawing.h"
#include "ombra/drawing.h"
#include "ombra/frame.h"

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 740;

using hershey_example::draw_text;
using hershey_example::set_text;

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  OMBRAINIT__();
  host::drawing_clear();

  static const char* const kSamples[] = {
      "101 Simplex roman: The quick brown fox, 0123456789 (a+b)=c",
      "102 Duplex roman: The quick brown fox, 0123456789 ?!",
      "103 Simplex greek: ABCDEFGH abcdefgh 0123",
      "104 Times roman: The quick brown fox, 0123456789",
      "105 Times italic: The quick brown fox, 0123456789",
      "106 Triplex roman: The quick brown fox, 0123456789",
      "107 Times bold: The quick brown fox, 0123456789",
      "108 Simplex script: The quick brown fox, 0123456789",
      "109 Complex script: The quick brown fox, 0123456789",
      "110 Complex greek: ABCDEFGH abcdefgh 0123",
      "111 Cyrillic: ABCDEFGH abcdefgh 0123",
      "112 Gothic English: The quick brown fox, 0123",
      "113 Gothic German: The quick brown fox, 0123",
      "114 Gothic Italian: The quick brown fox, 0123",
  };
  for (int k = 0; k < 14; ++k) {
    set_text(static_cast<int16_t>(101 + k), 2.0f, 0.0f, 0.0f);
    draw_text(kSamples[k], 20, static_cast<int16_t>(36 + 28 * k), static_cast<int16_t>(k % 4));
  }

  int16_t x = 20;
  for (int size = 1; size <= 6; ++size) {
    set_text(101, static_cast<float>(size), 0.0f, 0.0f);
    char text[16];
    std::snprintf(text, sizeof text, "Aa%d ", size);
    x = draw_text(text, x, 480, 3);
  }

  static const float kAngles[] = {0.0f, 30.0f, 90.0f, 180.0f};
  for (int k = 0; k < 4; ++k) {
    set_text(102, 2.5f, kAngles[k], 0.0f);
    char text[24];
    std::snprintf(text, sizeof text, "  angle %g", static_cast<double>(kAngles[k]));
    draw_text(text, 300, 680, static_cast<int16_t>(k + 1));
  }

  static const float kSlants[] = {-30.0f, 0.0f, 30.0f};
  for (int k = 0; k < 3; ++k) {
    set_text(106, 3.0f, 0.0f, kSlants[k]);
    char text[24];
    std::snprintf(text, sizeof text, "Slant %g", static_cast<double>(kSlants[k]));
    draw_text(text, 600, static_cast<int16_t>(580 + 60 * k), 4);
  }

  const bool ok = host::drawing_write_svg(dir + "/hershey-demo.svg", kWidth, kHeight) &&
                  host::drawing_write_png(dir + "/hershey-demo.png", kWidth, kHeight);
  std::printf("%s: %llu polylines, %llu points\n", ok ? "hershey-demo.svg, hershey-demo.png" : "not written",
              static_cast<unsigned long long>(host::drawing_polyline_count()),
              static_cast<unsigned long long>(host::drawing_point_count()));
  return ok ? 0 : 1;
}
