/* Unformatted sequential WRITE then READ: "large" moves 10 records of 32 MB,
 * "small" 10^6 records of 16 bytes.  Usage: bench_unformatted_io large|small FILE */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/positioning.h"
#include "vexil/unformatted.h"

/* Writes numbered records to unit 10, rewinds, reads them back into the same array and deletes the
   file. One descriptor, built over that array, serves both directions, so the array must stay
   allocated throughout. */
static ptr_desc vector_of(int32_t *a, int32_t n) {
  ptr_desc d;
  memset(&d, 0, sizeof d);
  d.address = a;
  d.dim[0].extent = n;
  d.dim[0].multiplier = 4;
  return d;
}

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  const int large = strcmp(argv[1], "large") == 0;
  const int32_t n = large ? 8 * 1024 * 1024 : 4;
  const int32_t records = large ? 10 : 1000000;
  int32_t *a = malloc(sizeof(int32_t) * (size_t)n);
  for (int32_t i = 0; i < n; ++i) a[i] = i;
  ptr_desc d = vector_of(a, n);
  f90_init1(argc, argv);
  const char *file = argv[2];
  if (f90_open(10, file, (int32_t)strlen(file), "REPLACE", 7, 0, 0, "UNFORMATTED", 11, 0, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0))
    return 1;
  for (int32_t r = 0; r < records; ++r) {
    a[0] = r;
    f90_writeu(10, 0);
    writeua(1, &d, 4);
    f90_endwriteu();
  }
  /* After the last write the unit stands past the final record; reading has to start from the
     first. */
  f90_rewind(10, 0);
  long long sum = 0;
  for (int32_t r = 0; r < records; ++r) {
    f90_readu(10, 0);
    readua(1, &d, 4);
    f90_endreadu();
    /* Adds the number stamped into a[0] before the write: ten large records give 0 + 1 + ... + 9 =
       45. */
    sum += a[0];
  }
  f90_close(10, "DELETE", 6, 0);
  printf("%lld\n", sum);
  return 0;
}
