// I/O conditions of the statement in progress.  Each either resumes at the
// statement's ERR= or END= label (never returning: no frame between the
// statement's caller and here may need a destructor), returns with the
// error word set when the statement asked for IOSTAT= (or the report went
// to a debugger), or ends the program with the report.
#pragma once

#include <cstdint>

namespace ombra::io {

// IOERR#: I/O error N (message N + 50); N < 0 reports message -N + 50 at once.
void io_error(int n);

// IOEOF#: end of file on input.
void end_of_file();

// IOPER#: operating-system error CODE in the operation NAME (six characters).
void host_error(int code, const char* name);

// A write the host refused in the operation NAME: a full disk is 67, any
// other error IOPER#'s.
void write_failure(int code, const char* name);

// Stores VALUE into the IOSTAT= variable in its width, when there is one.
void store_iostat(int32_t value);

}  // namespace ombra::io
