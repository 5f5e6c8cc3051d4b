// The combining steps of the reductions along a dimension.  Each operation
// names its element type, the running state of one result element, the
// value stored in the result, and whether the first contributing element
// seeds the state (the extremes) instead of being combined with it.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace vexil::arr {

template <class F>
struct Complex {
  F re, im;
};

// Integer sums and products wrap at the element's own width.
template <class T>
T wrap_add(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<uint32_t>(static_cast<U>(a)) + static_cast<U>(b)));
  } else {
    return a + b;
  }
}

template <class T>
T wrap_mul(T a, T b) {
  if constexpr (std::is_integral_v<T>) {
    using U = std::make_unsigned_t<T>;
    return static_cast<T>(static_cast<U>(static_cast<uint32_t>(static_cast<U>(a)) * static_cast<U>(b)));
  } else {
    return a * b;
  }
}

// Quiet ordering: a NaN compares false and never raises the invalid flag.
template <class T>
bool greater(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) return __builtin_isgreater(a, b);
  else return a > b;
}
template <class T>
bool less(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) return __builtin_isless(a, b);
  else return a < b;
}
template <class T>
bool is_nan(T a) {
  if constexpr (std::is_floating_point_v<T>) return __builtin_isnan(a);
  else return (void)a, false;
}

// E replaces the running extreme T: it is strictly beyond it, or T is a NaN
// (seeded by a leading NaN) and E is a number.
template <class T, bool Max>
bool replaces(T e, T t) {
  return (Max ? greater(e, t) : less(e, t)) || (is_nan(t) && !is_nan(e));
}

// Starting extremes: the integer limits; for REAL and DOUBLE the values
// +-3.4E38 and +-1.79D308, which are not the largest finite values.
template <class T>
T lowest() {
  if constexpr (std::is_same_v<T, float>) return std::bit_cast<float>(0xFF7FC99Eu);
  else if constexpr (std::is_same_v<T, double>) return std::bit_cast<double>(0xFFEFDCF158ADBB99ull);
  else return std::numeric_limits<T>::min();
}
template <class T>
T highest() {
  if constexpr (std::is_same_v<T, float>) return std::bit_cast<float>(0x7F7FC99Eu);
  else if constexpr (std::is_same_v<T, double>) return std::bit_cast<double>(0x7FEFDCF158ADBB99ull);
  else return std::numeric_limits<T>::max();
}

// The working precision a complex product's parts are formed in.
template <class F>
using Wider = std::conditional_t<std::is_same_v<F, float>, double, long double>;

// A reduction whose state is the stored value: START combined with every
// element by STEP::apply.
template <class T, class Step>
struct Fold {
  using Elem = T;
  using State = T;
  static constexpr bool seeds = false;
  static State start() { return Step::start(); }
  // Combining with START changes nothing (0 + t is t even for -0, since a
  // sum that starts at +0 is never -0), so an element the mask leaves out
  // may be replaced by it instead of branching; not for complex products,
  // where (1,0) times an infinite part makes a NaN.
  static constexpr bool start_is_neutral = std::is_arithmetic_v<T>;
  static void step(State& t, T e, int32_t) { t = Step::apply(t, e); }
  static T out(State t) { return t; }
};

template <class T>
struct Plus {
  static T start() { return T{}; }
  static T apply(T t, T e) { return wrap_add(t, e); }
};
template <class F>
struct Plus<Complex<F>> {
  static Complex<F> start() { return {0, 0}; }
  static Complex<F> apply(Complex<F> t, Complex<F> e) { return {t.re + e.re, t.im + e.im}; }
};

template <class T>
struct Times {
  static T start() { return T{1}; }
  static T apply(T t, T e) { return wrap_mul(t, e); }
};
template <class F>
struct Times<Complex<F>> {
  static Complex<F> start() { return {1, 0}; }
  static Complex<F> apply(Complex<F> t, Complex<F> e) {
    Wider<F> c = t.re, d = t.im;
    return {static_cast<F>(e.re * c - e.im * d), static_cast<F>(e.im * c + e.re * d)};
  }
};

// LOGICAL SUM and PRODUCT: the raw stored values, OR-ed from 0, AND-ed from 1.
template <class U>
struct Or {
  static U start() { return 0; }
  static U apply(U t, U e) { return static_cast<U>(t | e); }
};
template <class U>
struct And {
  static U start() { return 1; }
  static U apply(U t, U e) { return static_cast<U>(t & e); }
};

template <class T>
using Sum = Fold<T, Plus<T>>;
template <class T>
using Product = Fold<T, Times<T>>;
template <class U>
using AnyBits = Fold<U, Or<U>>;
template <class U>
using AllBits = Fold<U, And<U>>;

template <class U>
struct Count {
  using Elem = U;
  using State = int32_t;
  static constexpr bool seeds = false;
  static State start() { return 0; }
  static void step(State& t, U e, int32_t) { t = wrap_add<int32_t>(t, e != 0); }
  static int32_t out(State t) { return t; }
};

template <class T, bool Max>
struct Extreme {
  using Elem = T;
  using State = T;
  static constexpr bool seeds = true;
  static constexpr bool locates = false;
  static State start() { return Max ? lowest<T>() : highest<T>(); }
  static bool beyond(T e, T t) { return Max ? greater(e, t) : less(e, t); }
  static T value(State t) { return t; }
  static void first(State& t, T e, int32_t) { t = e; }
  static void step(State& t, T e, int32_t) {
    if (replaces<T, Max>(e, t)) t = e;
  }
  static T out(State t) { return t; }
};

template <class T, bool Max>
struct Location {
  struct Where {
    T extreme;
    int32_t at;  // 1-based position along DIM, 0 before any element
  };
  using Elem = T;
  using State = Where;
  static constexpr bool seeds = true;
  static constexpr bool locates = true;
  static State start() { return {Max ? lowest<T>() : highest<T>(), 0}; }
  static bool beyond(T e, T t) { return Max ? greater(e, t) : less(e, t); }
  static T value(State t) { return t.extreme; }
  static void first(State& t, T e, int32_t pos) { t = {e, pos}; }
  static void step(State& t, T e, int32_t pos) {
    if (replaces<T, Max>(e, t.extreme)) t = {e, pos};
  }
  static int32_t out(State t) { return t.at; }
};

}  // namespace vexil::arr
