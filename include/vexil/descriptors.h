/* Fortran 90 array descriptors: the layouts compiled code passes for arrays.
 * All words are 32-bit; every descriptor has MAX_RANK dimension slots. */
#ifndef VEXIL_DESCRIPTORS_H
#define VEXIL_DESCRIPTORS_H

#include "rt_api.h"

#define MAX_RANK 7

/* One dimension.  The upper bound is extent + lower_bound - 1. */
typedef struct dim_desc {
    int32_t extent;       /* 0 when the dimension is empty */
    int32_t multiplier;   /* bytes in ptr_desc/cptr_desc, elements in info_desc */
    int32_t lower_bound;
} dim_desc;

/* A contiguous array or array temporary (by value).  Extents beyond the rank
 * hold 1; lower bounds are 1. */
typedef struct vector_desc {
    void *address;
    int32_t extent[MAX_RANK];
} vector_desc;

/* A contiguous CHARACTER array or temporary (by value). */
typedef struct cvector_desc {
    char *address;
    int32_t char_len;
    int32_t extent[MAX_RANK];
} cvector_desc;

/* A POINTER array or a section that may be non-contiguous (by reference; the
 * rank travels beside it).  Element (s1..sr) lies at
 * address + offset + s1*multiplier1 + ... + sr*multiplier_r. */
typedef struct ptr_desc {
    void *address;
    int32_t offset;
    dim_desc dim[MAX_RANK];
} ptr_desc;

/* A CHARACTER POINTER array or section (by reference). */
typedef struct cptr_desc {
    char *address;
    int32_t char_len;
    int32_t offset;
    dim_desc dim[MAX_RANK];
} cptr_desc;

/* The shape of an ALLOCATABLE or assumed-size array, without its address
 * (by value); multipliers and offset count elements. */
typedef struct info_desc {
    int32_t rank;
    int32_t offset;
    dim_desc dim[MAX_RANK];
} info_desc;

#ifdef __cplusplus
static_assert(sizeof(dim_desc) == 12, "dim_desc is 3 words");
static_assert(sizeof(vector_desc) == 32, "vector_desc is 8 words");
static_assert(sizeof(cvector_desc) == 36, "cvector_desc is 9 words");
static_assert(sizeof(ptr_desc) == 92, "ptr_desc is 23 words");
static_assert(sizeof(cptr_desc) == 96, "cptr_desc is 24 words");
static_assert(sizeof(info_desc) == 92, "info_desc is 23 words");
#else
_Static_assert(sizeof(dim_desc) == 12, "dim_desc is 3 words");
_Static_assert(sizeof(vector_desc) == 32, "vector_desc is 8 words");
_Static_assert(sizeof(cvector_desc) == 36, "cvector_desc is 9 words");
_Static_assert(sizeof(ptr_desc) == 92, "ptr_desc is 23 words");
_Static_assert(sizeof(cptr_desc) == 96, "cptr_desc is 24 words");
_Static_assert(sizeof(info_desc) == 92, "info_desc is 23 words");
#endif

#endif
