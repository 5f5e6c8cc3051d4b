/* 10^4 cycles of OPEN (STATUS='NEW') / WRITE (10,'(A)') / CLOSE on new files in
 * the current directory, then OPEN / CLOSE (STATUS='DELETE') of each. */
#include <stdio.h>

#include "bench_support.h"

static const char kFormat[] = "(A)";

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    char name[32];
    int with_write = write_ch != NULL;
    if (!with_write) fputs("write_ch not available: OPEN/CLOSE only\n", stderr);
    for (int i = 1; i <= 10000; ++i) {
        snprintf(name, sizeof name, "f_%05d.dat", i);
        bench_open(10, name, "NEW");
        if (with_write) {
            f90_write(10, kFormat, sizeof kFormat - 1, NULL, 0, 0);
            write_ch("one line of text", 16);
            f90_endwrite();
        }
        f90_close(10, NULL, 0, 0);
    }
    for (int i = 1; i <= 10000; ++i) {
        snprintf(name, sizeof name, "f_%05d.dat", i);
        bench_open(10, name, "OLD");
        f90_close(10, "DELETE", 6, 0);
    }
    f90_finish(0);
}
