// SUM, PRODUCT, COUNT, MAXVAL, MINVAL, MAXLOC and MINLOC along a dimension,
// with and without a mask: one engine, instantiated for every element type
// and mask kind by the tables below.
#include "vexil/reductions.h"

#include "vexil/array/reduction_engine.h"
#include "vexil/array/reduction_ops.h"

namespace vexil::arr {

// Generates the C entry points that reduce an array along one dimension. Each entry macro
// instantiates reduce with an operation from reduction_ops.h and a mask type, and a masked entry
// turns to the NoMask instantiation at run time when its mask pointer is null. The two functions
// ahead of the tables need no element type: one refuses a bad rank, mask shape or DIM, the other
// separates the dimensions that remain after DIM is removed.
void check_reduction(const Family& f, int32_t rank, const ptr_desc* array, int32_t dim,
                     const ptr_desc* mask) {
  // A rank the descriptor cannot hold is refused before anything is read.
  if (rank > MAX_RANK)
    crash("Out of range: DIM argument to %s has value %d with %s of rank %d", f.name, dim, f.argument, rank);
  // Both dimension arrays are gone through up to rank, so this has to follow the MAX_RANK test.
  if (mask) require_same_shape(array->dim, mask->dim, rank);
  if (dim < 1) crash("Out of range: DIM argument to %s has value %d", f.name, dim);
  // Together with the test above this leaves DIM in 1..rank; for rank 0 no DIM passes.
  if (dim > rank)
    crash("Out of range: DIM argument to %s has value %d with %s of rank %d", f.name, dim, f.argument, rank);
}

// Here d counts from 0. Extents (4,1,5) with d = 0 give extents {1,5} and return 2, while o gains
// only the 5: the result keeps its unit dimensions, the loops do not need them. Entries are
// appended at o.count, so the caller sets where they start.
int result_shape(const Layout& src, const Layout& msk, int rank, int d, Others& o, int32_t* extents) {
  int n = 0;
  for (int k = 0; k < rank; ++k) {
    if (k == d) continue;
    extents[n++] = src.ext[k] < 0 ? 0 : src.ext[k];
    // A dimension of extent 1 has index 0 only, so its strides are never stepped and it needs no
    // loop.
    if (src.ext[k] == 1) continue;
    o.ext[o.count] = src.ext[k];
    // Source and mask strides share one slot number, so a single loop index can advance both.
    o.src[o.count] = src.mul[k];
    o.msk[o.count] = msk.mul[k];
    ++o.count;
  }
  return n;
}

namespace {

// The second string is the argument named in rank messages; COUNT reduces its MASK, hence the
// difference.
constexpr Family kSum{"SUM", "ARRAY"}, kProduct{"PRODUCT", "ARRAY"}, kCount{"COUNT", "MASK"},
    kMaxval{"MAXVAL", "ARRAY"}, kMinval{"MINVAL", "ARRAY"}, kMaxloc{"MAXLOC", "ARRAY"},
    kMinloc{"MINLOC", "ARRAY"};

// Element types by suffix; l3 is the LOGICAL(2) member of PRODUCT.
using T_i1 = int8_t;
using T_i2 = int16_t;
using T_i = int32_t;
using T_r = float;
using T_d = double;
using T_c = Complex<float>;
using T_dc = Complex<double>;
using T_l1 = uint8_t;
using T_l2 = uint16_t;
using T_l3 = uint16_t;
using T_l = uint32_t;

// The aliases fix the bool so that the macros can write op<T> with one argument for every
// operation.
template <class T>
using Max = Extreme<T, true>;
template <class T>
using Min = Extreme<T, false>;
template <class T>
using MaxAt = Location<T, true>;
template <class T>
using MinAt = Location<T, false>;

}  // namespace

}  // namespace vexil::arr

using namespace vexil::arr;

#define DIM_ENTRY(name, op, type, family)                                                  \
  RT_API vector_desc* name(vector_desc* result, int32_t rank, const ptr_desc* array,       \
                           int32_t dim) {                                                  \
    return reduce<op<T_##type>, NoMask>(family, result, rank, array, dim, nullptr);        \
  }

// The unnamed int32_t argument is accepted and ignored.
#define MASKED_ENTRY(prefix, mask_type, name, op, type, family)                             \
  RT_API vector_desc* prefix##name(vector_desc* result, int32_t rank, const ptr_desc* array,  \
                                   int32_t dim, int32_t, const ptr_desc* mask) {             \
    return mask ? reduce<op<T_##type>, mask_type>(family, result, rank, array, dim, mask)    \
                : reduce<op<T_##type>, NoMask>(family, result, rank, array, dim, nullptr);   \
  }

// Suffix lists.
#define NUMERIC_TYPES(X, ...) X(__VA_ARGS__, i1) X(__VA_ARGS__, i2) X(__VA_ARGS__, i) \
  X(__VA_ARGS__, r) X(__VA_ARGS__, d) X(__VA_ARGS__, c) X(__VA_ARGS__, dc)
// Complex types are left out because greater and less need operators that Complex does not define.
#define ORDERED_TYPES(X, ...) X(__VA_ARGS__, i1) X(__VA_ARGS__, i2) X(__VA_ARGS__, i) \
  X(__VA_ARGS__, r) X(__VA_ARGS__, d)

// The suffix t comes last because the list macros append it after their fixed arguments: dimsum_
// with i1 becomes dimsum_i1.
#define UNMASKED(stem, op, family, t) DIM_ENTRY(stem##t, op, t, family)
#define MASKED(prefix, mask_type, stem, op, family, t) MASKED_ENTRY(prefix, mask_type, stem##t, op, t, family)

// One use defines 7 + 7 + 5 + 5 = 24 entries, such as m_l1_dimsum_i1 for the prefix m_l1_.
#define MASK_FAMILIES(prefix, mask_type)                           \
  NUMERIC_TYPES(MASKED, prefix, mask_type, dimsum_, Sum, kSum)     \
  NUMERIC_TYPES(MASKED, prefix, mask_type, dimprod_, Product, kProduct) \
  ORDERED_TYPES(MASKED, prefix, mask_type, maxvd_, Max, kMaxval)  \
  ORDERED_TYPES(MASKED, prefix, mask_type, minvd_, Min, kMinval)

extern "C" {

NUMERIC_TYPES(UNMASKED, dimsum_, Sum, kSum)
NUMERIC_TYPES(UNMASKED, dimprod_, Product, kProduct)
ORDERED_TYPES(UNMASKED, maxv_dim_, Max, kMaxval)
ORDERED_TYPES(UNMASKED, minv_dim_, Min, kMinval)
ORDERED_TYPES(UNMASKED, maxl_dim_, MaxAt, kMaxloc)
ORDERED_TYPES(UNMASKED, minl_dim_, MinAt, kMinloc)

UNMASKED(dimsum_, AnyBits, kSum, l1)
UNMASKED(dimsum_, AnyBits, kSum, l2)
UNMASKED(dimsum_, AnyBits, kSum, l)
UNMASKED(dimprod_, AllBits, kProduct, l1)
UNMASKED(dimprod_, AllBits, kProduct, l3)
UNMASKED(dimprod_, AllBits, kProduct, l)
UNMASKED(dimcount_, Count, kCount, l1)
UNMASKED(dimcount_, Count, kCount, l2)
UNMASKED(dimcount_, Count, kCount, l)

MASK_FAMILIES(m_l1_, uint8_t)
MASK_FAMILIES(m_l2_, uint16_t)
MASK_FAMILIES(m_l_, uint32_t)

}  // extern "C"
