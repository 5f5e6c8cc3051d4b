// SIZE, LBOUND and UBOUND with DIM of an explicit-shape array whose bounds
// the compiled code passes as a trailing list, one value per dimension.
#include "vexil/inquiry.h"

#include <cstdarg>

#include "vexil/array/descriptor_math.h"
#include "vexil/array/dim_checks.h"

using namespace vexil;

namespace {

// The WHICH-th of the trailing values (WHICH already checked to be 1 to 7).
int32_t trailing_value(va_list& values, int32_t which) {
  int32_t value[MAX_RANK];
  read_values(values, value, which);
  return value[which - 1];
}

}  // namespace

// An entry that checks DIM against RANK with CHECK, then answers the DIM-th value.
#define VEXIL_FIXED_LIST_ENTRY(name, check)             \
  RT_API int32_t name(int32_t dim, int32_t rank, ...) { \
    check;                                              \
    va_list values;                                     \
    va_start(values, rank);                             \
    int32_t value = trailing_value(values, dim);        \
    va_end(values);                                     \
    return value;                                       \
  }

extern "C" {

VEXIL_FIXED_LIST_ENTRY(extent_fixed, check_size_dim(dim, rank))
VEXIL_FIXED_LIST_ENTRY(lbound_fixed, check_lbound_dim(dim, rank))
VEXIL_FIXED_LIST_ENTRY(ubound_fixed, check_ubound_dim(dim, rank, false))
VEXIL_FIXED_LIST_ENTRY(ubound_afixed, check_ubound_dim(dim, rank, true))

}  // extern "C"
