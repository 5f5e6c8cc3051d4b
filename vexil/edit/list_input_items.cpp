// The list-directed input item routines: one per type, all from one template.
// A null value stores nothing.
#include "vexil/edit/item_types.h"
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

struct RealItem {
  static constexpr Kind kind = kReal;
  static double as_double(const Value& v) { return v.kind == kInteger ? v.integer : v.real; }
  template <typename T>
  static void store(T* item, const Value& v) { *item = static_cast<T>(as_double(v)); }
};

struct ComplexItem {
  static constexpr Kind kind = kComplex;
  template <typename T>
  static void store(T* item, const Value& v) {
    item[0] = static_cast<T>(v.real_part);
    item[1] = static_cast<T>(v.real);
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

// INTEGER(4) directly; the narrower kinds report 107 and 108 beyond their range.
template <typename T>
int32_t read_integer(T* item) {
  if constexpr (sizeof(T) == 4) return read_item<IntegerItem>(item);
  else return read_narrow_integer<T, sizeof(T) == 1 ? 107 : 108>(item);
}

template <typename T>
int32_t read_logical(T* item) { return read_item<LogicalItem>(item); }

template <typename T>
int32_t read_real(T* item) { return read_item<RealItem>(item); }

template <typename T>
int32_t read_complex(T* item) { return read_item<ComplexItem>(item); }

int32_t read_character(char* item, int32_t length) {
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

// lread_SUFFIX for each item type, as read_SUFFIX.
#define VEXIL_LREAD_VALUE(suffix, type, family) \
  extern "C" RT_API int32_t lread_##suffix(type* item) { return read_##family(item); }
#define VEXIL_LREAD_integer VEXIL_LREAD_VALUE
#define VEXIL_LREAD_logical VEXIL_LREAD_VALUE
#define VEXIL_LREAD_real VEXIL_LREAD_VALUE
#define VEXIL_LREAD_complex VEXIL_LREAD_VALUE
#define VEXIL_LREAD_character(suffix, type, family) \
  extern "C" RT_API int32_t lread_##suffix(type* item, int32_t length) { return read_character(item, length); }
#define VEXIL_LREAD(suffix, type, family) VEXIL_LREAD_##family(suffix, type, family)

VEXIL_ITEM_TYPES(VEXIL_LREAD)
