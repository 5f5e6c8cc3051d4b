// The item routines of formatted WRITE: one value under the pending data
// edit descriptor, then on to the next descriptor.
#include "vexil/edit/editor_inputs.h"
#include "vexil/edit/item_types.h"
#include "vexil/edit/output_editing.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/write_items.h"

#include <type_traits>

namespace vexil {

namespace {

// Makes sure a data descriptor is pending, edits under it with the
// statement's modes into its record, and walks on.
template <typename Edit>
int32_t transfer_item(Edit edit) {
  if (int32_t rc = pending_data_descriptor(kOutput)) return rc;
  const RecordSink sink = statement_sink();
  if (int32_t rc = edit(pending_edit(), statement_modes(), sink)) return rc;
  return maybe_next_edit(kOutput);
}

int32_t edit_real(double x, const EditDescriptor& edit, EditModes modes, const RecordSink& sink) {
  switch (edit.letter) {
    case 'F': return output_F(x, edit, modes, sink);
    case 'D': return output_E(x, edit, modes, sink);
    case 'G': return output_G(x, edit, modes, sink);
    case 'E':
      if (edit.variant == 'N') return output_EN(x, edit, modes, sink);
      if (edit.variant == 'S') modes.scale = 1;
      return output_E(x, edit, modes, sink);
    default: return ioerr(134);
  }
}

// I and G edit the sign-extended value, B, O and Z the bits of its kind.
template <typename T>
int32_t edit_integer(T v, EditDescriptor edit, const EditModes& modes, const RecordSink& sink) {
  uint32_t bits = static_cast<std::make_unsigned_t<T>>(v);
  switch (edit.letter) {
    case 'I': return output_I(v, edit, modes, sink);
    case 'G': edit.m = 1; return output_I(v, edit, modes, sink);
    case 'B': return output_B(bits, edit, modes, sink);
    case 'O': return output_O(bits, edit, modes, sink);
    case 'Z': return output_Z(bits, edit, modes, sink);
    default: return ioerr(135);
  }
}

int32_t edit_logical(int32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink) {
  if (edit.letter != 'L' && edit.letter != 'G') return ioerr(136);
  return output_L(v, edit, modes, sink);
}

// Aw, and A without a width: as wide as the item.
int32_t edit_character(const char* s, int32_t len, EditDescriptor edit, const EditModes& modes,
                       const RecordSink& sink) {
  if (len < 0) len = 0;
  if (edit.letter != 'A' && edit.letter != 'G') return ioerr(145);
  if (edit.letter == 'A' && edit.w == 0) edit.w = len;
  return output_A(s, len, edit, modes, sink);
}

template <typename T>
int32_t write_integer(T v) {
  return transfer_item([v](auto&&... in) { return edit_integer(v, in...); });
}

template <typename T>
int32_t write_logical(T v) {
  return transfer_item([v](auto&&... in) { return edit_logical(v, in...); });
}

template <typename T>
int32_t write_real(T x) {
  return transfer_item([x](auto&&... in) { return edit_real(x, in...); });
}

template <typename T>
int32_t write_complex(T re, T im) {
  if (int32_t rc = write_real(re)) return rc;
  return write_real(im);
}

int32_t write_character(const char* s, int32_t len) {
  return transfer_item([s, len](auto&&... in) { return edit_character(s, len, in...); });
}

}  // namespace

}  // namespace vexil

using namespace vexil;

// write_SUFFIX for each item type: one value, the two parts of a COMPLEX
// value, or a CHARACTER value and its length.
#define VEXIL_WRITE_VALUE(suffix, type, family) \
  extern "C" RT_API int32_t write_##suffix(type v) { return write_##family(v); }
#define VEXIL_WRITE_integer VEXIL_WRITE_VALUE
#define VEXIL_WRITE_logical VEXIL_WRITE_VALUE
#define VEXIL_WRITE_real VEXIL_WRITE_VALUE
#define VEXIL_WRITE_complex(suffix, type, family) \
  extern "C" RT_API int32_t write_##suffix(type re, type im) { return write_complex(re, im); }
#define VEXIL_WRITE_character(suffix, type, family) \
  extern "C" RT_API int32_t write_##suffix(const type* s, int32_t len) { return write_character(s, len); }
#define VEXIL_WRITE(suffix, type, family) VEXIL_WRITE_##family(suffix, type, family)

VEXIL_ITEM_TYPES(VEXIL_WRITE)
