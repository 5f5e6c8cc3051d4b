// The DIM checks of the inquiry intrinsics.  Each stops the program with the
// intrinsic's own message; a DIM above MAX_RANK is refused like one above the
// rank, so no check lets a routine read past the seven dimension slots.
#pragma once

#include <cstdint>

namespace vexil {

// SIZE (ARRAY, DIM): DIM from 1 to LIMIT.
void check_size_dim(int32_t dim, int32_t limit);
// LBOUND (ARRAY, DIM): DIM from 1 to RANK.
void check_lbound_dim(int32_t dim, int32_t rank);
// UBOUND (ARRAY, DIM): DIM from 1 to RANK; an ASSUMED_SIZE array also
// refuses DIM equal to RANK.
void check_ubound_dim(int32_t dim, int32_t rank, bool assumed_size);
// UBOUND of a vector's extents: the "greater than" message carries no rank.
void check_vector_ubound_dim(int32_t dim, int32_t rank);

}  // namespace vexil
