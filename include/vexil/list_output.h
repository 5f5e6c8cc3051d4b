/* Fortran 90 run time: list-directed output.  Each item routine writes one
 * value in its fixed layout and returns 0, or the code of the condition
 * that ended the statement. */
#ifndef VEXIL_LIST_OUTPUT_H
#define VEXIL_LIST_OUTPUT_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Starts a list-directed output statement; 0. */
RT_API int32_t init_loutput(void);
RT_API int32_t lwrite_i1(int8_t value);
RT_API int32_t lwrite_i2(int16_t value);
RT_API int32_t lwrite_i(int32_t value);
RT_API int32_t lwrite_l1(int8_t value);
RT_API int32_t lwrite_l2(int16_t value);
RT_API int32_t lwrite_l(int32_t value);
RT_API int32_t lwrite_r(float value);
RT_API int32_t lwrite_d(double value);
RT_API int32_t lwrite_c(float re, float im);
RT_API int32_t lwrite_dc(double re, double im);
/* CHARACTER: address and length; a length of 0 or less writes nothing. */
RT_API int32_t lwrite_ch(const char *text, int32_t length);

RT_END_DECLS

#endif
