/* Reading back 10^6 records: "formatted" under (ES24.16,F12.3,I10), "list"
 * list-directed (REAL*8, INTEGER).  Run once with "write" to make the files,
 * then time "formatted" and "list" beside the same runs of gf_input_records. */
#include <stdio.h>
#include <string.h>

#include "bench_support.h"
#include "vexil/list_io.h"
#include "vexil/list_output.h"
#include "vexil/read_items.h"
#include "vexil/write_items.h"

/* Makes two files from the same values on units 10 and 11 in one run, and in a later run reads one
   of them back on unit 10. A reading run opens its file as OLD and expects kRecords records, so
   the "write" run has to come first. The printed sum takes in each item read, so it shows whether
   the values came back. */
static const char kFormat[] = "(ES24.16,F12.3,I10)";
enum { kRecords = 1000000 };

static void make_files(void) {
    bench_open(10, "formatted.dat", "REPLACE");
    bench_open(11, "list.dat", "REPLACE");
    for (int32_t i = 0; i < kRecords; ++i) {
        double x = i * 1.000001 + 0.5;
        f90_write(10, kFormat, sizeof kFormat - 1, NULL, 0, 0);
        write_d(x);
        /* F12.3 keeps three decimals, so the value read back is rounded: for i = 0, 0.5 / 7 =
           0.0714... returns as 0.071. */
        write_d(x / 7.0);
        write_i(i);
        f90_endwrite();
        f90_write(11, NULL, 0, NULL, 0, 0);
        lwrite_d(x);
        lwrite_i(i);
        f90_endwrite();
    }
    f90_close(10, NULL, 0, 0);
    f90_close(11, NULL, 0, 0);
}

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    const char *mode = argc > 1 ? argv[1] : "formatted";
    if (strcmp(mode, "write") == 0) {
        make_files();
        f90_finish(0);
    }
    /* Past the "write" case, an argument other than "formatted" selects list.dat. */
    const int formatted = strcmp(mode, "formatted") == 0;
    bench_open(10, formatted ? "formatted.dat" : "list.dat", "OLD");
    double sum = 0;
    for (int32_t i = 0; i < kRecords; ++i) {
        double a = 0, b = 0;
        int32_t n = 0;
        if (formatted) {
            f90_read(10, kFormat, sizeof kFormat - 1, NULL, 0, NULL, 0);
            read_d(&a);
            read_d(&b);
            read_i(&n);
        } else {
            f90_read(10, NULL, 0, NULL, 0, NULL, 0);
            /* The list records hold no second REAL*8, so b stays 0 in the sum. */
            lread_d(&a);
            lread_i(&n);
        }
        f90_endread();
        sum += a + b + n;
    }
    f90_close(10, NULL, 0, 0);
    printf("%.6e\n", sum);
    f90_finish(0);
}
