/* Fortran 77 unformatted I/O, as compiled code drives it: 10^6 sequential
 * records of 16 bytes written then read, 10 records of 32 MB written then
 * read, and 10^6 direct WRITEs then READs of 64-byte records at random
 * record numbers (of 10^5).  The argument picks one part ("small", "large",
 * "direct"); none runs them all.  The unit is stored over a file handle. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "f77_bench_support.h"

static const uint16_t kUnit = 22 | (2 << 8), kRec = 17 | (2 << 8);
static const int32_t kFile = 10;

static void connect(const char *name, uint32_t bits, int32_t recl, int32_t records) {
    f77_connect(kFile, name, 1, bits, recl, records);
}

static void sequential(int32_t records, int32_t elements) {
    double *v = calloc((size_t)elements, sizeof *v);
    const int16_t eight = 8;
    double sum = 0;
    connect("f77_unformatted.dat", 7u << 16, 32767, 0);
    for (int32_t i = 0; i < records; ++i) {
        int16_t count = 2;
        v[0] = i;
        v[elements - 1] = i * 0.5;
        WSU1_hh(&count, &kUnit, &kFile);
        XSUX_h(v, &elements, &eight, 0);
        WSU2_h();
    }
    CLOSE_UNITS_h();
    {
        /* The file as written, connected again for reading. */
        int16_t handle = -1, error = 0;
        OPENRW_h("f77_unformatted.dat", &handle, &error, 19);
        IOF77_h_.unit_table[kFile] = OMBRA_UNIT_CONNECTED | (7u << 16) | (uint16_t)handle;
    }
    for (int32_t i = 0; i < records; ++i) {
        int16_t count = 2;
        RSU1_hh(&count, &kUnit, &kFile);
        XSUX_h(v, &elements, &eight, 0);
        sum += v[0] + v[elements - 1];
    }
    printf("%.6e\n", sum);
    CLOSE_UNITS_h();
    free(v);
}

static void direct(void) {
    double v[8] = {0};
    const int32_t eight_elements = 8;
    const int16_t eight = 8;
    double sum = 0;
    connect("f77_direct.dat", (8u << 16) | OMBRA_UNIT_DIRECT, 64, 0);
    uint32_t seed = 12345;
    for (int32_t i = 0; i < 1000000; ++i) {
        seed = seed * 1103515245u + 12345u;
        int32_t rec = (int32_t)((seed >> 8) % 100000u) + 1;
        int16_t count = 4;
        v[0] = rec;
        WDU1_hh(&count, &kUnit, &kFile, &kRec, &rec);
        XSUX_h(v, &eight_elements, &eight, 0);
        WDU2_h();
    }
    for (int32_t i = 0; i < 1000000; ++i) {
        seed = seed * 1103515245u + 12345u;
        int32_t rec = (int32_t)((seed >> 8) % 100000u) + 1;
        int16_t count = 4;
        if (rec > IOF77_h_.record_count[kFile]) continue;
        RDU1_hh(&count, &kUnit, &kFile, &kRec, &rec);
        XSUX_h(v, &eight_elements, &eight, 0);
        sum += v[0];
    }
    printf("%.6e\n", sum);
    CLOSE_UNITS_h();
}

int main(int argc, char **argv) {
    const char *part = argc > 1 ? argv[1] : "";
    INITIO_h();
    if (!*part || !strcmp(part, "small")) sequential(1000000, 2);
    if (!*part || !strcmp(part, "large")) sequential(10, 4 * 1024 * 1024);
    if (!*part || !strcmp(part, "direct")) direct();
    return 0;
}
