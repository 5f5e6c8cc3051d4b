/* RESHAPE of 10^7 INTEGERs to 5000 x 2000 with ORDER (2, 1), and SPREAD of
 * 5000 INTEGERs with NCOPIES 2000 along DIM 1 or 2.  Same work as
 * gf_construction.
 *   bench_construction reshape|spread1|spread2 REPS */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/array_construction.h"
#include "vexil/storage.h"

/* Builds a 5000 x 2000 result REPS times and adds up one element of each, so that the printed sum
   depends on the work. */
enum { ROWS = 5000, COLS = 2000 };

/* Describes n contiguous INTEGERs without copying them: base must outlive the descriptor, and the
   multiplier is the stride in bytes. */
static ptr_desc vector_of(int32_t *base, int32_t n) {
    ptr_desc d;
    memset(&d, 0, sizeof d);
    d.address = base;
    d.dim[0].extent = n;
    d.dim[0].multiplier = 4;
    return d;
}

int main(int argc, char **argv) {
    if (argc != 3) return 2;
    int32_t reps = atoi(argv[2]);
    int32_t n = ROWS * COLS;
    int32_t *source = malloc((size_t)n * 4);
    for (int32_t e = 0; e < n; ++e) source[e] = e % 1000;
    int32_t shape[2] = {ROWS, COLS}, order[2] = {2, 1};
    ptr_desc s = vector_of(source, n), sh = vector_of(shape, 2), o = vector_of(order, 2);
    ptr_desc row = vector_of(source, ROWS);
    double check = 0;
    for (int32_t r = 0; r < reps; ++r) {
        vector_desc out;
        if (strcmp(argv[1], "reshape") == 0) reshape(&out, 1, &s, &sh, 0, 0, &o, 4);
        else spread(&out, 1, &row, argv[1][6] == '1' ? 1 : 2, COLS, 4);
        check += ((int32_t *)out.address)[(r * 7919) % n];
        DeAlloc(out.address, 0);
        /* Changes the input between rounds; the index stays below ROWS so that row, which shares
           this storage, changes too. */
        source[r % ROWS] += 1;
    }
    printf("%.6g\n", check);
    return 0;
}
