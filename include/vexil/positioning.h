/* Fortran 90 run time: REWIND, BACKSPACE, ENDFILE and the cutting of files. */
#ifndef VEXIL_POSITIONING_H
#define VEXIL_POSITIONING_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* ERROR_FLAG nonzero: the statement has ERR= or IOSTAT=. */
RT_API int32_t f90_rewind(int32_t unit, int32_t error_flag);
RT_API int32_t f90_backspace(int32_t unit, int32_t error_flag);
RT_API int32_t f90_endfile(int32_t unit, int32_t error_flag);

/* Cuts the file of UNIT at its current position: 0, or -1 with errno. */
RT_API int32_t f90_truncate(int32_t unit);

/* The library exports ftruncate itself, with the C library's behaviour (cut
 * or extend descriptor FD to LENGTH bytes; 0, or -1 with errno).  It is
 * declared here under another C name so that this header can be included
 * beside <unistd.h>. */
RT_API int32_t vexil_ftruncate(int32_t fd, int32_t length) RT_SYMBOL("ftruncate");

RT_END_DECLS

#endif
