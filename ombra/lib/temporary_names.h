// Temporary names: the counter lives in LIB#_, the chosen directory here.
#pragma once

namespace ombra {

// Back to the first name, F$000001, with no directory chosen yet; every
// initialisation of the library does this.
void reset_temporary_names();

}  // namespace ombra
