/* 10^6 INTEGERs written under (10I8), ten to a record, to a file in the
 * current directory. */
#include <stdio.h>

#include "bench_support.h"
#include "vexil/write_items.h"

static const char kFormat[] = "(10I8)";
enum { kValues = 1000000 };

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    bench_open(10, "write_integers.dat", "REPLACE");
    for (int32_t i = 0; i < kValues; i += 10) {
        f90_write(10, kFormat, sizeof kFormat - 1, NULL, 0, 0);
        for (int32_t j = i; j < i + 10; ++j) write_i(j * 7 - 3000000);
        f90_endwrite();
    }
    f90_close(10, "DELETE", 6, 0);
    f90_finish(0);
}
