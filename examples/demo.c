/* A Fortran 90 main program as the compiler would lower it:
 *
 *     PROGRAM DEMO
 *     CHARACTER(LEN=8) :: ANSWER = 'yes'
 *     IF (ANSWER == 'YES') PRINT ...      ! (no I/O yet: see below)
 *     STOP 'demo finished'
 *     END PROGRAM
 */
#include <stdio.h>

#include "vexil/frame.h"
#include "vexil/units.h"

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);

    /* Specifier values are matched the way OPEN and INQUIRE match them. */
    const char answer[8] = {'y', 'e', 's', ' ', ' ', ' ', ' ', ' '};
    printf("cidata_match('yes     ', 'YES') = %d\n", (int)cidata_match(answer, 8, "YES"));
    printf("cidata_match('yes     ', 'NO')  = %d\n", (int)cidata_match(answer, 8, "NO"));
    printf("IOSTAT after start-up = %d\n", (int)_iostat());
    fflush(stdout);

    stop("demo finished");
}
