/* Fortran 90 run time: RANDOM_NUMBER, RANDOM_SEED, DATE_AND_TIME and
 * SYSTEM_CLOCK.  Array arguments are ptr_desc of default INTEGER; element i
 * lies at address + (i - 1) * dim[0].multiplier.  A wrong-sized argument is
 * fatal (crash). */
#ifndef VEXIL_RANDOM_CLOCK_H
#define VEXIL_RANDOM_CLOCK_H

#include "rt_api.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* The next number of the minimal-standard generator (multiplier 16807,
 * modulus 2147483647), a double in (0, 1) on the x87 stack.  Seeds itself
 * from the clock on first use.  A program storing it as REAL must store
 * 0.99999994 where it rounds to 1.0. */
RT_API double random90(void);
/* Seeds the generator from the clock. */
RT_API void init_random(void);
/* RANDOM_SEED(SIZE=n): the seed has one element. */
RT_API void random_seed_size(int32_t *size);
/* RANDOM_SEED(PUT=a): the seed becomes a(1). */
RT_API void put_random_seed(const ptr_desc *put);
/* RANDOM_SEED(GET=a): a(1) becomes the seed. */
RT_API void get_random_seed(const ptr_desc *get);

/* DATE_AND_TIME: each argument may be 0 (absent); DATE "ccyymmdd", TIME
 * "hhmmss.000", ZONE "+hhmm"; characters beyond 8, 10 and 5 are kept. */
RT_API void date_and_time(char *date, char *time, char *zone, const ptr_desc *values,
                          int32_t date_len, int32_t time_len, int32_t zone_len);
/* SYSTEM_CLOCK: milliseconds since local midnight, rate 1000, maximum
 * 86399999; absent arguments are 0 and untouched. */
RT_API void system_clock(int32_t *count, int32_t *count_rate, int32_t *count_max);

RT_END_DECLS

#endif
