// Array forms of the elemental numeric intrinsics: a function applied element
// by element, the results in a new temporary of the first argument's shape.
#pragma once

#include "vexil/intrinsic/argument_view.h"

namespace vexil {

template <class Out, class In, class F>
vector_desc* unary_array(vector_desc* result, int32_t rank, const ptr_desc* x, F f) {
  ArrayView view(rank, x);
  Out* out = make_temporary<Out>(result, view);
  view.for_each([&](const char* at) { *out++ = f(load<In>(at)); });
  return result;
}

template <class Out, class A, class B, class F>
vector_desc* binary_array(vector_desc* result, int32_t rank_a, const ptr_desc* a, int32_t rank_b,
                          const ptr_desc* b, F f) {
  ArrayView first(rank_a, a);
  ArrayView second(rank_b, b);
  require_same_shape(first, second);
  Out* out = make_temporary<Out>(result, first);
  first.for_each_with(second, [&](const char* x, const char* y) { *out++ = f(load<A>(x), load<B>(y)); });
  return result;
}

}  // namespace vexil
