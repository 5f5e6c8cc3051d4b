/* Fortran 90 run time: list-directed input items.  Each routine takes the
 * item's address (and length for CHARACTER) and returns 0 or the code of a
 * handled condition; a null value leaves the item unchanged. */
#ifndef VEXIL_LIST_IO_H
#define VEXIL_LIST_IO_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API int32_t init_linput(void);
RT_API int32_t lread_i(int32_t *item);
RT_API int32_t lread_i1(int8_t *item);
RT_API int32_t lread_i2(int16_t *item);
RT_API int32_t lread_r(float *item);
RT_API int32_t lread_d(double *item);
RT_API int32_t lread_c(float *item);
RT_API int32_t lread_dc(double *item);
RT_API int32_t lread_l(int32_t *item);
RT_API int32_t lread_l1(int8_t *item);
RT_API int32_t lread_l2(int16_t *item);
RT_API int32_t lread_ch(char *item, int32_t length);

/* Namelist input hands its current character to the list-directed reader
 * and takes it back. */
RT_API void insync_namelist(char c);
RT_API char outsync_namelist(void);

RT_END_DECLS

#endif
