/* 10^6 records of (ES24.16,F12.3,I10) written to a file in the current
 * directory. */
#include <stdio.h>

#include "bench_support.h"
#include "vexil/write_items.h"

static const char kFormat[] = "(ES24.16,F12.3,I10)";
enum { kRecords = 1000000 };

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    /* Given a file name, the records are kept there (to compare them). */
    const char *keep = argc > 1 ? argv[1] : NULL;
    bench_open(10, keep ? keep : "write_formatted.dat", "REPLACE");
    for (int32_t i = 0; i < kRecords; ++i) {
        double x = i * 1.2345678901234567 + 0.1;
        f90_write(10, kFormat, sizeof kFormat - 1, NULL, 0, 0);
        write_d(x * 1.0e-3);
        write_d(x);
        write_i(i);
        f90_endwrite();
    }
    f90_close(10, keep ? "KEEP" : "DELETE", keep ? 4 : 6, 0);
    f90_finish(0);
}
