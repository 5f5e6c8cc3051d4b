/* Fortran 90 run time: CSHIFT and EOSHIFT.  Each writes the shifted ARRAY
 * (rank RANK, DIM from 1) in array element order into RESULT, which holds
 * SIZE(ARRAY) elements of SIZE (or LEN) bytes.  A SHIFT or BOUNDARY array has
 * rank RANK - 1; SHIFT arrays hold INTEGER of kind KIND (1, 2, else 4).
 * A null scalar BOUNDARY gives zero bytes (blanks for CHARACTER). */
#ifndef VEXIL_SHIFTS_H
#define VEXIL_SHIFTS_H

#include "vexil/descriptors.h"

RT_BEGIN_DECLS

RT_API void cshift_a(int32_t rank, const ptr_desc *array, int32_t shift, int32_t dim, void *result,
                     int32_t size);
RT_API void cshift_aa(int32_t rank, const ptr_desc *array, int32_t shift_rank, const ptr_desc *shift,
                      int32_t dim, void *result, int32_t size, int32_t kind);
RT_API void cshift_ca(int32_t rank, const cptr_desc *array, int32_t shift, int32_t dim, void *result,
                      int32_t len);
RT_API void cshift_caa(int32_t rank, const cptr_desc *array, int32_t shift_rank, const ptr_desc *shift,
                       int32_t dim, void *result, int32_t len, int32_t kind);

RT_API void eoshift_as(int32_t rank, const ptr_desc *array, int32_t shift, int32_t dim,
                       const void *boundary, void *result, int32_t size);
RT_API void eoshift_aa(int32_t rank, const ptr_desc *array, int32_t shift, int32_t dim,
                       int32_t boundary_rank, const ptr_desc *boundary, void *result, int32_t size);
RT_API void eoshift_aas(int32_t rank, const ptr_desc *array, int32_t shift_rank, const ptr_desc *shift,
                        int32_t dim, const void *boundary, void *result, int32_t size, int32_t kind);
/* BOUNDARY_RANK is not read: BOUNDARY has SHIFT's shape. */
RT_API void eoshift_aaa(int32_t rank, const ptr_desc *array, int32_t shift_rank, const ptr_desc *shift,
                        int32_t dim, int32_t boundary_rank, const ptr_desc *boundary, void *result,
                        int32_t size, int32_t kind);
RT_API void eoshift_cas(int32_t rank, const cptr_desc *array, int32_t shift, int32_t dim,
                        const char *boundary, int32_t boundary_len, void *result, int32_t len);
RT_API void eoshift_caa(int32_t rank, const cptr_desc *array, int32_t shift, int32_t dim,
                        int32_t boundary_rank, const cptr_desc *boundary, void *result, int32_t len);
RT_API void eoshift_caas(int32_t rank, const cptr_desc *array, int32_t shift_rank, const ptr_desc *shift,
                         int32_t dim, const char *boundary, int32_t boundary_len, void *result,
                         int32_t len, int32_t kind);
RT_API void eoshift_caaa(int32_t rank, const cptr_desc *array, int32_t shift_rank, const ptr_desc *shift,
                         int32_t dim, int32_t boundary_rank, const cptr_desc *boundary, void *result,
                         int32_t len, int32_t kind);

RT_END_DECLS

#endif
