/* ALLOCATE and DEALLOCATE of many live POINTER arrays.
 *
 *   bench_pointer_blocks BLOCKS ROUNDS oldest|newest
 *
 * Each round allocates BLOCKS POINTER arrays of 4 default INTEGERs, touches
 * them, then deallocates them all, oldest first or newest first. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/allocate.h"

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s BLOCKS ROUNDS oldest|newest\n", argv[0]);
        return 2;
    }
    long blocks = atol(argv[1]), rounds = atol(argv[2]);
    int oldest_first = strcmp(argv[3], "oldest") == 0;
    ptr_desc *arrays = calloc((size_t)blocks, sizeof *arrays);
    long long sum = 0;
    for (long r = 0; r < rounds; ++r) {
        for (long k = 0; k < blocks; ++k) {
            Allocate_a(&arrays[k], 4, 1, 1, 4, (int32_t *)0);
            ((int32_t *)arrays[k].address)[0] = (int32_t)k;
        }
        for (long j = 0; j < blocks; ++j) {
            long k = oldest_first ? j : blocks - 1 - j;
            sum += ((int32_t *)arrays[k].address)[0];
            Deallocate_a(1, 4, &arrays[k], (int32_t *)0);
        }
    }
    printf("%lld\n", sum);
    free(arrays);
    return 0;
}
