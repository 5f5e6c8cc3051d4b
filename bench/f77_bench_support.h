/* The Fortran 77 benchmarks connect their unit as the statement entries see
 * a connected file: a unit entry over a read-write file handle.  CREATE
 * empties (or makes) the file first. */
#pragma once

#include <string.h>

#include "ombra/blocks.h"
#include "ombra/handles.h"

static inline void f77_connect(int32_t unit, const char *name, int create, uint32_t bits, int32_t recl,
                               int32_t records) {
    int16_t handle = -1, error = 0;
    if (create) OPENW_h(name, &handle, &error, (int32_t)strlen(name));
    CLOSEF_h(&handle, &error);
    OPENRW_h(name, &handle, &error, (int32_t)strlen(name));
    IOF77_h_.unit_table[unit] = OMBRA_UNIT_CONNECTED | bits | (uint16_t)handle;
    IOF77_h_.recl[unit] = recl;
    IOF77_h_.record_count[unit] = records;
}
