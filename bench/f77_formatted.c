/* Fortran 77 formatted I/O, as compiled code drives it: 10^6 records of
 * (1PE24.16,0PF12.3,I10) written to a file and read back, 10^5 records of
 * (10I8) written, and 10^6 internal WRITEs under (F20.6).  The argument
 * picks one part ("write", "read", "ints", "internal"); none runs them all.
 * The unit is stored over a file handle, as the statement entries see a
 * connected sequential formatted file. */
#include <stdio.h>
#include <string.h>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "f77_bench_support.h"

static const uint16_t kUnit = 22 | (2 << 8), kTextFormat = 31 | (9 << 8), kInternal = 27 | (9 << 8);
static const char kRecordFormat[] = "(1PE24.16,0PF12.3,I10)";
static const char kIntegers[] = "(10I8)";
static const char kInternalFormat[] = "(F20.6)";
static const int32_t kOne = 1, kTen = 10, kFile = 10;

/* A sequential formatted file on unit kFile. */
static void connect(const char *name, int create) {
    f77_connect(kFile, name, create, OMBRA_UNIT_FORMATTED | (7u << 16), 0, 0);
}

static void write_records(void) {
    connect("f77_records.dat", 1);
    for (int32_t i = 0; i < 1000000; ++i) {
        double x = i * 1.000001 + 0.5, y = i / 7.0;
        int32_t n = i;
        int16_t count = 4;
        WSF1_hh(&count, &kUnit, &kFile, &kTextFormat, kRecordFormat, (int32_t)sizeof kRecordFormat - 1);
        D8_hWSF(&x, &kOne);
        D8_hWSF(&y, &kOne);
        I4_hWSF(&n, &kOne);
        WSF2_h();
    }
    CLOSE_UNITS_h();
}

static void read_records(void) {
    connect("f77_records.dat", 0);
    double sum = 0;
    for (int32_t i = 0; i < 1000000; ++i) {
        double x, y;
        int32_t n;
        int16_t count = 4;
        RSF1_hh(&count, &kUnit, &kFile, &kTextFormat, kRecordFormat, (int32_t)sizeof kRecordFormat - 1);
        D8_hRSF(&x, &kOne);
        D8_hRSF(&y, &kOne);
        I4_hRSF(&n, &kOne);
        WSF2_h();
        sum += x + y + n;
    }
    printf("%.6e\n", sum);
    CLOSE_UNITS_h();
}

static void write_integers(void) {
    connect("f77_integers.dat", 1);
    int32_t v[10];
    for (int32_t i = 0; i < 100000; ++i) {
        for (int k = 0; k < 10; ++k) v[k] = i * 10 + k;
        int16_t count = 4;
        WSF1_hh(&count, &kUnit, &kFile, &kTextFormat, kIntegers, (int32_t)sizeof kIntegers - 1);
        I4_hWSF(v, &kTen);
        WSF2_h();
    }
    CLOSE_UNITS_h();
}

static void internal_writes(void) {
    char area[20];
    for (int32_t i = 0; i < 1000000; ++i) {
        double x = i * 0.001;
        int16_t count = 4;
        WSF1_hh(&count, &kInternal, area, &kTextFormat, kInternalFormat, (int32_t)sizeof area,
                (int32_t)sizeof kInternalFormat - 1);
        D8_hWSF(&x, &kOne);
        WSF2_h();
    }
    printf("%.20s\n", area);
}

int main(int argc, char **argv) {
    OMBRAINIT__();
    INITIO_h();
    const char *part = argc > 1 ? argv[1] : "";
    if (!*part || !strcmp(part, "write")) write_records();
    if (!*part || !strcmp(part, "read")) read_records();
    if (!*part || !strcmp(part, "ints")) write_integers();
    if (!*part || !strcmp(part, "internal")) internal_writes();
    return 0;
}
