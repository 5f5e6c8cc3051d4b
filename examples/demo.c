/* A Fortran 90 main program as the compiler would lower it:
 *
 *     PROGRAM DEMO
 *     CHARACTER(LEN=8) :: ANSWER = 'yes'
 *     OPEN (10, FILE='demo.txt', STATUS='REPLACE')
 *     WRITE (10, '(A,I5)') 'count', 42
 *     WRITE (10, '(A,F8.3)') 'pi', 3.14159
 *     WRITE (10, '(A)', ADVANCE='NO') 'one line, '
 *     WRITE (10, '(A)') 'two writes'
 *     CLOSE (10)
 *     ! (the file is shown here with the C library)
 *     OPEN (10, FILE='demo.txt')
 *     READ (10, '(A5,I5)') WORD, N
 *     READ (10, '(A2,F8.3)') WORD, X
 *     PRINT *, WORD, N, X
 *     WRITE (6, NML=RESULT)            ! NAMELIST /RESULT/ N, X
 *     CLOSE (10, STATUS='DELETE')
 *     OPEN (11, STATUS='SCRATCH')
 *     CLOSE (11)
 *     OPEN (12, FILE='missing.txt', STATUS='OLD', IOSTAT=IOS)
 *     STOP 'demo finished'
 *     END PROGRAM
 */
#include <stdio.h>
#include <string.h>

#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/list_output.h"
#include "vexil/namelist.h"
#include "vexil/read_items.h"
#include "vexil/sequential.h"
#include "vexil/units.h"
#include "vexil/write_items.h"

/* A CHARACTER argument as compiled code passes it: the address, then the length. */
#define CHARS(s) (s), (int32_t)strlen(s)

static int32_t open_unit(int32_t unit, const char *file, int32_t file_len, const char *status,
                         int32_t status_len, int32_t iostat) {
    return f90_open(unit, file, file_len, status, status_len, NULL, 0, NULL, 0, NULL, NULL, 0,
                    NULL, 0, NULL, 0, NULL, 0, NULL, 0, iostat);
}

static void write_format(int32_t unit, const char *format, const char *advance) {
    f90_write(unit, format, (int32_t)strlen(format), advance,
              advance ? (int32_t)strlen(advance) : 0, 0);
}

static void show_file(const char *path) {
    printf("%s:\n", path);
    FILE *f = fopen(path, "r");
    if (!f) return;
    char line[256];
    while (fgets(line, sizeof line, f)) printf("  | %s", line);
    fclose(f);
}

int main(int argc, char **argv) {
    f90_init(argc, argv, 0);

    /* Specifier values are matched the way OPEN and INQUIRE match them. */
    const char answer[8] = {'y', 'e', 's', ' ', ' ', ' ', ' ', ' '};
    printf("cidata_match('yes     ', 'YES') = %d\n", (int)cidata_match(answer, 8, "YES"));
    printf("cidata_match('yes     ', 'NO')  = %d\n", (int)cidata_match(answer, 8, "NO"));

    open_unit(10, CHARS("demo.txt"), CHARS("REPLACE"), 0);
    write_format(10, "(A,I5)", NULL);
    write_ch("count", 5);
    write_i(42);
    f90_endwrite();
    write_format(10, "(A,F8.3)", NULL);
    write_ch("pi", 2);
    write_d(3.14159);
    f90_endwrite();
    write_format(10, "(A)", "NO");
    write_ch("one line, ", 10);
    f90_endwrite();
    write_format(10, "(A)", NULL);
    write_ch("two writes", 10);
    f90_endwrite();
    f90_close(10, NULL, 0, 0);
    show_file("demo.txt");

    open_unit(10, CHARS("demo.txt"), NULL, 0, 0);
    char word[5];
    int32_t n = 0;
    float x = 0;
    f90_read(10, CHARS("(A5,I5)"), NULL, 0, NULL, 0);
    read_ch(word, 5);
    read_i(&n);
    f90_endread();
    f90_read(10, CHARS("(A2,F8.3)"), NULL, 0, NULL, 0);
    read_ch(word, 5);
    read_r(&x);
    f90_endread();
    fflush(stdout);
    f90_write(6, NULL, 0, NULL, 0, 0);  /* PRINT * */
    lwrite_ch(word, 5);
    lwrite_i(n);
    lwrite_r(x);
    f90_endwrite();
    namelist_object objects[2] = {{"N", &n, NULL, NML_INTEGER, 0, NULL},
                                  {"X", &x, NULL, NML_REAL, 0, NULL}};
    const namelist_object *list[2] = {&objects[0], &objects[1]};
    namelist_group result = {"RESULT", list, 2};
    f90_writen(6, &result, 0);
    fflush(stdout);
    f90_close(10, CHARS("DELETE"), 0);
    printf("demo.txt after CLOSE (STATUS='DELETE'): %s\n",
           fopen("demo.txt", "r") ? "still there" : "gone");

    printf("OPEN (STATUS='SCRATCH'), CLOSE: IOSTAT = %d",
           (int)open_unit(11, NULL, 0, CHARS("SCRATCH"), 1));
    printf(", %d\n", (int)f90_close(11, NULL, 0, 1));
    printf("OPEN of a missing OLD file: IOSTAT = %d\n",
           (int)open_unit(12, CHARS("missing.txt"), CHARS("OLD"), 1));
    fflush(stdout);

    stop("demo finished");
}
