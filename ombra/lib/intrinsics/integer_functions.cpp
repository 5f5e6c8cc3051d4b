// The integer functions of the three kinds: absolute value, transfer of
// sign, positive difference, bit selection and double shifts.  One
// template per family; W is the kind's width, arithmetic wraps to it.
#include <cstdint>
#include <type_traits>

#include "ombra/intrinsics.h"

namespace {

template <typename T>
constexpr int kWidth = 8 * sizeof(T);

template <typename T>
using Bits = std::make_unsigned_t<T>;

template <typename T>
T wrap(int64_t v) {
  return static_cast<T>(static_cast<Bits<T>>(static_cast<uint64_t>(v)));
}

template <typename T>
T absolute(const T* a) {
  return wrap<T>(*a < 0 ? -int64_t{*a} : *a);
}

template <typename T>
T transfer_sign(const T* a, const T* b) {
  const int64_t m = *a < 0 ? -int64_t{*a} : *a;
  return wrap<T>(*b < 0 ? -m : m);
}

template <typename T>
T positive_difference(const T* a, const T* b) {
  const int64_t d = int64_t{*a} - *b;
  return wrap<T>(d > 0 ? d : 0);
}

// The low N bits of a W-bit pattern as a 64-bit mask; N is clamped to 0..W.
template <typename T>
uint64_t low_mask(int64_t n) {
  if (n <= 0) return 0;
  if (n >= kWidth<T>) return static_cast<Bits<T>>(~Bits<T>{0});
  return (uint64_t{1} << n) - 1;
}

template <typename T>
uint64_t pattern(T i) {
  return static_cast<Bits<T>>(i);
}

template <typename T, typename C>
T rightmost(const T* i, const C* n) {
  return static_cast<T>(pattern(*i) & low_mask<T>(*n));
}

template <typename T, typename C>
T leftmost(const T* i, const C* n) {
  return static_cast<T>(pattern(*i) & ~low_mask<T>(kWidth<T> - int64_t{*n}) & low_mask<T>(kWidth<T>));
}

// Bits A to B counting 1 for the most significant; 0 outside 1 <= A <= B <= W.
template <typename T, typename C>
T bit_field(const T* i, const C* a, const C* b) {
  if (*a < 1 || *b > kWidth<T> || *a > *b) return 0;
  return static_cast<T>((pattern(*i) >> (kWidth<T> - *b)) & low_mask<T>(int64_t{*b} - *a + 1));
}

// A logical shift, right for S >= 0 and left by -S otherwise; counts of W
// or more either way clear the value.
template <typename T>
uint64_t shifted(uint64_t v, int64_t s) {
  if (s >= kWidth<T> || s <= -kWidth<T>) return 0;
  return (s >= 0 ? v >> s : v << -s) & low_mask<T>(kWidth<T>);
}

template <typename T, typename C>
T double_shift(const T* i, const C* s1, const C* s2) {
  return static_cast<T>(shifted<T>(shifted<T>(pattern(*i), *s1), *s2));
}

}  // namespace

#define OMBRA_INTEGER_FAMILY(H, I, J, body) \
  RT_API int8_t H(const int8_t* a) { return body(a); }   \
  RT_API int16_t I(const int16_t* a) { return body(a); } \
  RT_API int32_t J(const int32_t* a) { return body(a); }
#define OMBRA_INTEGER_FAMILY2(H, I, J, body)                                      \
  RT_API int8_t H(const int8_t* a, const int8_t* b) { return body(a, b); }         \
  RT_API int16_t I(const int16_t* a, const int16_t* b) { return body(a, b); }      \
  RT_API int32_t J(const int32_t* a, const int16_t* b) { return body(a, b); }
#define OMBRA_INTEGER_FAMILY3(H, I, J, body)                                                         \
  RT_API int8_t H(const int8_t* a, const int8_t* b, const int8_t* c) { return body(a, b, c); }         \
  RT_API int16_t I(const int16_t* a, const int16_t* b, const int16_t* c) { return body(a, b, c); }     \
  RT_API int32_t J(const int32_t* a, const int16_t* b, const int16_t* c) { return body(a, b, c); }

extern "C" {

OMBRA_INTEGER_FAMILY(HABS_h, IABS_h, JABS_h, absolute)
RT_API int8_t HSIGN_h(const int8_t* a, const int8_t* b) { return transfer_sign(a, b); }
RT_API int16_t ISIGN_h(const int16_t* a, const int16_t* b) { return transfer_sign(a, b); }
RT_API int32_t JSIGN_h(const int32_t* a, const int32_t* b) { return transfer_sign(a, b); }
RT_API int8_t HDIM_h(const int8_t* a, const int8_t* b) { return positive_difference(a, b); }
RT_API int32_t IDIM_h(const int32_t* a, const int32_t* b) { return positive_difference(a, b); }
RT_API int32_t JDIM_h(const int32_t* a, const int32_t* b) { return positive_difference(a, b); }
OMBRA_INTEGER_FAMILY2(HRT_h, IRT_h, JRT_h, rightmost)
OMBRA_INTEGER_FAMILY2(HLT_h, ILT_h, JLT_h, leftmost)
OMBRA_INTEGER_FAMILY3(HBITS_h, IBITS_h, JBITS_h, bit_field)
OMBRA_INTEGER_FAMILY3(HSHFT_h, ISHFT_h, JSHFT_h, double_shift)

}  // extern "C"
