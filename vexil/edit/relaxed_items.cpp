// Relaxed item editing: the write_ and read_ item routines, and A for
// numeric and logical items, which moves the item's storage bytes as
// characters (Hollerith data of old programs).
//
// The callers' declarations (vexil/relaxed_items.h) pass REAL and DOUBLE
// PRECISION values; here those parameters are 32- and 64-bit integers of
// the same stack layout, so a value is never loaded as a floating value
// and a bit pattern that happens to be a signalling NaN reaches A intact.
// For the same reason an A field read into a REAL item is copied into it
// byte for byte.  This file therefore does not include that header.
#include "vexil/edit/format_state.h"
#include "vexil/frame.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

#include <bit>
#include <cstring>
#include <type_traits>

namespace vexil {

namespace {

template <typename P, typename T>
P as_parameter(T v) {
  if constexpr (std::is_floating_point_v<P> && !std::is_floating_point_v<T>) return std::bit_cast<P>(v);
  else return static_cast<P>(v);
}

// Resolves a pending ")" or ":" so the next data descriptor is known; A
// writes the bytes of V as a CHARACTER item of their number, anything else
// is the standard routine's (which finds the descriptor already pending).
template <typename P, typename T>
int32_t relaxed_write(int32_t (*standard)(P), T v) {
  if (int32_t rc = pending_data_descriptor(kOutput)) return rc;
  if (format_state.letter != 'A') return standard(as_parameter<P>(v));
  char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  return write_ch(bytes, sizeof bytes);
}

// A reads a CHARACTER item as long as the item into a copy of its bytes,
// then copies them into the item.
template <typename T>
int32_t relaxed_read(int32_t (*standard)(T*), T* item) {
  if (int32_t rc = pending_data_descriptor(kInput)) return rc;
  if (format_state.letter != 'A') return standard(item);
  char bytes[sizeof(T)];
  std::memcpy(bytes, item, sizeof bytes);
  const int32_t rc = read_ch(bytes, sizeof bytes);
  std::memcpy(item, bytes, sizeof bytes);
  return rc;
}

template <typename T>
int32_t relaxed_write_parts(int32_t (*standard)(std::conditional_t<sizeof(T) == 4, float, double>), T re, T im) {
  if (int32_t rc = relaxed_write(standard, re)) return rc;
  return relaxed_write(standard, im);
}

template <typename T>
int32_t relaxed_read_parts(int32_t (*standard)(T*), T* item) {
  if (int32_t rc = relaxed_read(standard, item)) return rc;
  return relaxed_read(standard, item + 1);
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t dusty_write_d(uint64_t value) { return relaxed_write(write_d, value); }
RT_API int32_t dusty_write_r(uint32_t value) { return relaxed_write(write_r, value); }
RT_API int32_t dusty_write_c(uint32_t re, uint32_t im) { return relaxed_write_parts(write_r, re, im); }
RT_API int32_t dusty_write_dc(uint64_t re, uint64_t im) { return relaxed_write_parts(write_d, re, im); }
RT_API int32_t dusty_write_i(int32_t value) { return relaxed_write(write_i, value); }
RT_API int32_t dusty_write_i1(int8_t value) { return relaxed_write(write_i1, value); }
RT_API int32_t dusty_write_i2(int16_t value) { return relaxed_write(write_i2, value); }
RT_API int32_t dusty_write_l(int32_t value) { return relaxed_write(write_l, value); }
RT_API int32_t dusty_write_l1(int8_t value) { return relaxed_write(write_l, value); }
RT_API int32_t dusty_write_l2(int16_t value) { return relaxed_write(write_l, value); }

RT_API int32_t dusty_read_d(double* item) { return relaxed_read(read_d, item); }
RT_API int32_t dusty_read_r(float* item) { return relaxed_read(read_r, item); }
RT_API int32_t dusty_read_c(float* item) { return relaxed_read_parts(read_r, item); }
RT_API int32_t dusty_read_dc(double* item) { return relaxed_read_parts(read_d, item); }
RT_API int32_t dusty_read_i(int32_t* item) { return relaxed_read(read_i, item); }
RT_API int32_t dusty_read_i1(int8_t* item) { return relaxed_read(read_i1, item); }
RT_API int32_t dusty_read_i2(int16_t* item) { return relaxed_read(read_i2, item); }
RT_API int32_t dusty_read_l(int32_t* item) { return relaxed_read(read_l, item); }
RT_API int32_t dusty_read_l1(int8_t* item) { return relaxed_read(read_l1, item); }

}  // extern "C"
