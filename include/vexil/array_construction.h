/* Fortran 90 run time: PACK, RESHAPE and SPREAD.  Each builds a new array in
 * storage from Alloc, describes it in RESULT and returns RESULT; the caller
 * releases it as any array temporary.  Plain forms take the element size and
 * give a vector_desc; ch forms take CHARACTER descriptors and give a
 * cvector_desc; dt forms take the element size and give a cvector_desc whose
 * char_len word holds it.  l1_ and l2_ PACK forms take a MASK of LOGICAL kind
 * 1 or 2 (kind 4 otherwise).  VECTOR, PAD and ORDER are 0 when absent. */
#ifndef VEXIL_ARRAY_CONSTRUCTION_H
#define VEXIL_ARRAY_CONSTRUCTION_H

#include "vexil/descriptors.h"

RT_BEGIN_DECLS

#define VEXIL_PACK_FORMS(prefix)                                                                    \
    RT_API vector_desc *prefix##pack(vector_desc *result, int32_t rank, const ptr_desc *array,       \
                                     int32_t unused, const ptr_desc *mask, const ptr_desc *vector,   \
                                     int32_t size);                                                  \
    RT_API cvector_desc *prefix##dtpack(cvector_desc *result, int32_t rank, const ptr_desc *array,   \
                                        int32_t unused, const ptr_desc *mask, const ptr_desc *vector, \
                                        int32_t size);                                               \
    RT_API cvector_desc *prefix##chpack(cvector_desc *result, int32_t rank, const cptr_desc *array,  \
                                        int32_t unused, const ptr_desc *mask, const cptr_desc *vector)

VEXIL_PACK_FORMS();
VEXIL_PACK_FORMS(l1_);
VEXIL_PACK_FORMS(l2_);

RT_API vector_desc *reshape(vector_desc *result, int32_t source_rank, const ptr_desc *source,
                            const ptr_desc *shape, int32_t pad_rank, const ptr_desc *pad,
                            const ptr_desc *order, int32_t size);
RT_API cvector_desc *dtreshape(cvector_desc *result, int32_t source_rank, const ptr_desc *source,
                               const ptr_desc *shape, int32_t pad_rank, const ptr_desc *pad,
                               const ptr_desc *order, int32_t size);
/* PAD is taken as absent when PAD_RANK is 0. */
RT_API cvector_desc *chreshape(cvector_desc *result, int32_t source_rank, const cptr_desc *source,
                               const ptr_desc *shape, int32_t pad_rank, const cptr_desc *pad,
                               const ptr_desc *order);

RT_API vector_desc *spread(vector_desc *result, int32_t rank, const ptr_desc *source, int32_t dim,
                           int32_t ncopies, int32_t size);
RT_API cvector_desc *dtspread(cvector_desc *result, int32_t rank, const ptr_desc *source, int32_t dim,
                              int32_t ncopies, int32_t size);
RT_API cvector_desc *chspread(cvector_desc *result, int32_t rank, const cptr_desc *source, int32_t dim,
                              int32_t ncopies);

RT_END_DECLS

#endif
