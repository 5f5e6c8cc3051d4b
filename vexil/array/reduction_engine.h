// One engine for every reduction along a dimension: the checks, the result
// temporary and two loop shapes.  When DIM is the innermost dimension in use
// each result element is one sweep along DIM into a running state; otherwise
// the source is swept slice by slice along DIM, each slice combined into the
// whole result row by row, so the innermost loop runs over contiguous source
// and result elements.  Either way the contributions to one result element
// arrive in increasing order along DIM.
#pragma once
#include "editing/unaligned.h"

#include <type_traits>

#include "vexil/array/array_walk.h"
#include "vexil/array/reduction_ops.h"
#include "vexil/storage.h"

namespace vexil::arr {

struct NoMask {};

// The family's name in its messages and the name of its array argument.
struct Family {
  const char* name;
  const char* argument;  // "ARRAY", or "MASK" for COUNT
};

// The dimensions other than DIM that matter (extent other than 1), in order,
// with their source and mask multipliers.
struct Others {
  int count = 0;
  int32_t ext[MAX_RANK];
  ptrdiff_t src[MAX_RANK];
  ptrdiff_t msk[MAX_RANK];
};

using editing::load;

// Calls F(source offset, mask offset) for every position of the first N
// dimensions of O, beginning at dimension FROM, in element order.
template <class F>
void for_each_position(const Others& o, int from, F&& f) {
  int64_t idx[MAX_RANK] = {};
  ptrdiff_t so = 0, mo = 0;
  for (;;) {
    f(so, mo);
    int k = from;
    for (; k < o.count; ++k) {
      if (++idx[k] < o.ext[k]) {
        so += o.src[k], mo += o.msk[k];
        break;
      }
      so -= (o.ext[k] - 1) * o.src[k], mo -= (o.ext[k] - 1) * o.msk[k];
      idx[k] = 0;
    }
    if (k >= o.count) return;
  }
}

template <class M>
inline bool selected(const char* m) {
  if constexpr (std::is_same_v<M, NoMask>) return (void)m, true;
  else return load<M>(m) != 0;
}

template <class Op>
constexpr bool neutral_start() {
  if constexpr (requires { Op::start_is_neutral; }) return Op::start_is_neutral;
  else return false;
}

// One sweep of N elements along DIM into a fresh state.
template <class Op, class M>
typename Op::State sweep(const char* p, ptrdiff_t step, const char* m, ptrdiff_t mstep, ptrdiff_t n) {
  using E = typename Op::Elem;
  constexpr bool masked = !std::is_same_v<M, NoMask>;
  auto st = Op::start();
  if (!masked && step == static_cast<ptrdiff_t>(sizeof(E))) {
    const E* q = reinterpret_cast<const E*>(p);
    for (ptrdiff_t i = 0; i < n; ++i) Op::step(st, q[i], static_cast<int32_t>(i + 1));
    return st;
  }
  for (ptrdiff_t i = 0; i < n; ++i) {
    if constexpr (masked && neutral_start<Op>()) {
      // An unpredictable mask costs no branch.
      E e = load<E>(p + i * step);
      Op::step(st, selected<M>(m + i * mstep) ? e : Op::start(), 0);
    } else if (selected<M>(m + i * mstep)) {
      Op::step(st, load<E>(p + i * step), static_cast<int32_t>(i + 1));
    }
  }
  return st;
}

// Moves the extreme in ST past elements FROM to N - 1.  Contiguous integers
// take two passes that vectorise: the extreme, then its first position.
// Otherwise a new extreme is rare, and a predicted branch beats a
// conditional move that would chain every comparison to the one before.
template <class Op, class M>
void extreme_run(typename Op::State& st, const char* p, ptrdiff_t step, const char* m, ptrdiff_t mstep,
                 ptrdiff_t from, ptrdiff_t n) {
  using E = typename Op::Elem;
  constexpr bool masked = !std::is_same_v<M, NoMask>;
  E best = Op::value(st);
  if constexpr (std::is_integral_v<E> && !masked) {
    if (step == static_cast<ptrdiff_t>(sizeof(E))) {
      const E* q = reinterpret_cast<const E*>(p);
      for (ptrdiff_t i = from; i < n; ++i) best = Op::beyond(q[i], best) ? q[i] : best;
      if (!Op::beyond(best, Op::value(st))) return;
      ptrdiff_t i = from;
      if constexpr (Op::locates)
        while (q[i] != best) ++i;
      Op::first(st, best, static_cast<int32_t>(i + 1));
      return;
    }
  }
  ptrdiff_t at = -1;
  for (ptrdiff_t i = from; i < n; ++i) {
    // A masked-out element stands in as the extreme itself: no branch.
    E e = load<E>(p + i * step);
    if (masked) e = selected<M>(m + i * mstep) ? e : best;
    if (__builtin_expect(Op::beyond(e, best), 0)) {
      best = e, at = i;
      __asm__ volatile("");  // keeps the branch
    }
  }
  if (at >= 0) Op::first(st, best, static_cast<int32_t>(at + 1));
}

// The same for the extremes: the first selected element seeds the state, a
// leading NaN gives way to the first number, and from there on only a
// strictly greater (smaller) element replaces the extreme.
template <class Op, class M>
  requires Op::seeds
typename Op::State sweep(const char* p, ptrdiff_t step, const char* m, ptrdiff_t mstep, ptrdiff_t n) {
  using E = typename Op::Elem;
  auto st = Op::start();
  ptrdiff_t i = 0;
  auto seed = [&](bool numbers_only) {
    for (; i < n; ++i) {
      if (!selected<M>(m + i * mstep)) continue;
      E e = load<E>(p + i * step);
      if (numbers_only && is_nan(e)) continue;
      Op::first(st, e, static_cast<int32_t>(i + 1));
      ++i;
      return;
    }
  };
  seed(false);
  if (is_nan(Op::value(st))) seed(true);
  extreme_run<Op, M>(st, p, step, m, mstep, i, n);
  return st;
}

// Combines one row of the slice at position POS along DIM into COUNT states.
// SEEN marks the states a masked extreme has already been seeded in.
template <class Op, class M>
void combine_row(typename Op::State* st, const char* p, ptrdiff_t step, const char* m,
                 ptrdiff_t mstep, ptrdiff_t count, int32_t pos, unsigned char* seen) {
  using E = typename Op::Elem;
  if constexpr (std::is_same_v<M, NoMask>) {
    (void)m, (void)mstep, (void)seen;
    auto apply = [&](auto&& each) {
      if (step == static_cast<ptrdiff_t>(sizeof(E))) {
        const E* q = reinterpret_cast<const E*>(p);
        for (ptrdiff_t c = 0; c < count; ++c) each(st[c], q[c]);
      } else {
        for (ptrdiff_t c = 0; c < count; ++c) each(st[c], load<E>(p + c * step));
      }
    };
    if constexpr (Op::seeds) {
      if (pos == 1) return apply([&](auto& s, E e) { Op::first(s, e, pos); });
    }
    apply([&](auto& s, E e) { Op::step(s, e, pos); });
  } else {
    for (ptrdiff_t c = 0; c < count; ++c) {
      if constexpr (neutral_start<Op>()) {
        E e = load<E>(p + c * step);
        Op::step(st[c], selected<M>(m + c * mstep) ? e : Op::start(), pos);
        continue;
      }
      if (!selected<M>(m + c * mstep)) continue;
      E e = load<E>(p + c * step);
      if constexpr (Op::seeds) {
        if (!seen[c]) {
          seen[c] = 1;
          Op::first(st[c], e, pos);
          continue;
        }
      }
      Op::step(st[c], e, pos);
    }
  }
}

template <class Op>
using Out = decltype(Op::out(Op::start()));

// A block for COUNT states, or the result itself when the states are the
// values stored.
template <class Op>
typename Op::State* state_area(Out<Op>* result, int64_t count) {
  using S = typename Op::State;
  if constexpr (std::is_same_v<S, Out<Op>>) return result;
  else return static_cast<S*>(result_block(count, sizeof(S), kTemporaryExhausted));
}

template <class Op, class M>
void reduce_by_slices(Out<Op>* result, int64_t count, const Layout& src, const Layout& msk, int d,
                      const Others& o) {
  using S = typename Op::State;
  constexpr bool masked = !std::is_same_v<M, NoMask>;
  S* st = state_area<Op>(result, count);
  for (int64_t j = 0; j < count; ++j) st[j] = Op::start();
  unsigned char* seen = nullptr;
  if (masked && Op::seeds) {
    seen = static_cast<unsigned char*>(result_block(count, 1, kTemporaryExhausted));
    std::memset(seen, 0, static_cast<size_t>(count));
  }
  // The first remaining dimension is the row; the others are walked.
  ptrdiff_t row = o.count ? o.ext[0] : 1;
  ptrdiff_t rs = o.count ? o.src[0] : 0, rm = o.count ? o.msk[0] : 0;
  for (ptrdiff_t i = 0; i < src.ext[d]; ++i) {
    const char* p = src.base + i * src.mul[d];
    const char* m = msk.base + i * msk.mul[d];
    int64_t j = 0;
    for_each_position(o, 1, [&](ptrdiff_t so, ptrdiff_t mo) {
      combine_row<Op, M>(st + j, p + so, rs, m + mo, rm, row, static_cast<int32_t>(i + 1),
                         seen ? seen + j : nullptr);
      j += row;
    });
  }
  if constexpr (!std::is_same_v<S, Out<Op>>) {
    for (int64_t j = 0; j < count; ++j) result[j] = Op::out(st[j]);
    DeAlloc(st, 0);
  }
  if (seen) DeAlloc(seen, 0);
}

template <class Op, class M>
void reduce_by_sweeps(Out<Op>* result, const Layout& src, const Layout& msk, int d, const Others& o) {
  int64_t j = 0;
  for_each_position(o, 0, [&](ptrdiff_t so, ptrdiff_t mo) {
    result[j++] = Op::out(sweep<Op, M>(src.base + so, src.mul[d], msk.base + mo, msk.mul[d], src.ext[d]));
  });
}

// The checks, in order: a rank beyond the descriptor, the shape of the mask,
// then DIM.
void check_reduction(const Family& f, int32_t rank, const ptr_desc* array, int32_t dim,
                     const ptr_desc* mask);

// The dimensions other than DIM (index D) and the result's extents.
int result_shape(const Layout& src, const Layout& msk, int rank, int d, Others& o, int32_t* extents);

template <class Op, class M>
vector_desc* reduce(const Family& f, vector_desc* result, int32_t rank, const ptr_desc* array,
                    int32_t dim, const ptr_desc* mask) {
  check_reduction(f, rank, array, dim, mask);
  int d = dim - 1;
  Layout src = layout_of(array, rank);
  Layout msk = mask ? layout_of(mask, rank) : Layout();
  Others o;
  int32_t extents[MAX_RANK];
  int result_rank = result_shape(src, msk, rank, d, o, extents);
  int64_t count = 1;
  for (int k = 0; k < result_rank; ++k) count *= extents[k];
  auto* out = static_cast<Out<Op>*>(result_block(count, sizeof(Out<Op>), kTemporaryExhausted));
  describe(result, out, result_rank, extents);
  if (count == 0) return result;
  bool dim_innermost = true;
  for (int k = 0; k < d; ++k) dim_innermost = dim_innermost && src.ext[k] == 1;
  if (dim_innermost || src.ext[d] == 0) reduce_by_sweeps<Op, M>(out, src, msk, d, o);
  else reduce_by_slices<Op, M>(out, count, src, msk, d, o);
  return result;
}

}  // namespace vexil::arr
