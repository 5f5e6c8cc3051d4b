// The item routines of formatted WRITE: one value under the pending data
// edit descriptor, then on to the next descriptor.
#include "vexil/edit/format_state.h"
#include "vexil/edit/output_editing.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/write_items.h"

#include <type_traits>

namespace vexil {

namespace {

FormatState& F = format_state;

// Makes sure a data descriptor is pending, edits, and walks on.
template <typename Edit>
int32_t transfer_item(Edit edit) {
  if (int32_t rc = pending_data_descriptor(kOutput)) return rc;
  if (int32_t rc = edit()) return rc;
  return maybe_next_edit(kOutput);
}

int32_t edit_real(double x) {
  switch (F.letter) {
    case 'F': return format_F(x, F.w, F.d);
    case 'D': return format_D(x, F.w, F.d, -1);
    case 'G': return real_format_G(x, F.w, F.d, F.e);
    case 'E':
      if (F.variant == 'N') return format_EN(x, F.w, F.d, F.e);
      if (F.variant == 'S') {
        int32_t saved = io_state.scale;
        io_state.scale = 1;
        int32_t rc = format_E(x, F.w, F.d, F.e);
        io_state.scale = saved;
        return rc;
      }
      return format_E(x, F.w, F.d, F.e);
    default: return ioerr(134);
  }
}

// I and G edit the sign-extended value, B, O and Z the bits of its kind.
template <typename T>
int32_t edit_integer(T v) {
  uint32_t bits = static_cast<std::make_unsigned_t<T>>(v);
  switch (F.letter) {
    case 'I': return format_I(v, F.w, F.m);
    case 'G': return format_I(v, F.w, 1);
    case 'B': return format_B(bits, F.w, F.m);
    case 'O': return format_O(bits, F.w, F.m);
    case 'Z': return format_Z(bits, F.w, F.m);
    default: return ioerr(135);
  }
}

int32_t edit_logical(int32_t v) {
  if (F.letter != 'L' && F.letter != 'G') return ioerr(136);
  return format_L(v, F.w);
}

int32_t edit_character(const char* s, int32_t len) {
  if (len < 0) len = 0;
  if (F.letter == 'A') return format_A(s, F.w != 0 ? F.w : len, len);
  if (F.letter == 'G') return format_A(s, F.w, len);
  return ioerr(145);
}

template <typename T>
int32_t write_integer(T v) {
  return transfer_item([v] { return edit_integer(v); });
}

template <typename T>
int32_t write_logical(T v) {
  return transfer_item([v] { return edit_logical(v); });
}

template <typename T>
int32_t write_real(T x) {
  return transfer_item([x] { return edit_real(x); });
}

template <typename T>
int32_t write_complex(T re, T im) {
  if (int32_t rc = write_real(re)) return rc;
  return write_real(im);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

#define VEXIL_WRITE_ITEM(suffix, type, family) \
  extern "C" RT_API int32_t write_##suffix(type v) { return family(v); }
#define VEXIL_WRITE_COMPLEX(suffix, type) \
  extern "C" RT_API int32_t write_##suffix(type re, type im) { return write_complex(re, im); }

VEXIL_WRITE_ITEM(i1, int8_t, write_integer)
VEXIL_WRITE_ITEM(i2, int16_t, write_integer)
VEXIL_WRITE_ITEM(i, int32_t, write_integer)
VEXIL_WRITE_ITEM(l1, int8_t, write_logical)
VEXIL_WRITE_ITEM(l2, int16_t, write_logical)
VEXIL_WRITE_ITEM(l, int32_t, write_logical)
VEXIL_WRITE_ITEM(r, float, write_real)
VEXIL_WRITE_ITEM(d, double, write_real)
VEXIL_WRITE_COMPLEX(c, float)
VEXIL_WRITE_COMPLEX(dc, double)

extern "C" RT_API int32_t write_ch(const char* s, int32_t len) {
  return transfer_item([s, len] { return edit_character(s, len); });
}
