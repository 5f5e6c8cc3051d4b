// Formatted and list-directed data transfers: start, end and the item
// routines' shared protocol.
#pragma once

#include <cstdint>

namespace ombra::io {

void start_transfer();  // RSF1#
void end_transfer();    // WSF2#

// The checks of a formatted statement on an external unit and its
// direction (a file at position 0 emptied, a file read or stepped back cut);
// false after an error.
bool start_on_unit();

// The NAMELIST statements over the group of the NAMELIST specifier.
void write_namelist();
void read_namelist();

}  // namespace ombra::io
