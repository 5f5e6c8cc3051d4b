/* Shared by the benchmarks: OPEN and CLOSE with named specifiers, and the
 * item routines of the editing layer, which a build may not have yet (they
 * are then null and the benchmark says what it skipped). */
#ifndef BENCH_SUPPORT_H
#define BENCH_SUPPORT_H

#include <stdint.h>
#include <string.h>

#include "vexil/files.h"
#include "vexil/frame.h"
#include "vexil/sequential.h"

int32_t write_i(int32_t value) __attribute__((weak));
int32_t write_ch(const char *text, int32_t length) __attribute__((weak));
int32_t read_i(int32_t *value) __attribute__((weak));
int32_t read_ch(char *text, int32_t length) __attribute__((weak));

/* A CHARACTER argument as compiled code passes it: the address, then the length
   (0 for an absent one). */
#define CHARS(s) (s), (s) ? (int32_t)strlen(s) : 0

static inline int32_t bench_open(int32_t unit, const char *file, const char *status) {
    return f90_open(unit, CHARS(file), CHARS(status), NULL, 0, NULL, 0, NULL, NULL, 0, NULL, 0,
                    NULL, 0, NULL, 0, NULL, 0, 0);
}

#endif
