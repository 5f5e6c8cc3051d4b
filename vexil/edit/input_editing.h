// Readers of one formatted input field of width edit.w.  Characters come
// from the record of SOURCE through Field, which knows the width, the end of
// the record and the PAD mode.  Each reader returns 0 or the code of the
// condition reported; integer readers store their value before reporting
// 141-144.
#pragma once

#include <cstdint>

#include "vexil/edit/edit_descriptor.h"
#include "vexil/edit/input_field.h"

namespace vexil::input {

// F, E, D and G: the real value (d and the scale factor applied).
int32_t input_F(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, double* value);
int32_t input_I(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value);
int32_t input_B(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value);
int32_t input_O(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value);
int32_t input_Z(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value);
int32_t input_L(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, int32_t* value);
// A field of width edit.w into an item of LENGTH characters.
int32_t input_A(const EditDescriptor& edit, const EditModes& modes, FieldSource& source, char* item,
                int32_t length);

}  // namespace vexil::input
