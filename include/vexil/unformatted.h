/* Fortran 90 run time: unformatted sequential READ and WRITE, and the item
 * routines shared with unformatted direct access.
 *
 * A record in the file is a 4-byte little-endian count n, the n data bytes,
 * and n again. */
#ifndef VEXIL_UNFORMATTED_H
#define VEXIL_UNFORMATTED_H

#include "rt_api.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* ERROR_FLAG nonzero: the statement has ERR= or IOSTAT=. */
RT_API int32_t f90_writeu(int32_t unit, int32_t error_flag);
RT_API int32_t f90_endwriteu(void);
/* FLAGS -1: every condition is returned; other nonzero: END= is present. */
RT_API int32_t f90_readu(int32_t unit, int32_t flags);
RT_API int32_t f90_endreadu(void);

/* COUNT bytes at ADDRESS. */
RT_API int32_t writeu(const void *address, int32_t count);
RT_API int32_t readu(void *address, int32_t count);
/* An array of RANK dimensions with ELEMENT_SIZE bytes per element. */
RT_API int32_t writeua(int32_t rank, const ptr_desc *array, int32_t element_size);
RT_API int32_t readua(int32_t rank, const ptr_desc *array, int32_t element_size);
/* A CHARACTER array; an element is char_len * FACTOR bytes. */
RT_API int32_t writeucha(int32_t rank, const cptr_desc *array, int32_t factor);
RT_API int32_t readucha(int32_t rank, const cptr_desc *array, int32_t factor);

RT_END_DECLS

#endif
