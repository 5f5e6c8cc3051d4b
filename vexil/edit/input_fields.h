// Readers of one formatted input field of width w.  Characters come from the
// input sinks through Field, which knows the width, the end of the record
// and the PAD mode.  Each reader returns 0 or the code of the condition
// reported; integer readers store their value before reporting 141-144.
#pragma once

#include <cstdint>

namespace vexil::input {

// -2 when a non-advancing READ with EOR= read past the end of its record
// while reading the current field (reported once the value is stored).
extern int32_t pending_eor;

int32_t input_format_F(int32_t w, int32_t d, double* value);
int32_t input_format_F(int32_t w, int32_t d, float* value);
int32_t input_format_I(int32_t w, int32_t* value);
int32_t input_format_B(int32_t w, int32_t* value);
int32_t input_format_O(int32_t w, int32_t* value);
int32_t input_format_Z(int32_t w, int32_t* value);
int32_t input_format_L(int32_t w, int32_t* value);
// A field of width w into an item of LENGTH characters.
int32_t input_format_A(int32_t w, char* item, int32_t length);

}  // namespace vexil::input
