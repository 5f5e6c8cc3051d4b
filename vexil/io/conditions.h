// I/O conditions inside the library: host failures and the message table.
// ioerr itself is declared for compiled code in vexil/frame.h.
#pragma once

#include <cerrno>
#include <cstdint>

namespace vexil {

// A failed host operation on UNIT (-1 for an internal file).  ERR is the host
// error number; 0 is taken as EIO, so a handled failure never reads as
// success.  Reported as "I/O error on unit %d: %s" whatever the number;
// IOSTAT= receives the number itself.
int32_t host_error(int32_t unit, int err = errno);

// The message of table code CODE (100 to 215), or null.
const char* io_message(int32_t code);

}  // namespace vexil
