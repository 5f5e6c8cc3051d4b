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

}  // namespace ombra
