// MOD and MODULO, scalar and array.  The floating forms are built on fmod,
// which is exact: MODULO adds P when the remainder is non-zero and its sign
// differs from P's, and a zero remainder of MODULO takes P's sign.  INTEGER
// forms work in 64 bits, so -2147483648 by -1 gives 0.
#include <cmath>

#include "vexil/frame/fatal.h"
#include "vexil/intrinsic/elementwise.h"
#include "vexil/intrinsic/type_lists.h"
#include "vexil/numeric.h"

namespace {

// The % operator truncates, so r has the sign of a; adding p once moves it to p's side. -7 by 3
// leaves -1 and gives 2, 7 by -3 leaves 1 and gives -2, and -6 by 3 stays 0. The caller must have
// excluded p == 0. The result is smaller in magnitude than p, so narrowing loses nothing.
template <class T>
int32_t integer_modulo(T a, T p) {
  int64_t r = int64_t{a} % p;
  if (r != 0 && (r < 0) != (p < 0)) r += p;
  return static_cast<int32_t>(r);
}

// The remainder keeps the sign of a: -7.5 by 2 gives -1.5.
template <class T>
T real_mod(T a, T p) {
  return static_cast<T>(std::fmod(a, p));
}

template <class T>
T real_modulo(T a, T p) {
  T r = static_cast<T>(std::fmod(a, p));
  // The comparison also catches a remainder of -0.0, so -6.0 by 3.0 gives +0.0 and 6.0 by -3.0
  // gives -0.0.
  if (r == 0) return std::copysign(T(0), p);
  // r is non-zero here, so its sign bit is meaningful: -7.5 by 2 leaves -1.5 and becomes 0.5.
  if (std::signbit(r) != std::signbit(p)) r += p;
  return r;
}

// The general template has no body; only the specialized part types can be used.
template <class T>
const char* mod_zero_message();
template <>
const char* mod_zero_message<float>() { return "P argument to MOD is real zero"; }
template <>
const char* mod_zero_message<double>() { return "P argument to MOD is double precision zero"; }

// Serves both the scalar entry points and binary_array, where the zero test runs for each pair as
// it is reached, after earlier results have been stored.
template <class T>
T checked_mod(T a, T p) {
  if (p == 0) vexil::fatal(mod_zero_message<T>());
  return real_mod(a, p);
}

// Both branches return T, so the array result has the element type of its operands, whereas the
// scalar INTEGER forms return int32_t for every kind.
template <class T>
auto modulo_of_elements(T a, T p) {
  if (p == 0) vexil::fatal("P argument to modulo is zero");
  if constexpr (std::is_integral_v<T>)
    return static_cast<T>(integer_modulo(a, p));
  else
    return real_modulo(a, p);
}

}  // namespace

extern "C" {

RT_API int32_t mod_i(const int32_t* a, const int32_t* p) {
  if (*p == 0) vexil::fatal("P argument to MOD is integer zero");
  // Widening the dividend makes the division 64-bit, since -2147483648 % -1 overflows in 32 bits.
  // The result takes the dividend's sign: -7 by 3 gives -1.
  return static_cast<int32_t>(int64_t{*a} % *p);
}

// The zero test has to come first because integer_modulo divides without checking.
#define MODULO_INTEGER(suffix, T)                                          \
  RT_API int32_t modulo_##suffix(const T* a, const T* p) {                 \
    if (*p == 0) vexil::fatal("P argument to MODULO is zero");             \
    return integer_modulo(*a, *p);                                         \
  }
VEXIL_INTEGER_KINDS(MODULO_INTEGER)

#define MOD_MODULO_REAL(suffix, T)                                                     \
  RT_API T mod_##suffix(const T* a, const T* p) { return checked_mod(*a, *p); }        \
  RT_API T modulo_##suffix(const T* a, const T* p) {                                   \
    if (*p == 0) vexil::fatal("P argument to MODULO is real zero");                    \
    return real_modulo(*a, *p);                                                        \
  }                                                                                    \
  RT_API vector_desc* mod_##suffix##a(vector_desc* result, int32_t rank_a, const ptr_desc* a, \
                                      int32_t rank_p, const ptr_desc* p) {            \
    return vexil::binary_array<T, T, T>(result, rank_a, a, rank_p, p, checked_mod<T>); \
  }
VEXIL_REAL_KINDS(MOD_MODULO_REAL)

#define MODULO_ARRAY(suffix, T)                                                               \
  RT_API vector_desc* modulo_##suffix##a(vector_desc* result, int32_t rank_a, const ptr_desc* a, \
                                         int32_t rank_p, const ptr_desc* p) {                \
    return vexil::binary_array<T, T, T>(result, rank_a, a, rank_p, p, modulo_of_elements<T>); \
  }
VEXIL_INTEGER_KINDS(MODULO_ARRAY)
VEXIL_REAL_KINDS(MODULO_ARRAY)

}  // extern "C"
