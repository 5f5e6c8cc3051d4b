// CSHIFT and EOSHIFT: one engine for every form.  The result is written in
// element order, one run along dimension 1 at a time; a run whose shift is
// the same for all its elements moves as one block (or two, for a circular
// shift along dimension 1), otherwise element by element.
#include "vexil/shifts.h"

#include <algorithm>
#include <vector>

#include "vexil/array/array_walk.h"

namespace vexil::arr {
namespace {

// A SHIFT or BOUNDARY that is an array of rank RANK - 1: dimension k of the
// array (k other than DIM) is its dimension k, or k - 1 beyond DIM.
struct Companion {
  const char* base = nullptr;  // null: the scalar is used
  ptrdiff_t mul[MAX_RANK] = {};  // by the array's dimension number; 0 at DIM

  // Leaves base null, which makes shift_at and boundary_at use the scalar.
  Companion() = default;
  // For rank 3 and d = 1, mul[0] comes from dims[0] and mul[2] from dims[1], while mul[1] stays 0.
  Companion(const dim_desc* dims, const void* address, int rank, int d) : base(static_cast<const char*>(address)) {
    for (int k = 0; k < rank; ++k)
      if (k != d) mul[k] = dims[k < d ? k : k - 1].multiplier;
  }
  // Takes the full index of an ARRAY element. Since mul is 0 at DIM, the position along DIM has no
  // effect on the address.
  const char* at(const int64_t* idx, int rank) const {
    const char* p = base;
    for (int k = 0; k < rank; ++k) p += idx[k] * mul[k];
    return p;
  }
};

// Everything one shift needs while it runs. The shift and the boundary each come from a Companion
// if its base is set, otherwise from the scalar beside it.
struct Shift {
  // Held by reference, so the Layout must outlive this object; both are locals of shift().
  const Layout& array;
  int rank;
  int d;
  size_t size;
  bool end_off;
  int64_t scalar_shift;
  Companion shift;
  int shift_kind;
  const char* scalar_boundary;
  Companion boundary;

