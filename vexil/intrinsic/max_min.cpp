// MAX and MIN with their AMAX0/AMIN0/MAX1/MIN1 variants, scalar (variadic
// values) and array (variadic (rank, ptr_desc) pairs).  Comparison is strict
// and left to right: a later value replaces the running extreme only when it
// is strictly greater (smaller), so the first of equal extremes stays.
#include <cstdarg>
#include <type_traits>

#include "vexil/intrinsic/argument_view.h"
#include "vexil/intrinsic/truncate.h"
#include "vexil/numeric.h"

namespace {

struct Larger {
  template <class A, class B>
  static bool beats(A candidate, B current) { return candidate > current; }
};
struct Smaller {
  template <class A, class B>
  static bool beats(A candidate, B current) { return candidate < current; }
};

// An argument as it is stored in the result: REAL to INTEGER truncates.
template <class Out, class In>
Out as_result(In v) {
  if constexpr (std::is_integral_v<Out> && std::is_floating_point_v<In>)
    return static_cast<Out>(vexil::truncate_to_int(v));
  else
    return static_cast<Out>(v);
}

// The value an argument is compared by: converted first when the result is
// REAL (AMAX0), as it is otherwise (MAX1 compares the REAL with the INTEGER).
template <class Out, class In>
double compared(In v) {
  if constexpr (std::is_floating_point_v<Out>)
    return static_cast<Out>(v);
  else
    return v;
}

// Scalar forms: ARG is how a value travels (int or double), VALUE the type it
// is compared at.
template <class Arg, class Value, class Out, class Order>
Out extreme(int32_t n, va_list values) {
  if (n < 1) return Out{};
  Value best = static_cast<Value>(va_arg(values, Arg));
  for (int32_t i = 1; i < n; ++i) {
    Value v = static_cast<Value>(va_arg(values, Arg));
    if (Order::beats(v, best)) best = v;
  }
  return as_result<Out>(best);
}

template <class In, class Out, class Order>
vector_desc* extreme_array(vector_desc* result, int32_t n, va_list args) {
  if (n < 1) {  // nothing to combine: an empty temporary
    for (int32_t& e : result->extent) e = 0;
    result->address = vexil::temporary_storage(0, sizeof(Out));
    return result;
  }
  int32_t rank = va_arg(args, int32_t);
  vexil::ArrayView first(rank, va_arg(args, const ptr_desc*));
  Out* data = vexil::make_temporary<Out>(result, first);
  Out* out = data;
  first.for_each([&](const char* at) { *out++ = as_result<Out>(vexil::load<In>(at)); });
  for (int32_t i = 1; i < n; ++i) {
    rank = va_arg(args, int32_t);
    vexil::ArrayView next(rank, va_arg(args, const ptr_desc*));
    vexil::require_same_shape(first, next);
    out = data;
    next.for_each([&](const char* at) {
      In v = vexil::load<In>(at);
      if (Order::beats(compared<Out>(v), static_cast<double>(*out))) *out = as_result<Out>(v);
      ++out;
    });
  }
  return result;
}

}  // namespace

extern "C" {

// name, how a value travels, compared as, result, array element, array result
#define MAX_MIN_FORMS(X)                                      \
  X(max_i1, min_i1, int32_t, int8_t, int32_t, int8_t, int8_t) \
  X(max_i2, min_i2, int32_t, int16_t, int32_t, int16_t, int16_t) \
  X(max_i, min_i, int32_t, int32_t, int32_t, int32_t, int32_t) \
  X(max_r, min_r, double, float, float, float, float)         \
  X(max_d, min_d, double, double, double, double, double)     \
  X(amax0, amin0, int32_t, int32_t, float, int32_t, float)    \
  X(max1, min1, double, float, int32_t, float, int32_t)

#define SCALAR_EXTREME(name, Order, Arg, Value, Out)            \
  RT_API Out name(int32_t n, ...) {                             \
    va_list values;                                             \
    va_start(values, n);                                        \
    Out r = extreme<Arg, Value, Out, Order>(n, values);         \
    va_end(values);                                             \
    return r;                                                   \
  }

#define ARRAY_EXTREME(name, Order, In, Out)                                     \
  RT_API vector_desc* name##a(vector_desc* result, int32_t n, ...) {            \
    va_list args;                                                               \
    va_start(args, n);                                                          \
    extreme_array<In, Out, Order>(result, n, args);                             \
    va_end(args);                                                               \
    return result;                                                              \
  }

#define MAX_MIN(max_name, min_name, Arg, Value, Out, In, ArrayOut) \
  SCALAR_EXTREME(max_name, Larger, Arg, Value, Out)                \
  SCALAR_EXTREME(min_name, Smaller, Arg, Value, Out)               \
  ARRAY_EXTREME(max_name, Larger, In, ArrayOut)                    \
  ARRAY_EXTREME(min_name, Smaller, In, ArrayOut)
MAX_MIN_FORMS(MAX_MIN)

}  // extern "C"
