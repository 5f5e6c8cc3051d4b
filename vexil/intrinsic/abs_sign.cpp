// ABS, AIMAG, CONJG, DIM, DPROD and SIGN.  Integer forms work in 32 bits
// after sign extension and wrap without a check; floating ABS clears the sign
// bit, so ABS(+0.0) and ABS(-0.0) are both +0.0.
#include <cmath>
#include <limits>

#include "vexil/intrinsic/elementwise.h"
#include "vexil/intrinsic/complex_modulus.h"
#include "vexil/intrinsic/type_lists.h"
#include "vexil/numeric.h"

namespace {

template <class T>
int32_t integer_abs(T x) {
  // Negating in unsigned arithmetic keeps the most negative value defined: -2147483648 comes back
  // as itself. A narrower T is widened first, so an 8-bit -128 gives 128.
  uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(x));
  return static_cast<int32_t>(x > 0 ? v : 0u - v);
}

template <class T>
int32_t integer_sign(T a, T b) {
  // The sign of A is dropped first and only B decides the result: A = -5 with B = -2 gives 5, then
  // -5. A zero B leaves the magnitude positive.
  int32_t magnitude = integer_abs(a);
  return b < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(magnitude)) : magnitude;
}

// A negative zero B counts as non-negative.
template <class T>
T real_sign(T a, T b) {
  // A NaN in B fails the comparison too, so it yields fabs(a) whatever its sign bit.
  return b < 0 ? -std::fabs(a) : std::fabs(a);
}

template <class T>
T real_dim(T x, T y) {
  // Comparing before subtracting makes two equal infinities give 0 rather than NaN. If either
  // argument is NaN the comparison is false and the subtraction passes the NaN on.
  return y >= x ? T(0) : T(x - y);
}

}  // namespace

extern "C" {

#define ABS_SIGN_INTEGER(suffix, T)                                                         \
  RT_API int32_t abs_##suffix(const T* x) { return integer_abs(*x); }                      \
  RT_API int32_t sign_##suffix(const T* a, const T* b) { return integer_sign(*a, *b); }
VEXIL_INTEGER_KINDS(ABS_SIGN_INTEGER)

#define ABS_SIGN_DIM_REAL(suffix, T)                                                        \
  RT_API T abs_##suffix(const T* x) { return std::fabs(*x); }                              \
  RT_API T sign_##suffix(const T* a, const T* b) { return real_sign(*a, *b); }             \
  RT_API T dim_##suffix(const T* x, const T* y) { return real_dim(*x, *y); }
VEXIL_REAL_KINDS(ABS_SIGN_DIM_REAL)

RT_API int32_t dim_i(const int32_t* x, const int32_t* y) {
  // The difference can exceed 32 bits and then wraps: X = 2147483647 and Y = -1 give -2147483648.
  return *y >= *x ? 0 : static_cast<int32_t>(static_cast<uint32_t>(*x) - static_cast<uint32_t>(*y));
}

RT_API float abs_c(const f90_complex* z) { return static_cast<float>(vexil::complex_modulus(z->re, z->im)); }

// hypot avoids overflow in the intermediate squares: parts of 3e200 and 4e200 give about 5e200.
RT_API double abs_dc(const f90_dcomplex* z) { return std::hypot(z->re, z->im); }

RT_API float aimag_r(const f90_complex* z) { return z->im; }

RT_API f90_complex* conjg_r(f90_complex* result, const f90_complex* z) {
  // Both parts are read before the store, so RESULT may be the same object as Z.
  f90_complex value{z->re, -z->im};
  *result = value;
  return result;
}

// Widening comes before the multiplication; two 24-bit significands need at most 48 bits, which a
// double holds exactly.
RT_API double dprod(const float* x, const float* y) { return double(*x) * double(*y); }

RT_API vector_desc* dproda(vector_desc* result, int32_t rank_x, const ptr_desc* x, int32_t rank_y,
                           const ptr_desc* y) {
  return vexil::binary_array<double, float, float>(result, rank_x, x, rank_y, y,
                                                   [](float a, float b) { return double(a) * b; });
}

}  // extern "C"
