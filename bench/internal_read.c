/* 10^6 internal READs of one 20-character field under (F20.0). */
#include <stdio.h>

#include "bench_support.h"
#include "vexil/internal_io.h"
#include "vexil/read_items.h"

/* Reads the same character variable in each pass and sums the values. The text fills field
   exactly, leaving no terminating null, so its length is passed. */
int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    const char field[20] = "     12345.678901234";
    double sum = 0;
    for (int32_t i = 0; i < 1000000; ++i) {
        double x = 0;
        f90_ireads(field, 20, "(F20.0)", 7, NULL, 0);
        read_d(&x);
        f90_endiread();
        sum += x;
    }
    printf("%.6e\n", sum);
    f90_finish(0);
}
