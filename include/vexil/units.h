/* Fortran 90 run time: the unit table and the statement lock. */
#ifndef VEXIL_UNITS_H
#define VEXIL_UNITS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Sets up the unit table with units 0, 5 and 6 preconnected (once). */
RT_API void f90_io_init(void);
/* Closes every unit at the end of the program. */
RT_API void f90_io_finish(void);
/* Starts a transfer statement; a recursive one is fatal. */
RT_API void lock_io(void);
/* 1 when VALUE (LENGTH characters) matches the upper-case KEYWORD, ignoring
 * the case of letters and allowing trailing blanks. */
RT_API int32_t cidata_match(const char *value, int32_t length, const char *keyword);
/* Writes the partial record left by a non-advancing WRITE on UNIT, then a
 * newline when NEWLINE is nonzero. */
RT_API void partial_write(int32_t unit, int32_t newline);

RT_END_DECLS

#endif
