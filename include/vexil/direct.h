/* Fortran 90 run time: READ and WRITE with REC= on direct-access units.
 * Record k of a file occupies bytes (k - 1) * RECL to k * RECL - 1. */
#ifndef VEXIL_DIRECT_H
#define VEXIL_DIRECT_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Formatted.  ERROR_FLAG nonzero: ERR= or IOSTAT=.  FLAGS of a READ: -1
 * every condition is returned, else bit 1 END=, bit 2 EOR=. */
RT_API int32_t f90_dwrite(int32_t unit, const char *format, int32_t format_len, int32_t record,
                          int32_t error_flag);
RT_API int32_t f90_enddwrite(void);
RT_API int32_t f90_dread(int32_t unit, const char *format, int32_t format_len, int32_t record,
                         int32_t *size, int32_t flags);
RT_API int32_t f90_enddread(void);

/* Unformatted; the items go through writeu/readu and their array forms.
 * FLAGS of a READ: -1 every condition is returned, other nonzero END=. */
RT_API int32_t f90_dwriteu(int32_t unit, int32_t record, int32_t error_flag);
RT_API int32_t f90_enddwriteu(void);
RT_API int32_t f90_dreadu(int32_t unit, int32_t record, int32_t flags);
RT_API int32_t f90_enddreadu(void);

/* The record sinks of formatted direct access. */
RT_API int32_t f90_dputc(char c);
RT_API int32_t f90_dputs(const char *text, int32_t count);
RT_API int32_t f90_dendrec(void);
RT_API int32_t f90_dgetc(char *c);
RT_API int32_t f90_dgets(char *text, int32_t count);
RT_API int32_t f90_rdendrec(void);

RT_END_DECLS

#endif
