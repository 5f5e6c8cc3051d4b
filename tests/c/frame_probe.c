/* A C program calling the frame's entry points by their exported names, as
 * compiled code does; argv[1] names what to do. */
#include <stdio.h>
#include <string.h>

#include "vexil/frame.h"

int main(int argc, char **argv) {
    const char *what = argc > 1 ? argv[1] : "";
    f90_init(argc, argv, 0);
    if (strcmp(what, "stop") == 0) stop(NULL);
    if (strcmp(what, "stop-text") == 0) stop("1");
    if (strcmp(what, "pause") == 0) {
        f90_pause(NULL);
        printf("continued\n");
        return 0;
    }
    if (strcmp(what, "crash") == 0) crash("Bad value %d in %s", 5, "X");
    if (strcmp(what, "ioerr") == 0) ioerr(148, 12);
    if (strcmp(what, "iostat") == 0) {
        SET_IOSTAT(7);
        printf("%d\n", (int)_iostat());
        f90_finish(3);
    }
    return 99;
}
