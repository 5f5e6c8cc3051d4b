// Wildcard patterns: "*" any run of characters, "?" any one, "[...]" one of
// a set ("!" first negates it, "a-c" is a range; a "[" without its "]" is
// an ordinary character); everything else matches itself.
#pragma once

#include <string_view>

namespace ombra {

// Whether NAME matches PATTERN as a whole; time at most the product of
// the two lengths, whatever the pattern.
bool wild_match(std::string_view pattern, std::string_view name);

}  // namespace ombra
