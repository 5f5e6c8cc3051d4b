/* The scalar intrinsics as compiled code calls them, 10^7 times each:
 *   bench_intrinsics nint | modulo | fpowi | cdiv | index | scan | verify
 * index, scan and verify search 1 MB strings (200 searches).  gf_intrinsics
 * runs the same loops under the GNU Fortran run time. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/character.h"
#include "vexil/numeric.h"
#include "vexil/power.h"

/* Each run function makes its calls in a loop and returns a sum of their results, which main
   prints, so the calls have a use. The arithmetic cases pass over values, which main must fill
   first, N * ROUNDS = 10^7 times in all; the searches build their own string. */
enum { N = 1000, ROUNDS = 10000, MB = 1 << 20, SEARCHES = 200 };

static float values[N];

static double run_nint(void) {
    long sum = 0;
    for (int r = 0; r < ROUNDS; ++r)
        for (int i = 0; i < N; ++i) sum += nint_r_i(&values[i]);
    return (double)sum;
}

static double run_modulo(void) {
    double sum = 0;
    float p = 3.25f;
    for (int r = 0; r < ROUNDS; ++r)
        for (int i = 0; i < N; ++i) sum += modulo_r(&values[i], &p);
    return sum;
}

static double run_fpowi(void) {
    double sum = 0;
    /* The exponents run from -5 (i & 15 = 0) to 10 (i & 15 = 15), so negative powers are covered
       too. */
    for (int r = 0; r < ROUNDS; ++r)
        for (int i = 0; i < N; ++i) sum += fpowi(values[i], (i & 15) - 5);
    return sum;
}

static double run_cdiv(void) {
    double sum = 0;
    f90_complex q;
    for (int r = 0; r < ROUNDS; ++r)
        for (int i = 0; i < N; ++i) {
            cdivc(&q, values[i], 1.5f, values[N - 1 - i], 2.0f);
            sum += q.re + q.im;
        }
    return sum;
}

static double run_search(const char *which) {
    char *s = malloc(MB);
    memset(s, 'a', MB);
    s[MB - 1] = 'b';
    long sum = 0;
    for (int k = 0; k < SEARCHES; ++k) {
        /* Stores the 'a' already there and stays clear of the 'b' at MB - 1, so the match remains
           at the far end: as Fortran positions, 1048575 for index and 1048576 for scan and verify. */
        s[MB - 2 - k] = 'a';
        if (which[0] == 'i') sum += charindex(s, "ab", MB, 2);
        else if (which[0] == 's') sum += scan(s, "bcd", MB, 3);
        else sum += verify(s, "a", MB, 1);
    }
    free(s);
    return (double)sum;
}

int main(int argc, char **argv) {
    const char *which = argc > 1 ? argv[1] : "nint";
    /* The values run from -184.5 at i = 0 to about 185.13 at i = 999. */
    for (int i = 0; i < N; ++i) values[i] = (float)(i - N / 2) * 0.37f + 0.5f;
    double result;
    if (!strcmp(which, "nint")) result = run_nint();
    else if (!strcmp(which, "modulo")) result = run_modulo();
    else if (!strcmp(which, "fpowi")) result = run_fpowi();
    else if (!strcmp(which, "cdiv")) result = run_cdiv();
    else result = run_search(which);
    printf("%s %.6g\n", which, result);
    return 0;
}
