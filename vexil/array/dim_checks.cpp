// The DIM checks of the inquiry intrinsics and their messages.
#include "vexil/array/dim_checks.h"

#include "vexil/descriptors.h"
#include "vexil/frame.h"

namespace vexil {

namespace {

// The second test matters only when RANK itself exceeds MAX_RANK: with rank 9, DIM 8 passes the
// first test but has no slot.
bool above(int32_t dim, int32_t rank) { return dim > rank || dim > MAX_RANK; }

void check_ubound_low(int32_t dim) {
  if (dim < 1) crash("Out of range: DIM argument to UBOUND has value %d", dim);
}

}  // namespace

void check_size_dim(int32_t dim, int32_t limit) {
  if (dim < 1 || above(dim, limit)) crash("DIM argument to SIZE out of range (value %d)", dim);
}

void check_lbound_dim(int32_t dim, int32_t rank) {
  // Tested first, so a DIM of 0 or less gets its own message and the test below sees only positive
  // values.
  if (dim < 1) crash("Out of range: DIM argument to LBOUND has value %d", dim);
  if (above(dim, rank))
    crash("Out of range: DIM argument (%d) to LBOUND greater than array rank (%d)", dim, rank);
}

void check_ubound_dim(int32_t dim, int32_t rank, bool assumed_size) {
  check_ubound_low(dim);
  if (above(dim, rank))
    crash("Out of range: DIM argument (%d) to UBOUND greater than array rank (%d)", dim, rank);
  // The last dimension of an assumed-size array has no known upper bound. For rank 2, DIM 1 is
  // answered and DIM 2 stops the program.
  if (assumed_size && dim == rank)
    crash("Out of range: UBOUND of assumed-size array with DIM==rank (%d)", dim);
}

void check_vector_ubound_dim(int32_t dim, int32_t rank) {
  check_ubound_low(dim);
  if (above(dim, rank)) crash("Out of range: DIM argument (%d) to UBOUND greater than array rank", dim);
}

}  // namespace vexil
