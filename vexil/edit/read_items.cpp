// The item routines of formatted READ: one field under the pending data edit
// descriptor, the value stored, then on to the next descriptor.
#include "vexil/read_items.h"
#include "vexil/edit/format_state.h"
#include "vexil/edit/input_fields.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

namespace vexil {

namespace {

FormatState& F = format_state;

// What a field reader left: its result and whether it produced a value to
// store (a value is stored before 141-144 and before a pending end of
// record is reported).
struct Field {
  int32_t code = 0;
  bool stored = false;
};

// Makes sure a data descriptor is pending, reads the field, lets STORE keep
// the value, reports a pending end of record, and walks on.
template <typename Read, typename Store>
int32_t transfer_item(Read read, Store store) {
  if (F.letter == ')' || F.letter == ':')
    if (int32_t rc = definitely_next_edit(kInput)) return rc;
  input::pending_eor = 0;
  Field field = read();
  if (field.stored) store();
  if (field.code) return field.code;
  if (input::pending_eor) return ioerr(input::pending_eor, io_state.unit);
  return maybe_next_edit(kInput);
}

template <typename T>
Field real_field(T* v) {
  switch (F.letter) {
    case 'E': case 'F': case 'G': case 'D': {
      int32_t code = input::input_format_F(F.w, F.d, v);
      return {code, code == 0};
    }
    default: return {ioerr(134), false};
  }
}

Field integer_field(int32_t* v) {
  int32_t code;
  switch (F.letter) {
    case 'I': case 'G': code = input::input_format_I(F.w, v); break;
    case 'B': code = input::input_format_B(F.w, v); break;
    case 'O': code = input::input_format_O(F.w, v); break;
    case 'Z': code = input::input_format_Z(F.w, v); break;
    default: return {ioerr(135), false};
  }
  return {code, code == 0 || (code >= 141 && code <= 144)};
}

Field logical_field(int32_t* v) {
  if (F.letter != 'L' && F.letter != 'G') return {ioerr(136), false};
  int32_t code = input::input_format_L(F.w, v);
  return {code, code == 0};
}

template <typename T>
int32_t read_real(T* item) {
  T v = 0;
  return transfer_item([&] { return real_field(&v); }, [&] { *item = v; });
}

template <typename T>
int32_t read_complex(T* item) {
  if (int32_t rc = read_real(item)) return rc;
  return read_real(item + 1);
}

// INTEGER and LOGICAL items of every kind read a 32-bit value and keep its
// low-order bits, exactly when the field produced one.
template <typename T, Field (*kField)(int32_t*)>
int32_t read_word(T* item) {
  int32_t v = 0;
  return transfer_item([&] { return kField(&v); },
                       [&] { *item = static_cast<T>(static_cast<uint32_t>(v)); });
}

int32_t read_text(char* item, int32_t length) {
  if (length < 0) length = 0;
  return transfer_item(
      [&]() -> Field {
        if (F.letter != 'A' && F.letter != 'G') return {ioerr(145), false};
        int32_t w = F.letter == 'A' && F.w == 0 ? length : F.w;
        return {input::input_format_A(w, item, length), false};
      },
      [] {});
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t read_d(double* item) { return read_real(item); }
RT_API int32_t read_r(float* item) { return read_real(item); }
RT_API int32_t read_c(float* item) { return read_complex(item); }
RT_API int32_t read_dc(double* item) { return read_complex(item); }
RT_API int32_t read_i(int32_t* item) { return read_word<int32_t, integer_field>(item); }
RT_API int32_t read_i1(int8_t* item) { return read_word<int8_t, integer_field>(item); }
RT_API int32_t read_i2(int16_t* item) { return read_word<int16_t, integer_field>(item); }
RT_API int32_t read_l(int32_t* item) { return read_word<int32_t, logical_field>(item); }
RT_API int32_t read_l1(int8_t* item) { return read_word<int8_t, logical_field>(item); }
RT_API int32_t read_l2(int16_t* item) { return read_word<int16_t, logical_field>(item); }
RT_API int32_t read_ch(char* item, int32_t length) { return read_text(item, length); }

}  // extern "C"
