// List-directed input: the value scanner (LSTIN#) and the conversion of
// the values it finds into items of the kinds 1-11 (the kind codes of the
// NAMELIST group descriptor).
#pragma once

#include <cstdint>

namespace ombra::io {

// True when the statement's input items take list-directed values.
bool list_input();

// Reads N elements of kind TYPE from the list-directed values, each LEN
// bytes for CHARACTER (9); nothing more after an error.
void read_list_items(char* item, int32_t n, int type, int32_t len);

// The next record (FREV#), counted; false after an error or end of file.
bool advance_record();

}  // namespace ombra::io
