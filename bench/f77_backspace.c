/* Fortran 77 BACKSPACE, as compiled code drives it: 1000 records of 1000
 * characters written through OPEN and WRITE, then 10^4 READ/BACKSPACE
 * pairs, each pair reading the record just stepped back over, moving one
 * record on every tenth pair. */
#include <stdio.h>
#include <string.h>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/io.h"

static const uint16_t kUnit = 22 | (2 << 8), kFile = 7 | (9 << 8), kTextFormat = 31 | (9 << 8);
static const char kFormat[] = "(A)";
static const int32_t kOne = 1, kNumber = 10;

static void unit_statement(int32_t (*entry)(const int16_t *, ...)) {
    const int16_t count = 2;
    entry(&count, &kUnit, &kNumber);
}

int main(void) {
    static char record[1000];
    const char name[] = "f77_backspace.dat";
    int16_t count = 4;
    OPEN_hh(&count, &kUnit, &kNumber, &kFile, name, (int32_t)sizeof name - 1);
    for (int i = 0; i < 1000; ++i) {
        memset(record, 'a' + i % 26, sizeof record);
        WSF1_hh(&count, &kUnit, &kNumber, &kTextFormat, kFormat, (int32_t)sizeof kFormat - 1);
        CH_hWSF(record, &kOne, (int32_t)sizeof record);
        WSF2_h();
    }
    unit_statement(RWIN_hh);
    long sum = 0;
    for (int i = 0; i < 10000; ++i) {
        RSF1_hh(&count, &kUnit, &kNumber, &kTextFormat, kFormat, (int32_t)sizeof kFormat - 1);
        CH_hRSF(record, &kOne, (int32_t)sizeof record);
        WSF2_h();
        sum += record[0];
        if (i % 10 != 9) unit_statement(BACK_hh);
    }
    printf("%ld\n", sum);
    unit_statement(CLOS_hh);
    return 0;
}
