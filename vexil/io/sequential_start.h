// What the formatted sequential READ and WRITE statements share at their
// start: the checks of the unit and the ADVANCE= value.
#pragma once

#include <cstdint>

#include "vexil/io/specifier.h"
#include "vexil/io/unit_stream.h"

namespace vexil {

// 0 when UNIT is connected for formatted sequential transfers allowing
// ACTION (kActionRead or kActionWrite); otherwise the condition, reported.
int32_t check_formatted_sequential(int32_t unit, int32_t action);

// True for ADVANCE='YES' or no ADVANCE=, false for 'NO'; any other value is
// fatal whatever the statement handles.
bool advancing_from(Specifier advance);

// After a READ the stream must be positioned before it is written; a stream
// that cannot tell its position (a pipe) has nothing to reposition.  0 or
// the handled host error.
int32_t reposition_after_read(UnitStream* stream);

// The start shared by formatted, list-directed and NAMELIST transfers on an
// external sequential unit, up to the sinks: the unit checked and made the
// statement's (its record source, limit and modes), the record in progress
// taken up.  0 or the handled code.
// Output continues only the partial record of a non-advancing WRITE.
int32_t start_sequential_output(int32_t unit, Specifier advance = {});
// Input continues the record a non-advancing READ left.  SIZE: the SIZE=
// variable (only with ADVANCE='NO').  A non-advancing READ without EOR=
// runs with PAD off.
int32_t start_sequential_input(int32_t unit, Specifier advance = {}, int32_t* size = nullptr);

// Start of a formatted sequential WRITE or READ up to the editing start
// (which the entry points call next): 0 or the handled code.
int32_t begin_formatted_write(int32_t unit, Specifier advance, int32_t err_flag);
int32_t begin_formatted_read(int32_t unit, Specifier advance, int32_t* size, int32_t flags);

}  // namespace vexil
