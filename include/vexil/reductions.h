/* Fortran 90 run time: SUM, PRODUCT, COUNT, MAXVAL, MINVAL, MAXLOC and MINLOC
 * along a dimension.  Each reduces the array of rank RANK described by ARRAY
 * along DIM (from 1) into a new temporary of rank RANK - 1, described in
 * RESULT, which is returned; the caller releases it with the matching
 * freevec_ routine.  Suffixes name the element type (l3: LOGICAL(2) PRODUCT);
 * COUNT's ARRAY is the mask.  The m_l1_, m_l2_ and m_l_ forms take a MASK of
 * LOGICAL kind 1, 2 or 4 (0 when absent) after an ignored word. */
#ifndef VEXIL_REDUCTIONS_H
#define VEXIL_REDUCTIONS_H

#include "vexil/descriptors.h"

/* Declares the entry points that collapse one dimension of a Fortran array, in two families
   written through two macros so that the members of a family share one argument list. The caller
   supplies the storage for the RESULT descriptor, the routine fills it in for a fresh temporary,
   and the same pointer comes back so that a call can stand inside an expression. An array of
   extents (4, 5, 6) reduced with DIM 2 leaves extents (4, 6). The temporary outlives the call, so
   each call needs its own release. */
RT_BEGIN_DECLS

#define VEXIL_DIM_REDUCTION(name) \
    RT_API vector_desc *name(vector_desc *result, int32_t rank, const ptr_desc *array, int32_t dim)
#define VEXIL_MASKED_REDUCTION(name)                                                              \
    RT_API vector_desc *name(vector_desc *result, int32_t rank, const ptr_desc *array, int32_t dim, \
                             int32_t unused, const ptr_desc *mask)

VEXIL_DIM_REDUCTION(dimsum_i1);
VEXIL_DIM_REDUCTION(dimsum_i2);
VEXIL_DIM_REDUCTION(dimsum_i);
VEXIL_DIM_REDUCTION(dimsum_r);
VEXIL_DIM_REDUCTION(dimsum_d);
VEXIL_DIM_REDUCTION(dimsum_c);
VEXIL_DIM_REDUCTION(dimsum_dc);
/* LOGICAL arrays have sum and product entries in this unmasked family; the masked families below
   stop at the complex types. */
VEXIL_DIM_REDUCTION(dimsum_l1);
VEXIL_DIM_REDUCTION(dimsum_l2);
VEXIL_DIM_REDUCTION(dimsum_l);
VEXIL_DIM_REDUCTION(dimprod_i1);
VEXIL_DIM_REDUCTION(dimprod_i2);
VEXIL_DIM_REDUCTION(dimprod_i);
VEXIL_DIM_REDUCTION(dimprod_r);
VEXIL_DIM_REDUCTION(dimprod_d);
VEXIL_DIM_REDUCTION(dimprod_c);
VEXIL_DIM_REDUCTION(dimprod_dc);
VEXIL_DIM_REDUCTION(dimprod_l1);
/* The name breaks the pattern of its neighbours: pasting the suffix l2 after dimprod_ gives a name
   that is not declared here. */
VEXIL_DIM_REDUCTION(dimprod_l3);
VEXIL_DIM_REDUCTION(dimprod_l);
VEXIL_DIM_REDUCTION(dimcount_l1);
VEXIL_DIM_REDUCTION(dimcount_l2);
VEXIL_DIM_REDUCTION(dimcount_l);
/* Maximum and minimum stop at the real types, because Fortran defines no order for COMPLEX values. */
VEXIL_DIM_REDUCTION(maxv_dim_i1);
VEXIL_DIM_REDUCTION(maxv_dim_i2);
VEXIL_DIM_REDUCTION(maxv_dim_i);
VEXIL_DIM_REDUCTION(maxv_dim_r);
VEXIL_DIM_REDUCTION(maxv_dim_d);
VEXIL_DIM_REDUCTION(minv_dim_i1);
VEXIL_DIM_REDUCTION(minv_dim_i2);
VEXIL_DIM_REDUCTION(minv_dim_i);
VEXIL_DIM_REDUCTION(minv_dim_r);
VEXIL_DIM_REDUCTION(minv_dim_d);
/* These yield positions rather than values, so the suffix tells the type of the array searched,
   not of the result. */
VEXIL_DIM_REDUCTION(maxl_dim_i1);
VEXIL_DIM_REDUCTION(maxl_dim_i2);
VEXIL_DIM_REDUCTION(maxl_dim_i);
VEXIL_DIM_REDUCTION(maxl_dim_r);
VEXIL_DIM_REDUCTION(maxl_dim_d);
VEXIL_DIM_REDUCTION(minl_dim_i1);
VEXIL_DIM_REDUCTION(minl_dim_i2);
VEXIL_DIM_REDUCTION(minl_dim_i);
VEXIL_DIM_REDUCTION(minl_dim_r);
VEXIL_DIM_REDUCTION(minl_dim_d);

/* Prefix and suffix vary independently: a REAL array under a LOGICAL(2) mask goes to
   m_l2_dimsum_r. Masks of all three kinds arrive as the same ptr_desc type, so the compiler cannot
   notice a call made with the wrong prefix. */
