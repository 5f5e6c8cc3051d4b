/* Fortran 90 run time: the string pool, NUL-terminated copies of CHARACTER
 * values for routines that expect C strings.
 *
 * An argument that is read: instring, the call, destroystring (or
 * unmkstring).  One that is written: mkstring (or instring), the call,
 * outstring.  Entries are found by the Fortran variable's address, the
 * newest first. */
#ifndef VEXIL_STRING_POOL_H
#define VEXIL_STRING_POOL_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* A buffer of N characters (the Fortran LENGTH when N <= 0) and room for
 * the NUL, holding the empty string; 0 when the heap is exhausted. */
RT_API char *mkstring(char *fortran_address, int32_t fortran_length, int32_t n);
/* As mkstring, holding the value without its trailing blanks (one character
 * stays of an all-blank value), cut to the buffer's size. */
RT_API char *instring(char *fortran_address, int32_t fortran_length, int32_t n);
/* Copies the text back into the variable, blank-padded, and removes the entry. */
RT_API void outstring(char *fortran_address);
/* Removes the entry of the variable. */
RT_API void destroystring(char *fortran_address);
/* Removes the newest entry, if any. */
RT_API void unmkstring(void);

RT_END_DECLS

#endif
