/* 10^6 records of (I8,1X,A) written to a file in the current directory, then
 * read back with the same format; with the argument "write" only written,
 * with "skip" read back by READs without items (record loading alone). */
#include <stdio.h>

#include "bench_support.h"

static const char kFormat[] = "(I8,1X,A)";
enum { kRecords = 1000000 };

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);
    if (!write_i || !write_ch) {
        fputs("write_i/write_ch not available: nothing timed\n", stderr);
        f90_finish(0);
    }
    bench_open(10, "records.dat", "REPLACE");
    for (int32_t i = 0; i < kRecords; ++i) {
        f90_write(10, kFormat, sizeof kFormat - 1, NULL, 0, 0);
        write_i(i);
        write_ch("record text", 11);
        f90_endwrite();
    }
    f90_close(10, NULL, 0, 0);
    const char *mode = argc > 1 ? argv[1] : "";
    if (strcmp(mode, "write") == 0) f90_finish(0);
    const int skip = strcmp(mode, "skip") == 0;
    if (!skip && (!read_i || !read_ch)) {
        fputs("read_i/read_ch not available: write only\n", stderr);
        f90_finish(0);
    }
    bench_open(10, "records.dat", "OLD");
    int64_t sum = 0;
    char text[11];
    for (int32_t i = 0; i < kRecords; ++i) {
        int32_t n = i;
        f90_read(10, kFormat, sizeof kFormat - 1, NULL, 0, NULL, 0);
        if (!skip) {
            read_i(&n);
            read_ch(text, 11);
        }
        f90_endread();
        sum += n;
    }
    f90_close(10, "DELETE", 6, 0);
    printf("%lld\n", (long long)sum);
    f90_finish(0);
}
