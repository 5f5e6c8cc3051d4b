// DRAW_HERSHEY# and DRAW_HERSHEY1#: a glyph's strokes turned into polylines
// for the host's POLYLINE# service, scaled, turned and slanted by the text
// state in LIBCOM#_.
#include <cstdint>

#include "host/drawing.h"
#include "host/hershey_font_file.h"
#include "host/hershey_services.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/lib/hershey_glyphs.h"

namespace {

namespace hy = ombra::hershey;
namespace hf = host::hershey_file;

constexpr int kMaxPoints = 150;

// ORIGIN plus the offset rounded to the nearest integer, halves away from
// zero (the integer part and the exact fraction, no rounding mode); the sum
// is held to the INTEGER*2 range and a NaN gives -32768.
int16_t coordinate(int16_t origin, double offset) {
  constexpr double kFar = 65536.0;  // beyond this the sum is held whatever the origin
  if (!(offset > -kFar && offset < kFar)) return offset >= kFar ? INT16_MAX : INT16_MIN;
  const auto whole = static_cast<int32_t>(offset);  // toward zero
  const double fraction = offset - whole;
  const int32_t v = origin + whole + (fraction >= 0.5) - (fraction <= -0.5);
  return static_cast<int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

// The points of the polyline being drawn, handed to POLYLINE# when full or
// when the pen lifts.
class Stroke {
 public:
  Stroke(const int16_t* icol, int16_t x, int16_t y) : icol_(icol), last_x_(x), last_y_(y) { add(x, y); }

  void add(int16_t x, int16_t y) {
    if (count_ == kMaxPoints) {
      draw();
      add(last_x_, last_y_);
    }
    px_[count_] = last_x_ = x;
    py_[count_] = last_y_ = y;
    ++count_;
  }
  void lift() {
    draw();
    count_ = 0;
  }
  int16_t last_x() const { return last_x_; }
  int16_t last_y() const { return last_y_; }

 private:
  void draw() {
    if (count_ < 2) return;
    const int16_t n = count_;
    host::polyline(px_, py_, &n, icol_);
    count_ = 0;
  }

  const int16_t* icol_;
  int16_t px_[kMaxPoints];
  int16_t py_[kMaxPoints];
  int16_t count_ = 0;
  int16_t last_x_;
  int16_t last_y_;
};

int8_t high_byte(uint16_t w) { return static_cast<int8_t>(w >> 8); }
int8_t low_byte(uint16_t w) { return static_cast<int8_t>(w & 0xFF); }

// Draws glyph N (0 to 3938) at (IX, IY); IXNEW, IYNEW is where the pen ends.
// A glyph the font lacks (or no font at all) draws nothing and leaves the
// pen where it was.
void draw_glyph(int16_t n, int16_t ix, int16_t iy, const int16_t* icol, int16_t* ixnew, int16_t* iynew) {
  if (LIBCOM_h_.font_block == 0) LIBCOM_h_.font_block = host::initialise_hershey(false);
  const ombra_libcom_block& s = LIBCOM_h_;
  const double sx = s.scale * 8 / 21;
  const double sy = -sx;
  if (n == 0) {
    *ixnew = coordinate(ix, s.cos_angle * sx * hy::kBlankAdvance);
    *iynew = coordinate(iy, s.sin_angle * sy * hy::kBlankAdvance);
    return;
  }
  *ixnew = ix;
  *iynew = iy;
  if (s.font_block == 0) return;
  const hf::View font = hf::view(s.font_block);
  if (static_cast<uint32_t>(n) > font.a) return;
  const uint32_t entry = font.index[n - 1];
  if (entry < 1 || entry > font.b) return;

  Stroke stroke(icol, ix, iy);
  double x = 0, y = 0;
  for (uint32_t k = entry - 1; k < font.b; ++k) {
    const uint16_t w = font.strokes[k];
    if (w == hf::kEndOfGlyph) break;
    if (w == hf::kPenUp) {
      stroke.lift();
      continue;
    }
    x += high_byte(w);
    y += low_byte(w);
    stroke.add(coordinate(ix, (x * s.cos_angle + y * s.c1) * sx), coordinate(iy, (x * s.sin_angle + y * s.c2) * sy));
  }
  stroke.lift();
  *ixnew = stroke.last_x();
  *iynew = stroke.last_y();
}

}  // namespace

extern "C" {

RT_API void DRAW_HERSHEY_h(const int16_t* n, const int16_t* ix, const int16_t* iy, const int16_t* icol,
                           int16_t* ixnew, int16_t* iynew) {
  if (*n < 0 || *n > hy::kClassicGlyphs) {
    *ixnew = *iynew = -1;
    return;
  }
  draw_glyph(*n, *ix, *iy, icol, ixnew, iynew);
}

RT_API void DRAW_HERSHEY1_h(const int16_t* n, const int16_t* ix, const int16_t* iy, const int16_t* icol,
                            int16_t* ixnew, int16_t* iynew) {
  *ixnew = *ix;
  *iynew = *iy;
  if (*n < 0 || *n > hy::kGlyphCount) return;
  draw_glyph(*n, *ix, *iy, icol, ixnew, iynew);
}

}  // extern "C"
