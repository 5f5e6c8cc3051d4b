/* 10^4 OPEN (STATUS='SCRATCH') / CLOSE cycles. */
#include <stdio.h>

#include "bench_support.h"

/* Connects and disconnects unit 10 without a file name, closing it before each reopening. */
int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    for (int i = 0; i < 10000; ++i) {
        bench_open(10, NULL, "SCRATCH");
        f90_close(10, NULL, 0, 0);
    }
    f90_finish(0);
}
