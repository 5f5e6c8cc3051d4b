// EXPONENT, SCALE, SET_EXPONENT, SPACING, RRSPACING and NEAREST.  REAL
// arguments are widened to double for frexp and ldexp; REAL results are
// rounded to REAL when they are returned.  An infinity or NaN is no model
// number: EXPONENT gives HUGE(0), SET_EXPONENT, SPACING and RRSPACING a NaN
// (a NaN argument itself).
#include <bit>
#include <cmath>
#include <limits>

#include "vexil/frame/fatal.h"
#include "vexil/intrinsic/elementwise.h"
#include "vexil/intrinsic/type_lists.h"
#include "vexil/numeric.h"

namespace {

template <class T>
struct Model;
template <>
struct Model<float> {
  using Bits = uint32_t;
  static constexpr int digits = 24;
  static constexpr int lowest_exponent = -125;  // below it SPACING is 2**(-126)
};
template <>
struct Model<double> {
  using Bits = uint64_t;
  static constexpr int digits = 53;
  static constexpr int lowest_exponent = -1021;
};

template <class T>
T not_a_model_number(T x) {
  return std::isnan(x) ? x : std::numeric_limits<T>::quiet_NaN();
}

template <class T>
int32_t exponent_of(T x) {
  if (!std::isfinite(x)) return std::numeric_limits<int32_t>::max();
  if (x == 0) return 0;
  int e = 0;
  std::frexp(static_cast<double>(x), &e);
  return e;
}

template <class T>
T scaled(T x, int32_t i) {
  return static_cast<T>(std::ldexp(static_cast<double>(x), i));
}

template <class T>
T with_exponent(T x, int32_t i) {
  if (!std::isfinite(x)) return not_a_model_number(x);
  if (x == 0) return 0;
  int e = 0;
  return static_cast<T>(std::ldexp(std::frexp(static_cast<double>(x), &e), i));
}

template <class T>
T spacing_of(T x) {
  if (!std::isfinite(x)) return not_a_model_number(x);
  int32_t e = exponent_of(x);
  if (x == 0 || e < Model<T>::lowest_exponent) return with_exponent(T(0.5), Model<T>::lowest_exponent);
  return with_exponent(T(0.5), e - (Model<T>::digits - 1));
}

template <class T>
T rrspacing_of(T x) {
  if (!std::isfinite(x)) return not_a_model_number(x);
  return scaled(std::fabs(x), Model<T>::digits - exponent_of(x));
}

// The neighbour of X in the direction of S.  An infinity stepped outward
// stays that infinity; stepped inward it becomes the largest finite value.
template <class T>
T nearest_of(T x, double s) {
  using Bits = typename Model<T>::Bits;
  if (s == 0) vexil::fatal("Argument S to NEAREST is zero");
  if (std::isnan(x)) return x;
  bool toward_negative = std::signbit(s);
  if (x == 0) return std::bit_cast<T>(Bits{toward_negative} << (sizeof(Bits) * 8 - 1) | Bits{1});
  bool outward = std::signbit(x) == toward_negative;
  if (outward && std::isinf(x)) return x;
  Bits bits = std::bit_cast<Bits>(x);
  return std::bit_cast<T>(outward ? bits + 1 : bits - 1);
}

}  // namespace

extern "C" {

#define MODEL_NUMBERS(suffix, T)                                                              \
  RT_API int32_t exponent_##suffix(const T* x) { return exponent_of(*x); }                   \
  RT_API T scale_##suffix(T x, int32_t i) { return scaled(x, i); }                           \
  RT_API T setexp_##suffix(T x, int32_t i) { return with_exponent(x, i); }                   \
  RT_API T spacing_##suffix(const T* x) { return spacing_of(*x); }                           \
  RT_API T rrspacing_##suffix(const T* x) { return rrspacing_of(*x); }                       \
  RT_API T nearest_##suffix(T x, double s) { return nearest_of(x, s); }                      \
  RT_API vector_desc* exponent_##suffix##a(vector_desc* result, int32_t rank, const ptr_desc* x) { \
    return vexil::unary_array<int32_t, T>(result, rank, x, exponent_of<T>);                  \
  }                                                                                           \
  RT_API vector_desc* spacing_##suffix##a(vector_desc* result, int32_t rank, const ptr_desc* x) { \
    return vexil::unary_array<T, T>(result, rank, x, spacing_of<T>);                         \
  }                                                                                           \
  RT_API vector_desc* rrspacing_##suffix##a(vector_desc* result, int32_t rank, const ptr_desc* x) { \
    return vexil::unary_array<T, T>(result, rank, x, rrspacing_of<T>);                       \
  }
VEXIL_REAL_KINDS(MODEL_NUMBERS)

}  // extern "C"
