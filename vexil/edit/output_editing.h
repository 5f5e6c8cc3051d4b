// The output editors: each lays one value out as one output field, from the
// value, the data edit descriptor, the modes and the record sink it is
// given, and returns 0 or the status of a failed sink or of the condition it
// reported.  Formatted WRITE and list-directed output share them.
#pragma once

#include <cstdint>

#include "editing/field_writer.h"
#include "vexil/edit/edit_descriptor.h"

namespace vexil {

using editing::FieldWriter;
using editing::RecordSink;

// W asterisks: the field of a value too wide for it.
int32_t output_stars(int64_t w, const RecordSink& sink);

// Reals: F; E and D (the exponent letter is edit.letter) with modes.scale;
// EN; G.
int32_t output_F(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
int32_t output_E(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
int32_t output_EN(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
int32_t output_G(double x, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);

// Integers: I edits the signed value, B, O and Z the bits.
int32_t output_I(int32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
int32_t output_B(uint32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
int32_t output_O(uint32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
int32_t output_Z(uint32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);

int32_t output_L(int32_t v, const EditDescriptor& edit, const EditModes& modes, const RecordSink& sink);
// LEN characters of S in edit.w positions.
int32_t output_A(const char* s, int32_t len, const EditDescriptor& edit, const EditModes& modes,
                 const RecordSink& sink);

}  // namespace vexil