  // Reads 1, 2 or, for any other kind, 4 bytes and widens them with their sign, so negative shifts
  // survive.
  int64_t shift_at(const int64_t* idx) const {
    if (!shift.base) return scalar_shift;
    const char* p = shift.at(idx, rank);
    switch (shift_kind) {
      case 1: return static_cast<int8_t>(*p);
      case 2: { int16_t v; std::memcpy(&v, p, 2); return v; }
      default: { int32_t v; std::memcpy(&v, p, 4); return v; }
    }
  }
  const char* boundary_at(const int64_t* idx) const {
    return boundary.base ? boundary.at(idx, rank) : scalar_boundary;
  }
  // idx counts from 0 in every dimension and the strides are in bytes.
  const char* source(const int64_t* idx) const {
    const char* p = array.base;
    for (int k = 0; k < rank; ++k) p += idx[k] * array.mul[k];
    return p;
  }
  // The position along DIM the element at I comes from, or -1 for BOUNDARY.
  int64_t from(int64_t i, int64_t s, int64_t n) const {
    // Formed in 64 bits, so a 32-bit shift added to a position cannot overflow.
    int64_t j = i + s;
    if (end_off) return j >= 0 && j < n ? j : -1;
    // % takes the sign of its left operand, hence the second step: n = 5, i = 1, s = -3 gives j =
    // -2, then -2 + 5 = 3. n must not be 0, which run_shift ensures by returning early for empty
    // arrays.
    return ((j % n) + n) % n;
  }
};

// A run along DIM = dimension 1: the whole line at once.
void shift_line(const Shift& sh, int64_t* idx, char* out) {
  int64_t n = sh.array.ext[0];
  ptrdiff_t step = sh.array.mul[0];
  ptrdiff_t size = static_cast<ptrdiff_t>(sh.size);
  int64_t s = sh.shift_at(idx);
  const char* line = sh.source(idx);
  if (!sh.end_off) {
    // r is the shift reduced to 0..n-1. With n = 5 and s = 2, elements 2..4 are copied first and
    // elements 0..1 follow them; s = -3 gives the same r.
    int64_t r = ((s % n) + n) % n;
    copy_run(out, size, line + r * step, step, n - r, sh.size);
    copy_run(out + (n - r) * size, size, line, step, r, sh.size);
    return;
  }
  // Result positions lo..hi-1 come from the array, the rest from BOUNDARY. For n = 5, s = 2 gives
  // 0 and 3, so elements 2..4 land at 0..2 and positions 3..4 are filled; s = -2 gives 2 and 5. A
  // shift of 5 or more either way makes lo equal hi, and the whole line is filled.
  int64_t lo = std::clamp<int64_t>(-s, 0, n), hi = std::clamp<int64_t>(n - s, 0, n);
  const char* b = sh.boundary_at(idx);
  fill_run(out, size, b, lo, sh.size);
  if (hi > lo) copy_run(out + lo * size, size, line + (lo + s) * step, step, hi - lo, sh.size);
  fill_run(out + std::max(hi, lo) * size, size, b, n - std::max(hi, lo), sh.size);
}

// A run along dimension 1 when DIM is another dimension.
void shift_across(const Shift& sh, int64_t* idx, char* out) {
  int64_t n = sh.array.ext[sh.d], i = idx[sh.d];
  int64_t e0 = sh.array.ext[0];
  ptrdiff_t size = static_cast<ptrdiff_t>(sh.size);
  // With one shift and one boundary for the whole call, every element of the run comes from the
  // same position along DIM, so one block copy or fill is enough.
  if (!sh.shift.base && !sh.boundary.base) {
    int64_t j = sh.from(i, sh.scalar_shift, n);
    if (j < 0) return fill_run(out, size, sh.scalar_boundary, e0, sh.size);
    // The index is pointed at the source position for source() and put back afterwards, because
    // run_shift counts with the same array.
    idx[sh.d] = j;
    copy_run(out, size, sh.source(idx), sh.array.mul[0], e0, sh.size);
    idx[sh.d] = i;
    return;
  }
  // Here the shift or boundary may change with idx[0], so each element looks up its own; out
  // advances by one element even when the boundary is used.
  for (idx[0] = 0; idx[0] < e0; ++idx[0], out += size) {
    int64_t j = sh.from(i, sh.shift_at(idx), n);
    if (j < 0) {
      move_element(out, sh.boundary_at(idx), sh.size);
      continue;
    }
    idx[sh.d] = j;
    move_element(out, sh.source(idx), sh.size);
    // Restored inside the loop as well, so that run_shift finds its own position along DIM again.
    idx[sh.d] = i;
  }
  // Returns the index to the start of a run; run_shift advances only dimensions 1 and up.
  idx[0] = 0;
}

// Writes the result as consecutive runs of ext[0] elements without gaps. The early return leaves
// every extent nonzero for the remainders taken in shift_line and from. Rank is at least 1 here
// because check_dim has refused anything less.
void run_shift(const Shift& sh, char* result) {
  if (sh.size == 0 || sh.array.size() == 0) return;
  int64_t idx[MAX_RANK] = {};
  int64_t line = sh.array.ext[0] * static_cast<int64_t>(sh.size);
  for (char* out = result;; out += line) {
    if (sh.d == 0) shift_line(sh, idx, out);
    else shift_across(sh, idx, out);
    // Counts like an odometer over the dimensions above the first: extents (4,2,3) give 6 runs,
    // with the second index changing fastest.
    int k = 1;
    for (; k < sh.rank; ++k) {
      if (++idx[k] < sh.array.ext[k]) break;
      idx[k] = 0;
    }
    // No index could advance without wrapping, so the last run is done; for rank 1 this happens
    // after a single run.
    if (k >= sh.rank) return;
  }
}

// Extents of ARRAY other than DIM against those of a companion.
void check_companion(const Layout& array, int rank, int d, const dim_desc* dims, const char* format) {
  // The message gives the companion's own dimension number. With rank 3 and DIM = 1, a mismatch in
  // ARRAY's dimension 2 is reported as dimension 1.
  for (int k = 0; k < rank; ++k) {
    if (k == d) continue;
    int c = k < d ? k : k - 1;
    if (array.ext[k] != dims[c].extent) crash(format, c + 1);
  }
}

// Selects the message text only; the accepted range is the same for all four.
enum class DimWording { plain_cshift, ranged_cshift, ranged_eoshift, plain_eoshift };

void check_dim(DimWording w, int32_t dim, int32_t rank) {
  // Bounding the rank as well protects the index and stride arrays, which hold MAX_RANK entries.
  if (rank >= 1 && rank <= MAX_RANK && dim >= 1 && dim <= rank) return;
  // The cases have no break and rely on crash not returning.
  switch (w) {
    case DimWording::plain_cshift: crash("DIM argument to CSHIFT (%d) is out of range", dim);
    case DimWording::ranged_cshift: crash("DIM argument (%d) to CSHIFT is out of range (1:%d)", dim, rank);
    case DimWording::ranged_eoshift: crash("DIM argument (%d) to EOSHIFT is out of range (1:%d)", dim, rank);
    case DimWording::plain_eoshift: crash("DIM argument to EOSHIFT is out of range (%d)", dim);
  }
}

// Each format takes one number, supplied by check_companion.
constexpr const char* kCshiftShape = "Shape mismatch (dimension %d) between ARRAY and SHIFT in CSHIFT";
constexpr const char* kEoshiftShape = "Shape mismatch (dimension %d) between ARRAY and SHIFT in EOSHIFT";
constexpr const char* kBoundaryShape = "Shape mismatch (dimension %d) between ARRAY and BOUNDARY in EOSHIFT";

// What one entry passes to the engine; checks are made by the entry first.
struct Args {
  // The entries fill this with designated initializers, which C++ requires in declaration order,
  // so moving a member means reordering those lists. dim counts from 1.
  int32_t rank, dim;
  const dim_desc* dims;
  void* address;
  // Bytes per element; the CHARACTER entries pass the character length.
  int32_t size;
  // Ignored when shift_array is set.
  int32_t shift = 0;
  const ptr_desc* shift_array = nullptr;
  const char* shift_shape = nullptr;
  int32_t shift_kind = 4;
  bool end_off = false;
  const void* boundary = nullptr;
  // Kept apart from the address so that both ptr_desc and cptr_desc boundaries can be passed.
  const dim_desc* boundary_dims = nullptr;
  const void* boundary_array = nullptr;
  void* result = nullptr;
  char blank = 0;  // the default BOUNDARY's bytes: blanks for CHARACTER
};

// Joins all the entries: checks DIM, then the companions' shapes, then builds the Shift and runs
// it. check_dim has to be first, since everything after it walks rank dimensions and uses d as an
// index.
void shift(DimWording w, const Args& a) {
  check_dim(w, a.dim, a.rank);
  Layout array(a.dims, a.address, a.rank);
  int d = a.dim - 1;
  if (a.shift_array) check_companion(array, a.rank, d, a.shift_array->dim, a.shift_shape);
  if (a.boundary_array) check_companion(array, a.rank, d, a.boundary_dims, kBoundaryShape);
  // A negative size becomes 0, for which run_shift writes nothing.
  size_t size = static_cast<size_t>(a.size < 0 ? 0 : a.size);
  // A null scalar BOUNDARY is the type's default.
  std::vector<char> fallback;
  const char* boundary = static_cast<const char*>(a.boundary);
  if (a.end_off && !a.boundary_array && !boundary) {
    // One whole element of the default byte, zero or blank. At least one byte is allotted so that
    // data() has something to point to, and the vector is declared in this scope so that it lasts
    // through run_shift.
    fallback.assign(std::max<size_t>(size, 1), a.blank);
    boundary = fallback.data();
  }
  // Aggregate initialization: the values must follow the order of Shift's members.
  Shift sh{array, a.rank, d, size, a.end_off, a.shift,
           a.shift_array ? Companion(a.shift_array->dim, a.shift_array->address, a.rank, d) : Companion(),
           a.shift_kind, boundary,
           a.boundary_array ? Companion(a.boundary_dims, a.boundary_array, a.rank, d) : Companion()};
  run_shift(sh, static_cast<char*>(a.result));
}

// The formats used here print the length received first and the required one second.
void check_len(int32_t got, int32_t want, const char* format) {
  if (got != want) crash(format, got, want);
}

void check_internal(const cptr_desc* array, int32_t len, const char* text) {
  if (array->char_len != len) fatal(text);
}

}  // namespace
}  // namespace vexil::arr

