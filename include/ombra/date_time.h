/* Fortran 77 run time: date and time.
 *
 * Fortran entries: every argument by reference; a CHARACTER function
 * receives its result's address and length first, returns the address and
 * fills the whole result (cut, or padded with blanks).  T is a 32-bit count
 * of seconds since 1 January 1970.  CONVDATE# and the TO... forms decode T
 * as it is; DATE#, EDATE#, FDATE# and IDATE give the local date, TIME#,
 * TOTIME# and ITIME the local time of day.  Every fourth year is a leap
 * year.
 */
#ifndef OMBRA_DATE_TIME_H
#define OMBRA_DATE_TIME_H

#include <sys/times.h>

#include "rt_api.h"

RT_BEGIN_DECLS

/* DOW 0 (Sunday) to 6, DAY, MONTH 1-12, four-digit YEAR. */
RT_API void CONVDATE_h(const int32_t *t, int16_t *dow, int16_t *day, int16_t *month, int16_t *year) RT_SYMBOL("CONVDATE#");
/* MM/DD/YY, DD/MM/YY, "Saturday, 1 January 2000", HH:MM:SS. */
RT_API char *TODATE_h(char *result, int32_t result_len, const int32_t *t) RT_SYMBOL("TODATE#");
RT_API char *TOEDATE_h(char *result, int32_t result_len, const int32_t *t) RT_SYMBOL("TOEDATE#");
RT_API char *TOFDATE_h(char *result, int32_t result_len, const int32_t *t) RT_SYMBOL("TOFDATE#");
RT_API char *TOTIME_h(char *result, int32_t result_len, const int32_t *t) RT_SYMBOL("TOTIME#");

/* The same texts of the current time; the second and third names are the same routine. */
RT_API char *DATE_h(char *result, int32_t result_len) RT_SYMBOL("DATE#");
RT_API char *DATE(char *result, int32_t result_len);
RT_API char *DATE_(char *result, int32_t result_len);
RT_API char *EDATE_h(char *result, int32_t result_len) RT_SYMBOL("EDATE#");
RT_API char *EDATE(char *result, int32_t result_len);
RT_API char *EDATE_(char *result, int32_t result_len);
RT_API char *FDATE_h(char *result, int32_t result_len) RT_SYMBOL("FDATE#");
RT_API char *FDATE(char *result, int32_t result_len);
RT_API char *FDATE_(char *result, int32_t result_len);
RT_API char *TIME_h(char *result, int32_t result_len) RT_SYMBOL("TIME#");
RT_API char *TIME(char *result, int32_t result_len);
RT_API char *TIME_(char *result, int32_t result_len);

/* Processor time in seconds, counted in milliseconds. */
RT_API void CLOCK_h(float *t) RT_SYMBOL("CLOCK#");
RT_API void RCLOCK(float *t);
RT_API void RCLOCK_(float *t);
RT_API void DCLOCK_h(double *t) RT_SYMBOL("DCLOCK#");
RT_API void DCLOCK(double *t);
RT_API void DCLOCK_(double *t);

/* IA = hour, minute, second; IDATE: day, month, year - 1900. */
RT_API void ITIME(int32_t ia[3]);
RT_API void IDATE(int32_t ia[3]);

/* Replaces the C library's times() for the whole process and behaves as it
 * does: user, system and children's processor times in clock ticks, and
 * the elapsed ticks as the result. */
RT_API clock_t times(struct tms *buffer);

RT_END_DECLS

#endif
