/* Direct access: 10^6 WRITEs then 10^6 READs of random records of 64 bytes
 * in a file of 10^6 records.  Usage: bench_direct_io FILE */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/direct.h"
#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/unformatted.h"

/* Drives unit 11 through single-record writes and reads, using one array descriptor as the item
   list for both. */
enum { kRecords = 1000000, kWords = 16 };

/* Advances a linear congruential generator and drops its weak low 8 bits; the result lies in 1 to
   kRecords, as record numbers start at 1. */
static uint32_t next(uint32_t *state) {
  *state = *state * 1103515245u + 12345u;
  return (*state >> 8) % kRecords + 1;
}

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  int32_t a[kWords] = {0};
  ptr_desc d;
  memset(&d, 0, sizeof d);
  d.address = a;
  d.dim[0].extent = kWords;
  d.dim[0].multiplier = 4;
  f90_init1(argc, argv);
  const char *file = argv[1];
  const int32_t recl = 4 * kWords;
  if (f90_open(11, file, (int32_t)strlen(file), "REPLACE", 7, "DIRECT", 6, 0, 0, &recl, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0))
    return 1;
  uint32_t state = 1;
  for (int i = 0; i < kRecords; ++i) {
    const int32_t rec = (int32_t)next(&state);
    a[0] = rec;
    f90_dwriteu(11, rec, 0);
    writeua(1, &d, 4);
    f90_enddwriteu();
  }
  long long sum = 0;
  for (int i = 0; i < kRecords; ++i) {
    /* Writes can hit the same record twice and leave others unwritten; a read that returns nonzero
       is left out of the sum. */
    if (f90_dreadu(11, (int32_t)next(&state), -1) != 0) continue;
    readua(1, &d, 4);
    f90_enddreadu();
    sum += a[0];
  }
  f90_close(11, "DELETE", 6, 0);
  printf("%lld\n", sum);
  return 0;
}
