// The text state of the Hershey drawing routines (font code, size, angle and
// slant, kept in LIBCOM#_), the translation of characters to glyph numbers
// and the set of glyphs present.
#include <cmath>
#include <numbers>

#include "host/hershey_services.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/lib/hershey_glyphs.h"

namespace {

namespace hy = ombra::hershey;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The slant in degrees: AMOD(SLANT, 360) folded into -90 to 90 (a slant and
// its opposite direction lean alike), then held to -89 to 89 where the
// tangent stays finite.
double folded_slant(float slant) {
  double s = std::fmod(static_cast<double>(slant), 360.0);
  if (s > 180) s -= 360;
  if (s < -180) s += 360;
  if (s > 90) s -= 180;
  if (s < -90) s += 180;
  if (s > 89) s = 89;
  if (s < -89) s = -89;
  return s;
}

int16_t present(int16_t n, int last) { return n <= last && hy::kPresent.contains(n) ? 1 : 0; }

}  // namespace

extern "C" {

RT_API void SET_TEXT_ATTRIBUTE_h(const int16_t* font, const float* size, const float* angle, const float* slant) {
  LIBCOM_h_.font_code = *font < 1 ? int16_t{1} : *font;
  if (host::set_text_attribute(font, size, angle, slant) != 0) return;
  const double a = static_cast<double>(*angle) * kRadiansPerDegree;
  const double t = std::tan(folded_slant(*slant) * kRadiansPerDegree);
  LIBCOM_h_.cos_angle = std::cos(a);
  LIBCOM_h_.sin_angle = std::sin(a);
  LIBCOM_h_.scale = *size == 0 ? 1.0 : static_cast<double>(*size);
  LIBCOM_h_.c1 = LIBCOM_h_.cos_angle * t - LIBCOM_h_.sin_angle;
  LIBCOM_h_.c2 = LIBCOM_h_.sin_angle * t + LIBCOM_h_.cos_angle;
}

RT_API void HERTRAN_h(const char* c, int16_t* n, int32_t c_len) {
  *n = c_len < 1 ? int16_t{-1} : hy::glyph_of(LIBCOM_h_.font_code, static_cast<unsigned char>(c[0]));
}

RT_API void HERSHEY_PRESENT_h(const int16_t* n, int16_t* p) { *p = present(*n, hy::kClassicGlyphs); }
RT_API void HERSHEY_PRESENT1_h(const int16_t* n, int16_t* p) { *p = present(*n, hy::kGlyphCount); }

RT_API int32_t RGB_h(const int32_t* r, const int32_t* g, const int32_t* b) {
  return (*b & 255) * 65536 + (*g & 255) * 256 + (*r & 255);
}

}  // extern "C"