using namespace vexil::arr;

extern "C" {

RT_API void cshift_a(int32_t rank, const ptr_desc* array, int32_t s, int32_t dim, void* result, int32_t size) {
  shift(DimWording::plain_cshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = size, .shift = s,
         .result = result});
}

// s is an array here, and kind tells shift_at how many bytes each of its elements has. The unnamed
// argument is ignored.
RT_API void cshift_aa(int32_t rank, const ptr_desc* array, int32_t, const ptr_desc* s, int32_t dim,
                      void* result, int32_t size, int32_t kind) {
  shift(DimWording::ranged_cshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = size,
         .shift_array = s, .shift_shape = kCshiftShape, .shift_kind = kind, .result = result});
}

RT_API void cshift_ca(int32_t rank, const cptr_desc* array, int32_t s, int32_t dim, void* result, int32_t len) {
  // shift() repeats this test; making it here too lets a bad DIM be reported ahead of a wrong
  // length.
  check_dim(DimWording::ranged_cshift, dim, rank);
  check_internal(array, len, "Internal Error - bad arguments to cshift_ca");
  shift(DimWording::ranged_cshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = len, .shift = s,
         .result = result});
}

RT_API void cshift_caa(int32_t rank, const cptr_desc* array, int32_t, const ptr_desc* s, int32_t dim,
                       void* result, int32_t len, int32_t kind) {
  check_dim(DimWording::ranged_cshift, dim, rank);
  check_internal(array, len, "Internal error - bad arguments to cshift_caa");
  shift(DimWording::ranged_cshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = len,
         .shift_array = s, .shift_shape = kCshiftShape, .shift_kind = kind, .result = result});
}

