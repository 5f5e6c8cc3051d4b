// The handle table as the rest of the library uses it.
#pragma once

#include <string_view>

namespace ombra {

// Names handles 0, 1, 2 "stdin", "stdout", "stderr" (position 0).
void name_standard_handles();

}  // namespace ombra
