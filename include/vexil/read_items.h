/* Fortran 90 run time: the item routines of formatted READ.  Each reads one
 * field under the pending data edit descriptor into the item at the given
 * address and returns 0, or the code of the condition that ended the
 * statement. */
#ifndef VEXIL_READ_ITEMS_H
#define VEXIL_READ_ITEMS_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API int32_t read_d(double *item);
RT_API int32_t read_r(float *item);
/* COMPLEX: the real part, then the imaginary part, one descriptor each. */
RT_API int32_t read_c(float *item);
RT_API int32_t read_dc(double *item);
RT_API int32_t read_i(int32_t *item);
RT_API int32_t read_i1(int8_t *item);
RT_API int32_t read_i2(int16_t *item);
RT_API int32_t read_l(int32_t *item);
RT_API int32_t read_l1(int8_t *item);
RT_API int32_t read_l2(int16_t *item);
RT_API int32_t read_ch(char *item, int32_t length);

RT_END_DECLS

#endif
