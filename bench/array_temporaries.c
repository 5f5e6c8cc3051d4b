/* Array temporaries: mkatmp_i/freevec_i pairs, or the same sizes through
 * malloc/free.
 *
 *   bench_array_temporaries PAIRS vexil|malloc */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/temporaries.h"

/* Through pointers the compiler cannot see through, so that the raw pairs
 * are not folded away. */
static void *(*volatile raw_malloc)(size_t) = malloc;
static void (*volatile raw_free)(void *) = free;

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s PAIRS vexil|malloc\n", argv[0]);
        return 2;
    }
    long pairs = atol(argv[1]);
    int raw = strcmp(argv[2], "malloc") == 0;
    long long sum = 0;
    for (long k = 0; k < pairs; ++k) {
        int32_t n = (int32_t)(16 + (k & 63));
        if (raw) {
            int32_t *p = raw_malloc((size_t)n * 4);
            p[0] = (int32_t)k;
            sum += p[0];
            raw_free(p);
        } else {
            vector_desc v;
            mkatmp_i(&v, 1, n);
            ((int32_t *)v.address)[0] = (int32_t)k;
            sum += ((int32_t *)v.address)[0];
            freevec_i(v);
        }
    }
    printf("%lld\n", sum);
    return 0;
}
