// The current directory and absolute names, as the directory and search
// routines use them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ombra {

// The host's current directory without a trailing "/" (the root is empty);
// 0, or the host error number.
int16_t current_directory(std::string* out);

// NAME (trailing and leading blanks removed) made absolute: a name not
// starting with "/" is taken from the current directory; "./" and "../" at
// the start of a component are applied ("../" never above the root),
// anything else is copied as it is.  0, 2 for a blank name, or the host
// error number of the current directory.
int16_t absolute_name(std::string_view name, std::string* out);

}  // namespace ombra
