// Composing report texts.
#pragma once

#include <cstdarg>
#include <string>

namespace vexil {

// Formats a message of the library's own table: %d takes a 32-bit integer,
// %s a NUL-terminated text (null shows as "(null)"), %c a character; a
// character of code 0 is dropped, so it cannot end the text.  %% is a percent
// sign; any other conversion is copied as it stands.
std::string format_values(const char* message, va_list values);

// printf formatting of arbitrary length.
std::string vformat(const char* format, va_list values);

// TEXT cut to at most LIMIT characters.
std::string cut(std::string text, size_t limit);

}  // namespace vexil
