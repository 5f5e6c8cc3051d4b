/* Fortran 90 run time: SIZE, LBOUND, UBOUND and SHAPE on every descriptor
 * form, the conformance check, and the constructors of descriptors.
 *
 * A DIM, rank or bound is passed by value.  A routine with a descriptor
 * result fills the area whose address comes first and returns that address.
 * Trailing lists (one value per dimension, or lower/upper pairs) hold at most
 * MAX_RANK entries.  A bad DIM is fatal. */
#ifndef VEXIL_INQUIRY_H
#define VEXIL_INQUIRY_H

#include "rt_api.h"
#include "vexil/descriptors.h"
#include "vexil/type_suffixes.h"

RT_BEGIN_DECLS

/* SIZE (ARRAY): the product of the extents. */
RT_API int32_t size_ptr(int32_t rank, const ptr_desc *array);
RT_API int32_t size_cptr(int32_t rank, const cptr_desc *array);
RT_API int32_t size_info(info_desc shape);
RT_API int32_t size_vector(vector_desc array);
RT_API int32_t size_cvector(cvector_desc array);
/* The product of the seven extent words of a vector_desc. */
RT_API int32_t vector_size(const int32_t *extent);

/* SIZE (ARRAY, DIM). */
RT_API int32_t extent_ptr(int32_t rank, const ptr_desc *array, int32_t dim);
RT_API int32_t extent_cptr(int32_t rank, const cptr_desc *array, int32_t dim);
RT_API int32_t extent_info(info_desc shape, int32_t dim);
RT_API int32_t extent_vector(vector_desc array, int32_t dim);   /* DIM 1 to 7 */
RT_API int32_t extent_cvector(cvector_desc array, int32_t dim); /* DIM 1 to 7 */
RT_API int32_t extent_fixed(int32_t dim, int32_t rank, ... /* extents */);

/* LBOUND (ARRAY, DIM). */
RT_API int32_t lbound_ptr(int32_t rank, const ptr_desc *array, int32_t dim);
RT_API int32_t lbound_cptr(int32_t rank, const cptr_desc *array, int32_t dim);
RT_API int32_t lbound_info(info_desc shape, int32_t dim);
RT_API int32_t lbound_fixed(int32_t dim, int32_t rank, ... /* lower bounds */);

/* UBOUND (ARRAY, DIM).  The assumed-size forms refuse DIM equal to the rank. */
RT_API int32_t ubound_ptr(int32_t rank, const ptr_desc *array, int32_t dim);
RT_API int32_t ubound_cptr(int32_t rank, const cptr_desc *array, int32_t dim);
RT_API int32_t ubound_info(info_desc shape, int32_t dim);
RT_API int32_t ubound_ainfo(info_desc shape, int32_t dim);
RT_API int32_t ubound_vector(int32_t rank, const int32_t *extent, int32_t dim);
RT_API int32_t ubound_fixed(int32_t dim, int32_t rank, ... /* upper bounds */);
RT_API int32_t ubound_afixed(int32_t dim, int32_t rank, ... /* upper bounds */);

/* UBOUND (ARRAY): upper bound k into element k of RESULT's default-INTEGER
 * storage (a temporary of extent rank made by mkatmp_i). */
RT_API void vubound_ptr(vector_desc *result, int32_t rank, const ptr_desc *array);
RT_API void vubound_cptr(vector_desc *result, int32_t rank, const cptr_desc *array);
RT_API void vubound_info(vector_desc *result, info_desc shape);
RT_API void vubound_vector(vector_desc *result, int32_t rank, const int32_t *extent);

/* SHAPE (ARRAY): a new default-INTEGER temporary, released with freevec_i. */
RT_API vector_desc *shape_ptr(vector_desc *result, int32_t rank, const ptr_desc *array);
RT_API vector_desc *shape_cptr(vector_desc *result, int32_t rank, const cptr_desc *array);

/* Stops at the first dimension whose extents differ. */
RT_API void check_shapes(const dim_desc *a, const dim_desc *b, int32_t rank);

/* Assumed-shape dummy: the actual argument's address, extents and
 * multipliers with the given lower bounds. */
RT_API void assume_shape(ptr_desc *result, const ptr_desc *actual, int32_t rank, ... /* lower bounds */);
RT_API void assume_chshape(cptr_desc *result, const cptr_desc *actual, int32_t rank, ... /* lower bounds */);

/* The info_desc of declared bounds: rank, then lower1, upper1, lower2, ... */
RT_API info_desc *make_info(info_desc *result, int32_t rank, ... /* lower/upper pairs */);

/* An existing contiguous array as a vector_desc: vdescribe_i1, vdescribe_i2,
 * vdescribe_i, vdescribe_r, vdescribe_d, vdescribe_c, vdescribe_dc,
 * vdescribe_l1, vdescribe_l2, vdescribe_l; and vdescribe_ch. */
#define VEXIL_DECLARE_VDESCRIBE(suffix, bytes) \
    RT_API vector_desc *vdescribe_##suffix(vector_desc *result, void *address, int32_t rank, ... /* extents */);
VEXIL_ELEMENT_TYPES(VEXIL_DECLARE_VDESCRIBE)
#undef VEXIL_DECLARE_VDESCRIBE
RT_API cvector_desc *vdescribe_ch(cvector_desc *result, char *address, int32_t char_len, int32_t rank,
                                  ... /* extents */);

RT_END_DECLS

#endif
