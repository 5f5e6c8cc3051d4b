// Internal side of the fatal-error and I/O-condition routines.
#pragma once

#include <cerrno>
#include <cstdarg>
#include <cstdint>

#include "vexil/frame.h"

namespace vexil {

// crash("%s", text): the text is never taken as a format.
[[noreturn]] void fatal(const char* text);

// A failed host operation on UNIT (-1 for an internal file).  ERR is the host
// error number; 0 is taken as EIO, so a handled failure never reads as
// success.  Reported as "I/O error on unit %d: %s" whatever the number;
// IOSTAT= receives the number itself.
int32_t host_error(int32_t unit, int err = errno);

// True once a fatal report has begun: closing units then reports nothing.
bool crash_in_progress();

// The message of table code CODE (100 to 215), or null.
const char* io_message(int32_t code);

}  // namespace vexil
