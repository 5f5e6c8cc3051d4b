// Character comparison as the compiled code sees it: unsigned codes, the
// shorter string padded with blanks.
#pragma once

#include <string_view>

namespace ombra {

// -1, 0 or 1 for A against B.
int compare_padded(std::string_view a, std::string_view b);

}  // namespace ombra
