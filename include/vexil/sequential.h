/* Fortran 90 run time: formatted and list-directed READ and WRITE on external
 * sequential units, and their record sinks. */
#ifndef VEXIL_SEQUENTIAL_H
#define VEXIL_SEQUENTIAL_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* WRITE: FORMAT null for list-directed output; ADVANCE null when absent;
 * ERR_FLAG nonzero when the statement has ERR= or IOSTAT=.  0 or the handled
 * code. */
RT_API int32_t f90_write(int32_t unit, const char *format, int32_t format_len,
                         const char *advance, int32_t advance_len, int32_t err_flag);
RT_API int32_t f90_endwrite(void);
/* READ: SIZE is the address of the SIZE= variable (null when absent); FLAGS
 * -1 returns every condition, otherwise bit 1 is END= and bit 2 EOR=. */
RT_API int32_t f90_read(int32_t unit, const char *format, int32_t format_len,
                        const char *advance, int32_t advance_len, int32_t *size,
                        int32_t flags);
RT_API int32_t f90_endread(void);

/* The record sinks of these statements. */
RT_API int32_t f90_putc(char c);
RT_API int32_t f90_puts(const char *text, int32_t count);
RT_API int32_t f90_getc(char *c);
RT_API int32_t f90_gets(char *text, int32_t count);

RT_END_DECLS

#endif
