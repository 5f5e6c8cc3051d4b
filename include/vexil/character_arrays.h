/* Fortran 90 run time: CHARACTER array assignment and concatenation.  Each
 * element receives its source cut to its own length or padded with blanks.
 * Concatenations build a new array from Alloc, describe it in RESULT and
 * return RESULT. */
#ifndef VEXIL_CHARACTER_ARRAYS_H
#define VEXIL_CHARACTER_ARRAYS_H

#include "vexil/descriptors.h"

RT_BEGIN_DECLS

RT_API void vec_ch_asgn_scalar_ch(cvector_desc to, const char *s, int32_t s_len);
RT_API void array_ch_asgn_scalar_ch(int32_t rank, const cptr_desc *to, const char *s, int32_t s_len);
RT_API void vec_ch_asgn_array_ch(cvector_desc to, int32_t rank, const cptr_desc *from);
RT_API void array_ch_asgn_array_ch(int32_t rank, const cptr_desc *to, int32_t unused, const cptr_desc *from);

RT_API cvector_desc *chcat_as(cvector_desc *result, int32_t rank, const cptr_desc *a, const char *s,
                              int32_t s_len);
RT_API cvector_desc *chcat_sa(cvector_desc *result, int32_t rank, const char *s, int32_t s_len,
                              const cptr_desc *a);
RT_API cvector_desc *chcat_aa(cvector_desc *result, int32_t rank, const cptr_desc *a, const cptr_desc *b);

RT_END_DECLS

#endif
