/* Fortran 77 list-directed input and NAMELIST, as compiled code drives
 * them: 10^6 records of a REAL*8 and an INTEGER written under (F16.6,I10),
 * then read list-directed ("listread"; "listwrite" makes the file), and a
 * NAMELIST WRITE then READ of a REAL*8 array of 10^5 ("namelist").  None
 * runs them all.  The unit is stored over a file handle, as the statement
 * entries see a connected sequential formatted file. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "f77_bench_support.h"

static const uint16_t kUnit = 22 | (2 << 8), kTextFormat = 31 | (9 << 8), kNamelist = 41;
static const char kRecordFormat[] = "(F16.6,I10)";
static const int32_t kOne = 1, kFile = 10;
enum { kElements = 100000 };

/* A sequential formatted file on unit kFile. */
static void connect(const char *name, int create) {
    f77_connect(kFile, name, create, OMBRA_UNIT_FORMATTED | (7u << 16), 0, 0);
}

static void list_write(void) {
    connect("f77_list.dat", 1);
    for (int32_t i = 0; i < 1000000; ++i) {
        double x = i * 0.25 + 0.5;
        int16_t count = 4;
        WSF1_hh(&count, &kUnit, &kFile, &kTextFormat, kRecordFormat, (int32_t)sizeof kRecordFormat - 1);
        D8_hWSF(&x, &kOne);
        I4_hWSF(&i, &kOne);
        WSF2_h();
    }
    CLOSE_UNITS_h();
}

static void list_read(void) {
    connect("f77_list.dat", 0);
    double sum = 0;
    for (int32_t i = 0; i < 1000000; ++i) {
        double x;
        int32_t n;
        int16_t count = 2;
        RSF1_hh(&count, &kUnit, &kFile);
        D8_hRSF(&x, &kOne);
        I4_hRSF(&n, &kOne);
        WSF2_h();
        sum += x + n;
    }
    printf("%.6e\n", sum);
    CLOSE_UNITS_h();
}

/* The group G holding the REAL*8 array A(100000), as the compiler lays it out. */
static void build_group(uint8_t *g, const double *a) {
    const int32_t n = 1, len = 0, low = 1, high = kElements;
    const uint32_t address = (uint32_t)(uintptr_t)a;
    memcpy(g, &n, 4);
    g[4] = 2;
    g[5] = 'G';
    uint8_t *e = g + 6;
    e[0] = 2 + 1 + 1 + 4 + 4 + 1 + 8;
    e[1] = 2;
    e[2] = 'A';
    e[3] = 4;
    memcpy(e + 4, &address, 4);
    memcpy(e + 8, &len, 4);
    e[12] = 1;
    memcpy(e + 13, &low, 4);
    memcpy(e + 17, &high, 4);
}

static void namelist(void) {
    double *a = malloc(sizeof(double) * kElements);
    uint8_t group[32];
    for (int32_t i = 0; i < kElements; ++i) a[i] = i * 1.5 + 0.125;
    build_group(group, a);
    connect("f77_namelist.dat", 1);
    int16_t count = 4;
    WNML_hh(&count, &kUnit, &kFile, &kNamelist, group);
    CLOSE_UNITS_h();
    memset(a, 0, sizeof(double) * kElements);
    connect("f77_namelist.dat", 0);
    RNML_hh(&count, &kUnit, &kFile, &kNamelist, group);
    CLOSE_UNITS_h();
    double sum = 0;
    for (int32_t i = 0; i < kElements; ++i) sum += a[i];
    printf("%.6e\n", sum);
    free(a);
}

int main(int argc, char **argv) {
    OMBRAINIT__();
    INITIO_h();
    const char *part = argc > 1 ? argv[1] : "";
    if (!*part || !strcmp(part, "listwrite")) list_write();
    if (!*part || !strcmp(part, "listread")) list_read();
    if (!*part || !strcmp(part, "namelist")) namelist();
    return 0;
}
