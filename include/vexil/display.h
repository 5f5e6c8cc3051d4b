/* Fortran 90 run time: diagnostic displays of variables on standard error,
 * as Fortran assignments with array constructors:
 *
 *     A(1:2,1) = (/ 1,2 /)
 *     S = 'AB'//ACHAR(10)//'C'
 *
 * One line per combination of the subscripts of dimensions 2 to the rank.
 * Names are NUL-terminated.  An array with a zero extent, no address, or a
 * rank outside 1 to 7 writes nothing; output errors are ignored. */
#ifndef VEXIL_DISPLAY_H
#define VEXIL_DISPLAY_H

#include "rt_api.h"
#include "vexil/descriptors.h"
#include "vexil/type_suffixes.h"

RT_BEGIN_DECLS

/* POINTER arrays (byte multipliers) and ALLOCATABLE arrays (the info_desc by
 * value, multipliers in elements, the address that of the first element). */
#define VEXIL_DISPLAY_DECLARE(suffix, bytes)                                           \
    RT_API void __BRKf90_pparray_##suffix(const char *name, int32_t rank, const ptr_desc *array); \
    RT_API void __BRKf90_piarray_##suffix(const char *name, const void *address, info_desc shape);
VEXIL_ELEMENT_TYPES(VEXIL_DISPLAY_DECLARE)
#undef VEXIL_DISPLAY_DECLARE

RT_API void __BRKf90_pparray_ch(const char *name, int32_t rank, const cptr_desc *array);
/* The info_desc holds no character length: it follows the descriptor. */
RT_API void __BRKf90_piarray_ch(const char *name, const char *address, info_desc shape, int32_t length);
/* A contiguous CHARACTER array: RANK pairs (lower bound, extent) follow. */
RT_API void __BRKf90_pfarray_ch(const char *name, const char *address, int32_t length, int32_t rank, ...);
/* A CHARACTER scalar: "NAME = " and the value. */
RT_API void __BRKf90_pschar(const char *name, const char *address, int32_t length);

RT_END_DECLS

#endif
