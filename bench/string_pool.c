/* C-string copies of a 64-character CHARACTER value: instring, then
 * destroystring.
 *
 *   bench_string_pool COPIES */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "vexil/string_pool.h"

/* Makes and releases one C copy per pass, summing its length and first character so the printed
   total depends on every copy. */
int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s COPIES\n", argv[0]);
        return 2;
    }
    long copies = atol(argv[1]);
    char value[64];
    memset(value, ' ', sizeof value);
    memcpy(value, "a file name of some length, blank padded", 40);
    long long sum = 0;
    for (long k = 0; k < copies; ++k) {
        value[0] = (char)('a' + (k & 15));
        char *text = instring(value, 64, 0);
        sum += (long)strlen(text) + text[0];
        /* Takes the CHARACTER value, not the returned pointer, so text is read before this call. */
        destroystring(value);
    }
    printf("%lld\n", sum);
    return 0;
}
