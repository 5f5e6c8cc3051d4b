/* Fortran 90 run time: NAMELIST groups as the compiler lays them out, and
 * the NAMELIST READ and WRITE statements. */
#ifndef VEXIL_NAMELIST_H
#define VEXIL_NAMELIST_H

#include "rt_api.h"

/* Type codes of namelist objects and components. */
enum {
    NML_INTEGER1 = 1, NML_INTEGER2 = 2, NML_INTEGER = 3, NML_REAL = 4, NML_DOUBLE = 5,
    NML_LOGICAL1 = 6, NML_LOGICAL = 7, NML_COMPLEX = 8, NML_DOUBLE_COMPLEX = 9,
    NML_CHARACTER = 10, NML_DERIVED = 11, NML_LOGICAL2 = 12
};

/* An array's shape: elements lie contiguously in array element order. */
typedef struct namelist_shape {
    int32_t element_size;   /* bytes between consecutive elements */
    int32_t rank;
    struct { int32_t extent, lower_bound; } dim[7];
} namelist_shape;

struct namelist_components;

/* One object of a group. */
typedef struct namelist_object {
    const char *name;
    void *address;
    const namelist_shape *shape;            /* null for a scalar */
    int32_t type;
    int32_t char_len;                        /* type NML_CHARACTER */
    const struct namelist_components *components;  /* type NML_DERIVED */
} namelist_object;

/* One component of a derived type: laid out like an object, with the byte
 * offset of the component in place of an address. */
typedef struct namelist_component {
    const char *name;
    int32_t offset;
    const namelist_shape *shape;
    int32_t type;
    int32_t char_len;
    const struct namelist_components *components;
} namelist_component;

typedef struct namelist_components {
    int32_t count;
    const namelist_component *component;
} namelist_components;

typedef struct namelist_group {
    const char *name;
    const namelist_object *const *objects;
    int32_t count;
} namelist_group;

RT_BEGIN_DECLS

/* NAMELIST WRITE: ERROR_FLAGS nonzero when IOSTAT= or ERR= is given. */
RT_API int32_t f90_writen(int32_t unit, const namelist_group *group, int32_t error_flags);
/* NAMELIST READ: FLAGS -1 returns every condition; else bit 1 END=, bit 2 EOR=. */
RT_API int32_t f90_readn(int32_t unit, const namelist_group *group, int32_t flags);

RT_END_DECLS

#endif
