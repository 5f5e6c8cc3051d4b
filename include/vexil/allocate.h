/* Fortran 90 run time: ALLOCATE and DEALLOCATE of POINTER and ALLOCATABLE
 * objects, automatic arrays and variables placed in dynamic storage.
 *
 * STAT: the address of the statement's STAT= variable, or null when it has
 * none.  The compiled code sets it to 0 before the first object; a routine
 * that finds it non-zero does nothing for its object (except where noted).
 * 1: out of memory, or the array to DEALLOCATE is not allocated; 2: the
 * scalar POINTER is null, or the address lies in no block allocated here.
 * Without STAT= these are fatal. */
#ifndef VEXIL_ALLOCATE_H
#define VEXIL_ALLOCATE_H

#include "rt_api.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* Blocks recorded on the POINTER and ALLOCATABLE lists: SIZE bytes, or 0
 * when exhausted (no report). */
RT_API void *BRKf90_pAlloc(int32_t size) RT_SYMBOL("__BRKf90_pAlloc");
RT_API void *BRKf90_zpAlloc(int32_t size) RT_SYMBOL("__BRKf90_zpAlloc");
RT_API void *BRKf90_aAlloc(int32_t size) RT_SYMBOL("__BRKf90_aAlloc");
RT_API void *BRKf90_zaAlloc(int32_t size) RT_SYMBOL("__BRKf90_zaAlloc");
/* Releases a POINTER target of SIZE bytes at ADDRESS; part of a larger
 * object, or an ALLOCATABLE array's storage, is always fatal. */
RT_API void BRKf90_pDeAlloc(void *address, int32_t size, int32_t *stat) RT_SYMBOL("__BRKf90_pDeAlloc");
/* Releases the ALLOCATABLE block that starts at ADDRESS (no size check). */
RT_API void BRKf90_aaDeAlloc(void *address, int32_t size) RT_SYMBOL("__BRKf90_aaDeAlloc");

/* Scalar POINTER. */
RT_API void *Allocate_s(int32_t size, int32_t *stat);
RT_API void *Allocate_zs(int32_t size, int32_t *stat);
RT_API void Deallocate_s(void *address, int32_t size, int32_t *stat);

/* POINTER arrays: ARRAY, element size (char_len), rank, then lower1, upper1,
 * ..., lower_rank, upper_rank, then STAT. */
RT_API void Allocate_a(ptr_desc *array, int32_t element_size, int32_t rank, ... /* bounds, stat */);
RT_API void Allocate_za(ptr_desc *array, int32_t element_size, int32_t rank, ... /* bounds, stat */);
RT_API void Allocate_ca(cptr_desc *array, int32_t char_len, int32_t rank, ... /* bounds, stat */);
/* Clears ARRAY's address whatever it reports. */
RT_API void Deallocate_a(int32_t rank, int32_t element_size, ptr_desc *array, int32_t *stat);
RT_API void Deallocate_ca(int32_t rank, cptr_desc *array, int32_t *stat);

/* ALLOCATABLE arrays (SHAPE from make_info); the compiled code keeps the
 * address beside the info_desc and clears it after Deallocate_i. */
RT_API void *Allocate_i(info_desc shape, int32_t element_size, int32_t *stat);
RT_API void *Allocate_zi(info_desc shape, int32_t element_size, int32_t *stat);
RT_API void Deallocate_i(void *address, info_desc shape, int32_t element_size, int32_t *stat);

/* Automatic arrays and variables in dynamic storage, released with DeAlloc;
 * exhaustion is fatal (never for a variable of size 0). */
RT_API void *check_Allocate_i(info_desc shape, int32_t element_size);
RT_API void *Alloc_zi(info_desc shape, int32_t element_size);
RT_API void *check_Alloc(int32_t size);
RT_API void *Alloc_zs(int32_t size);

RT_END_DECLS

#endif
