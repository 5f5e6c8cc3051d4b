/* Console lines: "getcl" reads standard input with GETCL# to its end,
 * "cou" writes 10^6 lines with COU#, "print" 10^6 PRINT_I4# + NEWLINE#
 * pairs.  Timed beside the same modes of gf_console_lines, with standard
 * input and output a file or a pipe. */
#include <stdio.h>
#include <string.h>

#include "ombra/console.h"
#include "ombra/frame.h"
#include "ombra/process.h"

enum { kLines = 1000000 };

int main(int argc, char **argv) {
    OMBRAINIT__();
    const char *mode = argc > 1 ? argv[1] : "getcl";
    if (strcmp(mode, "getcl") == 0) {
        char line[80];
        int16_t n = 0;
        long total = 0, lines = 0;
        for (;;) {
            GETCL_h(line, &n, sizeof line);
            if (n < 0) break;
            total += n;
            ++lines;
        }
        fprintf(stderr, "%ld lines, %ld characters\n", lines, total);
    } else if (strcmp(mode, "cou") == 0) {
        static const char text[] = "A line of console output, forty chars..";
        for (int32_t i = 0; i < kLines; ++i) COU_h(text, sizeof text - 1);
    } else {
        for (int32_t i = 0; i < kLines; ++i) {
            PRINT_I4_h(&i);
            NEWLINE_h();
        }
    }
    return 0;
}
