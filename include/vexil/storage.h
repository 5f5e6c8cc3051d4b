/* Fortran 90 run time: the allocator every part of the library releases through. */
#ifndef VEXIL_STORAGE_H
#define VEXIL_STORAGE_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* SIZE bytes from the heap, or 0 when exhausted (no report). */
RT_API void *Alloc(int32_t size);
RT_API void *Alloc1(int32_t size);
/* Frees ADDRESS; SIZE is ignored. */
RT_API void DeAlloc(void *address, int32_t size);
/* Resizes ADDRESS to ELEMENT_SIZE * NEW_COUNT bytes; exhaustion is fatal. */
RT_API void *ReAlloc_90(void *address, int32_t element_size, int32_t old_count, int32_t new_count);

RT_END_DECLS

#endif
