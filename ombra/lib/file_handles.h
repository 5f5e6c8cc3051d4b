// The handle table as the rest of the library uses it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ombra {

// Names handles 0, 1, 2 "stdin", "stdout", "stderr" (position 0).
void name_standard_handles();

// Creates FILE for reading and writing, failing with EEXIST when it exists
// (mode 0600 when OWNER_ONLY); HANDLE and ERROR as OPENRW#.
void open_new_file(const char* file, int32_t file_len, bool owner_only, int16_t* handle, int16_t* error);

// Reads up to COUNT bytes of HANDLE's file at position AT without moving
// the handle's position or its read cache; the count read (short at the
// end of the file), ERROR the host error or 0.
int32_t read_at(int16_t handle, int64_t at, void* out, int32_t count, int16_t* error);

// Writes every handle's waiting bytes: before another handle opens a file,
// a file's size is asked by name or a program is started.  A refused write
// keeps its bytes for the handle's next call, which reports it.
void flush_file_handles();

// The same at the end of the process, where nobody is left to be told: each
// handle whose bytes the host refuses is named on standard error.
void flush_file_handles_at_exit();

}  // namespace ombra
