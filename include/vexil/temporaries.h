/* Fortran 90 run time: array temporaries for array-valued expressions and
 * results, and CHARACTER temporaries.
 *
 * mkatmp_<t> (t one of i1 i2 i r d c dc l1 l2 l) fills RESULT with a new
 * contiguous temporary of the given extents (1 beyond the rank) and returns
 * RESULT; exhaustion is fatal.  freevec_<t> releases it. */
#ifndef VEXIL_TEMPORARIES_H
#define VEXIL_TEMPORARIES_H

#include "rt_api.h"
#include "vexil/descriptors.h"
#include "vexil/type_suffixes.h"

RT_BEGIN_DECLS

#define VEXIL_DECLARE_TEMPORARY(suffix, bytes)                                                \
    RT_API vector_desc *mkatmp_##suffix(vector_desc *result, int32_t rank, ... /* extents */); \
    RT_API void freevec_##suffix(vector_desc temporary);
VEXIL_ELEMENT_TYPES(VEXIL_DECLARE_TEMPORARY)
#undef VEXIL_DECLARE_TEMPORARY

/* CHARACTER: the element length follows the extents. */
RT_API cvector_desc *mkatmp_ch(cvector_desc *result, int32_t rank, ... /* extents, char_len */);
RT_API void freevec_ch(cvector_desc temporary);

/* A CHARACTER temporary: its address and its length in bytes. */
typedef struct char_temp {
    char *address;
    int32_t length;
} char_temp;

/* Releases the temporary if its length is non-zero, then clears both words. */
RT_API void chfree(char_temp *temporary);

RT_END_DECLS

#endif
