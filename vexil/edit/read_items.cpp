// The item routines of formatted READ: one field under the pending data edit
// descriptor, the value stored, then on to the next descriptor.
#include "vexil/read_items.h"
#include "vexil/edit/editor_inputs.h"
#include "vexil/edit/item_types.h"
#include "vexil/edit/input_editing.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

namespace vexil {

namespace {

using input::FieldSource;

// What a field reader left: its result and whether it produced a value to
// store (a value is stored before 141-144 and before a pending end of
// record is reported).
struct ReadOutcome {
  int32_t code = 0;
  bool stored = false;
};

// Makes sure a data descriptor is pending, reads the field under it with the
// statement's modes from its record, lets STORE keep the value, reports an
// end of record met by a non-advancing READ with EOR=, and walks on.
template <typename Read, typename Store>
int32_t transfer_item(Read read, Store store) {
  if (!data_descriptor_pending())
    if (int32_t rc = definitely_next_edit(kInput)) return rc;
  FieldSource source = statement_source();
  ReadOutcome field = read(pending_edit(), statement_modes(), source);
  if (field.stored) store();
  if (field.code) return field.code;
  if (source.padded && io_state.nonadvancing_read && io_state.eor_handled) return ioerr(-2, io_state.unit);
  return maybe_next_edit(kInput);
}

ReadOutcome real_field(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, double* v) {
  switch (edit.letter) {
    case 'E': case 'F': case 'G': case 'D': {
      int32_t code = input::input_F(edit, modes, source, v);
      return {code, code == 0};
    }
    default: return {ioerr(134), false};
  }
}

ReadOutcome integer_field(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* v) {
  int32_t code;
  switch (edit.letter) {
    case 'I': case 'G': code = input::input_I(edit, modes, source, v); break;
    case 'B': code = input::input_B(edit, modes, source, v); break;
    case 'O': code = input::input_O(edit, modes, source, v); break;
    case 'Z': code = input::input_Z(edit, modes, source, v); break;
    default: return {ioerr(135), false};
  }
  return {code, code == 0 || (code >= 141 && code <= 144)};
}

ReadOutcome logical_field(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* v) {
  if (edit.letter != 'L' && edit.letter != 'G') return {ioerr(136), false};
  int32_t code = input::input_L(edit, modes, source, v);
  return {code, code == 0};
}

template <typename T>
int32_t read_real(T* item) {
  double v = 0;
  return transfer_item([&](auto&&... in) { return real_field(in..., &v); },
                       [&] { *item = static_cast<T>(v); });
}

template <typename T>
int32_t read_complex(T* item) {
  if (int32_t rc = read_real(item)) return rc;
  return read_real(item + 1);
}

// INTEGER and LOGICAL items of every kind read a 32-bit value and keep its
// low-order bits, exactly when the field produced one.
template <typename T, ReadOutcome (*kField)(const EditDescriptor&, const EditModes&, FieldSource&, int32_t*)>
int32_t read_word(T* item) {
  int32_t v = 0;
  return transfer_item([&](auto&&... in) { return kField(in..., &v); },
                       [&] { *item = static_cast<T>(static_cast<uint32_t>(v)); });
}

template <typename T>
int32_t read_integer(T* item) {
  return read_word<T, integer_field>(item);
}

template <typename T>
int32_t read_logical(T* item) {
  return read_word<T, logical_field>(item);
}

int32_t read_character(char* item, int32_t length) {
  if (length < 0) length = 0;
  return transfer_item(
      [&](EditDescriptor edit, const EditModes& modes, FieldSource& source) -> ReadOutcome {
        if (edit.letter != 'A' && edit.letter != 'G') return {ioerr(145), false};
        if (edit.letter == 'A' && edit.w == 0) edit.w = length;
        return {input::input_A(edit, modes, source, item, length), false};
      },
      [] {});
}

}  // namespace

}  // namespace vexil

using namespace vexil;

// read_SUFFIX for each item type: one value, both parts of a COMPLEX
// value, or a CHARACTER item and its length.
#define VEXIL_READ_VALUE(suffix, type, family) \
  extern "C" RT_API int32_t read_##suffix(type* item) { return read_##family(item); }
#define VEXIL_READ_integer VEXIL_READ_VALUE
#define VEXIL_READ_logical VEXIL_READ_VALUE
#define VEXIL_READ_real VEXIL_READ_VALUE
#define VEXIL_READ_complex VEXIL_READ_VALUE
#define VEXIL_READ_character(suffix, type, family) \
  extern "C" RT_API int32_t read_##suffix(type* item, int32_t length) { return read_character(item, length); }
#define VEXIL_READ(suffix, type, family) VEXIL_READ_##family(suffix, type, family)

VEXIL_ITEM_TYPES(VEXIL_READ)
