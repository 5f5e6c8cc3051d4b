/* CSHIFT and EOSHIFT by 3 along DIM 1 or 2 of a 2000 x 2000 REAL or
 * COMPLEX*16 array.  Same work as gf_shifts.
 *   bench_shifts OP TYPE DIM REPS    OP cshift|eoshift  TYPE r|z */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/shifts.h"

enum { N = 2000 };

int main(int argc, char **argv) {
    if (argc != 5) return 2;
    int eoshift = strcmp(argv[1], "eoshift") == 0;
    int32_t size = argv[2][0] == 'z' ? 16 : 4;
    int32_t dim = atoi(argv[3]), reps = atoi(argv[4]);
    size_t count = (size_t)N * N;
    float *a = malloc(count * size), *out = malloc(count * size);
    size_t words = count * size / 4;
    for (size_t e = 0; e < words; ++e) a[e] = (float)(e % 1000);
    ptr_desc d;
    memset(&d, 0, sizeof d);
    d.address = a;
    d.dim[0].extent = N;
    d.dim[0].multiplier = size;
    d.dim[1].extent = N;
    d.dim[1].multiplier = size * N;
    char boundary[16] = {0};
    double check = 0;
    for (int32_t r = 0; r < reps; ++r) {
        if (eoshift) eoshift_as(2, &d, 3, dim, boundary, out, size);
        else cshift_a(2, &d, 3, dim, out, size);
        check += out[(size_t)(r % N) * (size / 4)];
        a[r % N] += 1;
    }
    printf("%.6g\n", check);
    return 0;
}
