// The list-directed input item routines: one per type, all from one template.
// A null value stores nothing.
#include "vexil/edit/list_reader.h"
#include "vexil/list_io.h"
#include "vexil/frame.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vexil::list_input {

namespace {

struct IntegerItem {
  static constexpr Kind kind = kInteger;
  static void store(int32_t* item, const Value& v) { *item = v.integer; }
};

struct LogicalItem {
  static constexpr Kind kind = kLogical;
  template <typename T>
  static void store(T* item, const Value& v) { *item = static_cast<T>(v.integer); }
};

// REAL items take the value rounded once from its digits (an integer
// constant too), DOUBLE PRECISION items the double.
struct RealItem {
  static constexpr Kind kind = kReal;
  static void store(float* item, const Value& v) { *item = v.single; }
  static void store(double* item, const Value& v) { *item = v.kind == kInteger ? v.integer : v.real; }
};

struct ComplexItem {
  static constexpr Kind kind = kComplex;
  static void store(float* item, const Value& v) {
    item[0] = v.single_part;
    item[1] = v.single;
  }
  static void store(double* item, const Value& v) {
    item[0] = v.real_part;
    item[1] = v.real;
  }
};

template <typename Item, typename T>
int32_t read_item(T* item) {
  Value v;
  if (int32_t code = next_value(Item::kind, &v)) return code;
  if (v.kind != kNull) Item::store(item, v);
  return 0;
}

// INTEGER(1) and INTEGER(2) read through a 32-bit copy of the item, so that a
// null value leaves it as it was; the low-order bits are stored before the
// range is checked.
template <typename T, int32_t kTooLarge>
int32_t read_narrow_integer(T* item) {
  int32_t wide = *item;
  if (int32_t code = read_item<IntegerItem>(&wide)) return code;
  *item = static_cast<T>(static_cast<uint32_t>(wide));
  if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
    return ioerr(kTooLarge);
  return 0;
}

int32_t read_text(char* item, int32_t length) {
  Value v;
  if (int32_t code = next_value(kCharacter, &v)) return code;
  if (length < 0) length = 0;
  if (v.kind != kNull) {
    int32_t n = std::min(length, v.length);
    if (n > 0) std::memcpy(item, v.text, n);
    if (length > n) std::memset(item + n, ' ', length - n);
  }
  if (!repeat_running()) release_text();
  return 0;
}

}  // namespace

}  // namespace vexil::list_input

using namespace vexil::list_input;

extern "C" {

RT_API int32_t lread_i(int32_t* item) { return read_item<IntegerItem>(item); }
RT_API int32_t lread_i1(int8_t* item) { return read_narrow_integer<int8_t, 107>(item); }
RT_API int32_t lread_i2(int16_t* item) { return read_narrow_integer<int16_t, 108>(item); }
RT_API int32_t lread_r(float* item) { return read_item<RealItem>(item); }
RT_API int32_t lread_d(double* item) { return read_item<RealItem>(item); }
RT_API int32_t lread_c(float* item) { return read_item<ComplexItem>(item); }
RT_API int32_t lread_dc(double* item) { return read_item<ComplexItem>(item); }
RT_API int32_t lread_l(int32_t* item) { return read_item<LogicalItem>(item); }
RT_API int32_t lread_l1(int8_t* item) { return read_item<LogicalItem>(item); }
RT_API int32_t lread_l2(int16_t* item) { return read_item<LogicalItem>(item); }
RT_API int32_t lread_ch(char* item, int32_t length) { return read_text(item, length); }

}  // extern "C"
