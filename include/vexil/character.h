/* Fortran 90 run time: CHARACTER assignment, concatenation, comparison and the
 * character intrinsics.  A CHARACTER scalar is an address and a signed 32-bit
 * length; a negative length counts as 0. */
#ifndef VEXIL_CHARACTER_H
#define VEXIL_CHARACTER_H

#include "rt_api.h"
#include "vexil/descriptors.h"

/* CHARACTER results are temporaries (char_temp): storage from Alloc, 0 when
 * the length is 0, released with chfree. */
#include "vexil/temporaries.h"

RT_BEGIN_DECLS

/* DEST = SRC, truncated or blank-padded; overlapping operands are safe. */
RT_API void chasgn(char *dest, int32_t dest_len, const char *src, int32_t src_len);
/* A // B as a new temporary; a total beyond 2147483647 bytes is fatal. */
RT_API char_temp *chcat(char_temp *result, const char *a, int32_t a_len,
                             const char *b, int32_t b_len);
/* Sign of the comparison of A and B, the shorter taken as blank-padded;
 * bytes compare unsigned. */
RT_API int32_t charcmp(const char *a, const char *b, int32_t a_len, int32_t b_len);

RT_API char_temp *adjustl_ch(char_temp *result, const char *s, int32_t len);
RT_API char_temp *adjustr_ch(char_temp *result, const char *s, int32_t len);
RT_API cvector_desc *adjustl_cha(cvector_desc *result, int32_t rank, const cptr_desc *source,
                                 int32_t element_len);
RT_API cvector_desc *adjustr_cha(cvector_desc *result, int32_t rank, const cptr_desc *source,
                                 int32_t element_len);

/* The code of the one byte of S (0 to 255); a length other than 1 is fatal. */
RT_API int32_t ichar(const char *s, int32_t len);
RT_API int32_t iachar(const char *s, int32_t len);

/* INDEX, SCAN and VERIFY: 1-based positions, 0 for none; BACK when non-zero. */
RT_API int32_t charindex(const char *s, const char *sub, int32_t s_len, int32_t sub_len);
RT_API int32_t charindex3(const char *s, const char *sub, int32_t back, int32_t s_len,
                          int32_t sub_len);
RT_API int32_t scan(const char *s, const char *set, int32_t s_len, int32_t set_len);
RT_API int32_t scan3(const char *s, const char *set, int32_t back, int32_t s_len, int32_t set_len);
RT_API int32_t verify(const char *s, const char *set, int32_t s_len, int32_t set_len);
RT_API int32_t verify3(const char *s, const char *set, int32_t back, int32_t s_len,
                       int32_t set_len);

RT_API int32_t f90_len(const char *s, int32_t len);
RT_API int32_t len_trim(const char *s, int32_t len);
/* Default-INTEGER temporary of LEN_TRIM of every element. */
RT_API vector_desc *len_trima(vector_desc *result, int32_t rank, const cptr_desc *source,
                              int32_t element_len);

RT_END_DECLS

#endif
