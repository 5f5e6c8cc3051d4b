// Formatted and list-directed data transfers: start, end and the item
// routines' shared protocol.
#pragma once

#include <cstdint>

namespace ombra::io {

void start_transfer();  // RSF1#
void end_transfer();    // WSF2#

}  // namespace ombra::io
