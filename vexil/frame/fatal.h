// Internal side of the fatal-error routines.
#pragma once

#include <cerrno>
#include <cstdarg>
#include <cstdint>

#include "vexil/frame.h"

namespace vexil {

// crash("%s", text): the text is never taken as a format.
[[noreturn]] void fatal(const char* text);

// True once a fatal report has begun: closing units then reports nothing.
bool crash_in_progress();

}  // namespace vexil
