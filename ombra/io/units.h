// The unit table as the I/O system uses it.
#pragma once

#include <cstdint>

#include "ombra/blocks.h"

namespace ombra::io {

inline bool valid_unit(int32_t u) { return u >= 1 && u < OMBRA_UNIT_SLOTS; }
inline int device_of(uint32_t entry) { return static_cast<int>((entry & OMBRA_UNIT_DEVICE) >> OMBRA_UNIT_DEVICE_SHIFT); }

// INITIO#: clears the block up to the saved caller state and preconnects
// units 1-3 and 5-7.  The statement in progress (its code, the saved
// caller state, the buffer being decoded) is kept when KEEP_STATEMENT.
void initialise_units(bool keep_statement);

// Closes UNIT's file (its waiting bytes written) and clears its entry: 0, or
// the error of the file's handle.
int16_t close_unit(int unit);

// The closing of one unit at the end of the program: a file whose bytes
// cannot all be written is reported as CLOSE without IOSTAT= reports it.
void close_unit_at_exit(int unit);

}  // namespace ombra::io
