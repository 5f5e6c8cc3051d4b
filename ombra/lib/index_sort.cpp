// Index sorts: quicksort with median-of-three partitioning, smaller part
// first, short segments by straight insertion.  Keys are never moved.
#include <cmath>
#include <cstring>

#include "ombra/character.h"
#include "ombra/frame/alias.h"
#include "ombra/lib/compare.h"
#include "ombra/frame/fortran_string.h"

namespace {

constexpr int32_t kShortSegment = 12;

// Orders INDEX(1..N) so that the keys it selects ascend.  LESS compares two
// keys by their 1-based numbers.
template <typename Index, typename Less>
void index_sort(Index* index, int32_t n, Less less) {
  for (int32_t i = 0; i < n; ++i) index[i] = static_cast<Index>(i + 1);
  if (n < 2) return;
  auto key_less = [&](int32_t a, int32_t b) { return less(index[a], index[b]); };
  auto swap = [&](int32_t a, int32_t b) { std::swap(index[a], index[b]); };
  struct Segment { int32_t lo, hi; };
  Segment stack[64];
  int depth = 0;
  int32_t lo = 0, hi = n - 1;
  for (;;) {
    while (hi - lo >= kShortSegment - 1) {
      const int32_t mid = lo + (hi - lo) / 2;
      if (key_less(mid, lo)) swap(mid, lo);
      if (key_less(hi, lo)) swap(hi, lo);
      if (key_less(hi, mid)) swap(hi, mid);
      const Index pivot = index[mid];
      int32_t i = lo, j = hi;
      // lo holds a key <= pivot and hi one >= pivot: both scans stop there.
      for (;;) {
        do ++i; while (less(index[i], pivot));
        do --j; while (less(pivot, index[j]));
        if (i >= j) break;
        swap(i, j);
      }
      // [lo, j] <= pivot <= [j + 1, hi]; stack the larger part.
      if (j - lo > hi - j) {
        stack[depth++] = {lo, j};
        lo = j + 1;
      } else {
        stack[depth++] = {j + 1, hi};
        hi = j;
      }
    }
    for (int32_t i = lo + 1; i <= hi; ++i) {
      const Index v = index[i];
      int32_t k = i - 1;
      while (k >= lo && less(v, index[k])) {
        index[k + 1] = index[k];
        --k;
      }
      index[k + 1] = v;
    }
    if (depth == 0) return;
    --depth;
    lo = stack[depth].lo;
    hi = stack[depth].hi;
  }
}

// Reals in ascending order with NaNs after +infinity, so that every scan
// finds its stop.
template <typename Real>
bool real_less(Real a, Real b) {
  return a < b || (b != b && a == a);
}

template <typename Index>
void character_sort(Index* index, const char* keys, int32_t n, int32_t element_len) {
  const int64_t size = std::max<int32_t>(static_cast<int16_t>(element_len), 0);  // 16-bit
  index_sort(index, n, [&](Index a, Index b) {
    std::string_view ka(keys + (a - 1) * size, static_cast<size_t>(size));
    std::string_view kb(keys + (b - 1) * size, static_cast<size_t>(size));
    return ombra::compare_padded(ka, kb) < 0;
  });
}

}  // namespace

extern "C" {

RT_API void ISORT_h(int32_t* index, const int32_t* keys, const int32_t* n) {
  index_sort(index, *n, [keys](int32_t a, int32_t b) { return keys[a - 1] < keys[b - 1]; });
}

RT_API void RSORT_h(int32_t* index, const float* keys, const int32_t* n) {
  index_sort(index, *n, [keys](int32_t a, int32_t b) { return real_less(keys[a - 1], keys[b - 1]); });
}

RT_API void DSORT_h(int32_t* index, const double* keys, const int32_t* n) {
  index_sort(index, *n, [keys](int32_t a, int32_t b) { return real_less(keys[a - 1], keys[b - 1]); });
}

RT_API void CHSORT_h(int32_t* index, const char* keys, const int32_t* n, int32_t element_len) {
  character_sort(index, keys, *n, element_len);
}

// INTEGER*2 indices: N must lie in 1 to 32767, otherwise IFAIL 4 and INDEX untouched.
RT_API void CHSORT(int16_t* index, const char* keys, const int32_t* n, int32_t* ifail,
                   int32_t element_len) {
  if (*n < 1 || *n > INT16_MAX) {
    *ifail = 4;
    return;
  }
  *ifail = 0;
  character_sort(index, keys, *n, element_len);
}
void CHSORT_(int16_t*, const char*, const int32_t*, int32_t*, int32_t) __attribute__((alias("CHSORT"), visibility("default")));

}  // extern "C"
