// The real helpers: absolute value, sign transfer, positive difference,
// truncation, rounding to nearest (also to INTEGER*2 and *4), MOD and the
// double product.
#include <cmath>
#include <cstdint>
#include <limits>

#include "ombra/frame/errors.h"
#include "ombra/intrinsics.h"
#include "ombra/lib/intrinsics/cores.h"

namespace {

namespace in = ombra::intrinsics;

template <typename T>
T absolute(const T* a) {
  return std::fabs(*a);
}

template <typename T>
T transfer_sign(const T* a, const T* b) {
  return (__builtin_isless(*a, T{0}) != __builtin_isless(*b, T{0})) ? -*a : *a;
}

template <typename T>
T positive_difference(const T* a, const T* b) {
  return __builtin_isgreater(*a, *b) ? *a - *b : T{0};
}

template <typename T>
T truncated(const T* a) {
  return std::trunc(*a);
}

// x + 0.5 truncated for x >= 0, x - 0.5 for x < 0, taken exactly: halves go
// away from zero, values just below one half give 0, whatever precision
// the caller's control word selects.
long double nearest(long double x) { return std::round(x); }

template <typename T>
T nearest_real(const T* a) {
  return static_cast<T>(nearest(*a));
}

// A rounded value outside the kind (or a NaN) gives the kind's most
// negative value.
template <typename I, typename T>
I nearest_integer(const T* a) {
  const long double r = nearest(*a);
  if (!(__builtin_isgreaterequal(r, std::numeric_limits<I>::min()) &&
        __builtin_islessequal(r, std::numeric_limits<I>::max())))
    return std::numeric_limits<I>::min();
  return static_cast<I>(r);
}

template <typename T>
T remainder_of(const T* a, const T* b) {
  return static_cast<T>(std::fmod(static_cast<long double>(*a), static_cast<long double>(*b)));
}

}  // namespace

extern "C" {

RT_API float ABS_h(const float* a) { return absolute(a); }
RT_API double DABS_h(const double* a) { return absolute(a); }
RT_API float SIGN_h(const float* a, const float* b) { return transfer_sign(a, b); }
RT_API double DSIGN_h(const double* a, const double* b) { return transfer_sign(a, b); }
RT_API float DIM_h(const float* a, const float* b) { return positive_difference(a, b); }
RT_API double DDIM_h(const double* a, const double* b) { return positive_difference(a, b); }
RT_API float AINT_h(const float* a) { return truncated(a); }
RT_API double DINT_h(const double* a) { return truncated(a); }
RT_API float ANINT_h(const float* a) { return nearest_real(a); }
RT_API double DNINT_h(const double* a) { return nearest_real(a); }
RT_API int16_t ININT_h(const float* a) { return nearest_integer<int16_t>(a); }
RT_API int16_t IDNIN_h(const double* a) { return nearest_integer<int16_t>(a); }
RT_API int32_t JNINT_h(const float* a) { return nearest_integer<int32_t>(a); }
RT_API int32_t JDNIN_h(const double* a) { return nearest_integer<int32_t>(a); }

RT_API float AMOD_h(const float* a, const float* b) {
  if (*b == 0) return static_cast<float>(in::failed(in::kModZero));
  return remainder_of(a, b);
}

// B = 0 is not tested: the FPU's invalid result.
RT_API double DMOD_h(const double* a, const double* b) { return remainder_of(a, b); }

RT_API double DPROD_h(const float* a, const float* b) { return double{*a} * double{*b}; }

}  // extern "C"
