/* Fortran 90 run time: the item routines of formatted WRITE.  Each edits one
 * value under the pending data edit descriptor and returns 0, or the code of
 * the condition that ended the statement. */
#ifndef VEXIL_WRITE_ITEMS_H
#define VEXIL_WRITE_ITEMS_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API int32_t write_i1(int8_t value);
RT_API int32_t write_i2(int16_t value);
RT_API int32_t write_i(int32_t value);
RT_API int32_t write_l1(int8_t value);
RT_API int32_t write_l2(int16_t value);
RT_API int32_t write_l(int32_t value);
RT_API int32_t write_r(float value);
RT_API int32_t write_d(double value);
/* COMPLEX: the real part, then the imaginary part, one descriptor each. */
RT_API int32_t write_c(float re, float im);
RT_API int32_t write_dc(double re, double im);
/* CHARACTER: address and length (a negative length counts as 0). */
RT_API int32_t write_ch(const char *text, int32_t length);

RT_END_DECLS

#endif