// A null boundary selects the default from Args, an element of zero bytes.
RT_API void eoshift_as(int32_t rank, const ptr_desc* array, int32_t s, int32_t dim, const void* boundary,
                       void* result, int32_t size) {
  shift(DimWording::ranged_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = size, .shift = s,
         .end_off = true, .boundary = boundary, .result = result});
}

// The boundary descriptor is taken apart into dimensions and address, and boundary stays null
// because the scalar is not consulted.
RT_API void eoshift_aa(int32_t rank, const ptr_desc* array, int32_t s, int32_t dim, int32_t,
                       const ptr_desc* boundary, void* result, int32_t size) {
  shift(DimWording::ranged_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = size, .shift = s,
         .end_off = true, .boundary_dims = boundary->dim, .boundary_array = boundary->address,
         .result = result});
}

RT_API void eoshift_aas(int32_t rank, const ptr_desc* array, int32_t, const ptr_desc* s, int32_t dim,
                        const void* boundary, void* result, int32_t size, int32_t kind) {
  shift(DimWording::ranged_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = size,
         .shift_array = s, .shift_shape = kEoshiftShape, .shift_kind = kind, .end_off = true,
         .boundary = boundary, .result = result});
}

// Both companions vary, so each is checked against ARRAY's shape, SHIFT before BOUNDARY.
RT_API void eoshift_aaa(int32_t rank, const ptr_desc* array, int32_t, const ptr_desc* s, int32_t dim, int32_t,
                        const ptr_desc* boundary, void* result, int32_t size, int32_t kind) {
  shift(DimWording::plain_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = size,
         .shift_array = s, .shift_shape = kEoshiftShape, .shift_kind = kind, .end_off = true,
         .boundary_dims = boundary->dim, .boundary_array = boundary->address, .result = result});
}

RT_API void eoshift_cas(int32_t rank, const cptr_desc* array, int32_t s, int32_t dim, const char* boundary,
                        int32_t boundary_len, void* result, int32_t len) {
  check_dim(DimWording::ranged_eoshift, dim, rank);
  // boundary_len must match even when boundary is null and the blanks are used.
  check_len(boundary_len, len, "BOUNDARY argument to EOSHIFT has wrong LEN (%d instead of %d)");
  shift(DimWording::ranged_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = len, .shift = s,
         .end_off = true, .boundary = boundary, .result = result, .blank = ' '});
}

// The length compared is the one in the boundary's descriptor; no blank is needed because an array
// boundary supplies every filled element.
RT_API void eoshift_caa(int32_t rank, const cptr_desc* array, int32_t s, int32_t dim, int32_t,
                        const cptr_desc* boundary, void* result, int32_t len) {
  check_dim(DimWording::ranged_eoshift, dim, rank);
  check_len(boundary->char_len, len, "BOUNDARY argument to EOSHIFT has wrong LEN (%d instead of %d)");
  shift(DimWording::ranged_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = len, .shift = s,
         .end_off = true, .boundary_dims = boundary->dim, .boundary_array = boundary->address,
         .result = result});
}

RT_API void eoshift_caas(int32_t rank, const cptr_desc* array, int32_t, const ptr_desc* s, int32_t dim,
                         const char* boundary, int32_t boundary_len, void* result, int32_t len, int32_t kind) {
  // The order of the checks decides which message a call with several mistakes gets: DIM, then
  // BOUNDARY's length, then ARRAY's.
  check_dim(DimWording::plain_eoshift, dim, rank);
  check_len(boundary_len, len, "BOUNDARY has LEN %d instead of %d to EOSHIFT");
  check_internal(array, len, "Internal error - bad arguments to EOSHIFT");
  shift(DimWording::plain_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = len,
         .shift_array = s, .shift_shape = kEoshiftShape, .shift_kind = kind, .end_off = true,
         .boundary = boundary, .result = result, .blank = ' '});
}

// The array form of both SHIFT and BOUNDARY for CHARACTER, with checks in the same order as
// eoshift_caas.
RT_API void eoshift_caaa(int32_t rank, const cptr_desc* array, int32_t, const ptr_desc* s, int32_t dim, int32_t,
                         const cptr_desc* boundary, void* result, int32_t len, int32_t kind) {
  check_dim(DimWording::plain_eoshift, dim, rank);
  check_len(boundary->char_len, len, "BOUNDARY has LEN %d instead of %d to EOSHIFT");
  check_internal(array, len, "Internal error - bad arguments to EOSHIFT");
  shift(DimWording::plain_eoshift,
        {.rank = rank, .dim = dim, .dims = array->dim, .address = array->address, .size = len,
         .shift_array = s, .shift_shape = kEoshiftShape, .shift_kind = kind, .end_off = true,
         .boundary_dims = boundary->dim, .boundary_array = boundary->address, .result = result});
}

}  // extern "C"