VEXIL_MASKED_REDUCTION(m_l1_dimsum_i1);
VEXIL_MASKED_REDUCTION(m_l1_dimsum_i2);
VEXIL_MASKED_REDUCTION(m_l1_dimsum_i);
VEXIL_MASKED_REDUCTION(m_l1_dimsum_r);
VEXIL_MASKED_REDUCTION(m_l1_dimsum_d);
VEXIL_MASKED_REDUCTION(m_l1_dimsum_c);
VEXIL_MASKED_REDUCTION(m_l1_dimsum_dc);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_i1);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_i2);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_i);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_r);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_d);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_c);
VEXIL_MASKED_REDUCTION(m_l1_dimprod_dc);
/* The masked names shorten maxv_dim_ and minv_dim_ to maxvd_ and minvd_, so a masked name cannot
   be formed by putting the prefix before the unmasked one. */
VEXIL_MASKED_REDUCTION(m_l1_maxvd_i1);
VEXIL_MASKED_REDUCTION(m_l1_maxvd_i2);
VEXIL_MASKED_REDUCTION(m_l1_maxvd_i);
VEXIL_MASKED_REDUCTION(m_l1_maxvd_r);
VEXIL_MASKED_REDUCTION(m_l1_maxvd_d);
VEXIL_MASKED_REDUCTION(m_l1_minvd_i1);
VEXIL_MASKED_REDUCTION(m_l1_minvd_i2);
VEXIL_MASKED_REDUCTION(m_l1_minvd_i);
VEXIL_MASKED_REDUCTION(m_l1_minvd_r);
VEXIL_MASKED_REDUCTION(m_l1_minvd_d);
/* The 24 entries of the m_l1_ block repeat here and again under m_l_; a new element type has to be
   added to all three blocks. */
VEXIL_MASKED_REDUCTION(m_l2_dimsum_i1);
VEXIL_MASKED_REDUCTION(m_l2_dimsum_i2);
VEXIL_MASKED_REDUCTION(m_l2_dimsum_i);
VEXIL_MASKED_REDUCTION(m_l2_dimsum_r);
VEXIL_MASKED_REDUCTION(m_l2_dimsum_d);
VEXIL_MASKED_REDUCTION(m_l2_dimsum_c);
VEXIL_MASKED_REDUCTION(m_l2_dimsum_dc);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_i1);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_i2);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_i);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_r);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_d);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_c);
VEXIL_MASKED_REDUCTION(m_l2_dimprod_dc);
VEXIL_MASKED_REDUCTION(m_l2_maxvd_i1);
VEXIL_MASKED_REDUCTION(m_l2_maxvd_i2);
VEXIL_MASKED_REDUCTION(m_l2_maxvd_i);
VEXIL_MASKED_REDUCTION(m_l2_maxvd_r);
VEXIL_MASKED_REDUCTION(m_l2_maxvd_d);
VEXIL_MASKED_REDUCTION(m_l2_minvd_i1);
VEXIL_MASKED_REDUCTION(m_l2_minvd_i2);
VEXIL_MASKED_REDUCTION(m_l2_minvd_i);
VEXIL_MASKED_REDUCTION(m_l2_minvd_r);
VEXIL_MASKED_REDUCTION(m_l2_minvd_d);
/* The bare l stands for the four-byte LOGICAL, as the bare i does for the four-byte INTEGER:
   m_l_dimsum_i1 sums one-byte integers under a four-byte mask. */
VEXIL_MASKED_REDUCTION(m_l_dimsum_i1);
VEXIL_MASKED_REDUCTION(m_l_dimsum_i2);
VEXIL_MASKED_REDUCTION(m_l_dimsum_i);
VEXIL_MASKED_REDUCTION(m_l_dimsum_r);
VEXIL_MASKED_REDUCTION(m_l_dimsum_d);
VEXIL_MASKED_REDUCTION(m_l_dimsum_c);
VEXIL_MASKED_REDUCTION(m_l_dimsum_dc);
VEXIL_MASKED_REDUCTION(m_l_dimprod_i1);
VEXIL_MASKED_REDUCTION(m_l_dimprod_i2);
VEXIL_MASKED_REDUCTION(m_l_dimprod_i);
VEXIL_MASKED_REDUCTION(m_l_dimprod_r);
VEXIL_MASKED_REDUCTION(m_l_dimprod_d);
VEXIL_MASKED_REDUCTION(m_l_dimprod_c);
VEXIL_MASKED_REDUCTION(m_l_dimprod_dc);
VEXIL_MASKED_REDUCTION(m_l_maxvd_i1);
VEXIL_MASKED_REDUCTION(m_l_maxvd_i2);
VEXIL_MASKED_REDUCTION(m_l_maxvd_i);
VEXIL_MASKED_REDUCTION(m_l_maxvd_r);
VEXIL_MASKED_REDUCTION(m_l_maxvd_d);
VEXIL_MASKED_REDUCTION(m_l_minvd_i1);
VEXIL_MASKED_REDUCTION(m_l_minvd_i2);
VEXIL_MASKED_REDUCTION(m_l_minvd_i);
VEXIL_MASKED_REDUCTION(m_l_minvd_r);
VEXIL_MASKED_REDUCTION(m_l_minvd_d);

RT_END_DECLS

#endif
