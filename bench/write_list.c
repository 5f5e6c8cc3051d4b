/* 10^6 list-directed records of (REAL*8, INTEGER) written to a file in the
 * current directory. */
#include <stdio.h>

#include "bench_support.h"
#include "vexil/list_output.h"

enum { kRecords = 1000000 };

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    bench_open(10, "write_list.dat", "REPLACE");
    for (int32_t i = 0; i < kRecords; ++i) {
        double x = i * 1.2345678901234567 + 0.1;
        f90_write(10, NULL, 0, NULL, 0, 0);
        lwrite_d(x);
        lwrite_i(i);
        f90_endwrite();
    }
    f90_close(10, "DELETE", 6, 0);
    f90_finish(0);
}
