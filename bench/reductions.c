/* SUM, MAXVAL and MAXLOC along DIM 1 or 2 of a 2000 x 2000 INTEGER, REAL or
 * DOUBLE array, contiguous, strided (every other row of 4000 x 2000) or
 * reversed, with or without a mask.  Same work as gf_reductions.
 *   bench_reductions OP TYPE DIM LAYOUT MASKED REPS
 *   OP sum|maxval|maxloc  TYPE i|r|d  LAYOUT contig|strided|reversed */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/reductions.h"
#include "vexil/storage.h"

/* Fills an array and a mask, describes the wanted part of each with section, picks a reduction by
   operation and type, and calls it REPS times. One element of each result vector goes into the
   printed check before the vector is released. Both descriptors are made with the same layout, so
   a mask element has the same position as the data element it governs. */
typedef vector_desc *(*plain_fn)(vector_desc *, int32_t, const ptr_desc *, int32_t);
typedef vector_desc *(*masked_fn)(vector_desc *, int32_t, const ptr_desc *, int32_t, int32_t, const ptr_desc *);

enum { N = 2000 };

static ptr_desc section(char *base, int32_t size, const char *layout) {
    ptr_desc d;
    memset(&d, 0, sizeof d);
    int32_t parent_rows = strcmp(layout, "strided") == 0 ? 2 * N : N;
    d.address = base;
    d.dim[0].extent = N;
    /* Multipliers are byte steps: a strided DOUBLE section takes 16 between rows and 8 * 4000 =
       32000 between columns. */
    d.dim[0].multiplier = size * (strcmp(layout, "strided") == 0 ? 2 : 1);
    d.dim[1].extent = N;
    d.dim[1].multiplier = size * parent_rows;
    if (strcmp(layout, "reversed") == 0) {
        /* Starts at the last row of the first column and steps backwards, so the rows run in
           reverse while the columns keep their order. */
        d.address = base + (size_t)(N - 1) * size;
        d.dim[0].multiplier = -size;
    }
    return d;
}

int main(int argc, char **argv) {
    if (argc != 7) return 2;
    const char *op = argv[1], *type = argv[2], *layout = argv[4];
    int32_t dim = atoi(argv[3]), masked = atoi(argv[5]), reps = atoi(argv[6]);
    int32_t size = type[0] == 'd' ? 8 : 4;
    /* Room for the strided parent of 4000 x 2000, whichever layout is used. */
    size_t count = (size_t)2 * N * N;
    char *data = malloc(count * size);
    int32_t *mask = malloc(count * 4);
    for (size_t e = 0; e < count; ++e) {
        /* v lies from -500 to 500: e = 0 gives 11 - 500 = -489, which the mask leaves out. */
        int32_t v = (int32_t)((e * 37 + 11) % 1001) - 500;
        if (type[0] == 'i') ((int32_t *)data)[e] = v;
        else if (type[0] == 'r') ((float *)data)[e] = v * 0.25f;
        else ((double *)data)[e] = v * 0.25;
        mask[e] = v > 0;
    }
    ptr_desc a = section(data, size, layout), m = section((char *)mask, 4, layout);
    plain_fn plain = 0;
    masked_fn with_mask = 0;
    if (strcmp(op, "sum") == 0) {
        plain = type[0] == 'i' ? dimsum_i : type[0] == 'r' ? dimsum_r : dimsum_d;
        with_mask = type[0] == 'i' ? m_l_dimsum_i : type[0] == 'r' ? m_l_dimsum_r : m_l_dimsum_d;
    } else if (strcmp(op, "maxval") == 0) {
        plain = type[0] == 'i' ? maxv_dim_i : type[0] == 'r' ? maxv_dim_r : maxv_dim_d;
        with_mask = type[0] == 'i' ? m_l_maxvd_i : type[0] == 'r' ? m_l_maxvd_r : m_l_maxvd_d;
    } else {
        /* with_mask stays null here, so maxloc takes the plain call whatever MASKED says. */
        plain = type[0] == 'i' ? maxl_dim_i : type[0] == 'r' ? maxl_dim_r : maxl_dim_d;
    }
    double check = 0;
    for (int32_t r = 0; r < reps; ++r) {
        vector_desc out;
        if (masked && with_mask) with_mask(&out, 2, &a, dim, 0, &m);
        else plain(&out, 2, &a, dim);
        /* MAXLOC gives INTEGER positions whatever the array's type. Both extents are N, so r % N
           is within the result for either DIM. */
        if (strcmp(op, "maxloc") == 0 || type[0] == 'i') check += ((int32_t *)out.address)[r % N];
        else if (type[0] == 'r') check += ((float *)out.address)[r % N];
        else check += ((double *)out.address)[r % N];
        DeAlloc(out.address, 0);
    }
    printf("%.6g\n", check);
    return 0;
}
