// G editing of reals: fixed form when the value lies within the bounds that
// d sets, exponent form otherwise.  The bounds are computed in double
// arithmetic (SSE2, no extended intermediates), step by step as below.
#include "vexil/edit/decimal_text.h"
#include "vexil/edit/output_editing.h"

#include <cmath>

namespace vexil {

namespace {

// F editing with k = 0 in W - N positions, then N blanks.
int32_t fixed_then_blanks(double x, int64_t w, int64_t n, int32_t d, EditModes modes,
                          const RecordSink& sink) {
  if (w <= n) return output_stars(w, sink);
  modes.scale = 0;
  EditDescriptor fixed{'F', 0, static_cast<int32_t>(w - n), d < 0 ? 0 : d};
  if (int32_t rc = output_F(x, fixed, modes, sink)) return rc;
  FieldWriter out(sink);
  out.repeat(' ', n);
  return out.finish();
}

// The number of decimals i for which 0.1 - 0.5*10^-(d+1), scaled by 10^i,
// brackets A; -1 when no bound does (or the bounds vanish below the
// smallest double, so that no fixed form could hold the digits).
int32_t fixed_decimals(double a, int32_t d) {
  volatile double t = 0.05;
  for (int32_t j = 0; j < d; ++j) {
    t = t * 0.1;
    if (t == 0) return -1;
  }
  t = 0.1 - t;
  for (int32_t i = 0; i <= d; ++i) {
    double lo = t;
    t = times_ten(t);
    if (a >= lo && a < t) return i;
  }
  return -1;
}

}  // namespace

int32_t output_G(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  const int32_t w = edit.w, d = edit.d, e = edit.e;
  int64_t n = e < 0 ? 4 : int64_t{e} + 2;
  if (x == 0) return fixed_then_blanks(x, w, n, d - 1, modes, sink);
  double a = std::fabs(x);
  int32_t i = std::isfinite(a) ? fixed_decimals(a, d) : -1;
  if (i >= 0) return fixed_then_blanks(x, w, n, d - i, modes, sink);
  EditDescriptor exponent = edit;
  exponent.letter = 'E';
  return output_E(x, exponent, modes, sink);
}

}  // namespace vexil
