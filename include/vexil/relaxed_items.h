/* Fortran 90 run time: the item routines of formatted transfers compiled for
 * old-style programs.  Each accepts what the write_ or read_ routine of its
 * type accepts, with the same results, and also A: the item's storage bytes
 * (least significant first for integers and logicals) are written or read
 * as characters, as with Hollerith data; A without a width is as wide as
 * the item.  Each returns 0, or the code of the condition that ended the
 * statement. */
#ifndef VEXIL_RELAXED_ITEMS_H
#define VEXIL_RELAXED_ITEMS_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API int32_t dusty_write_d(double value);
RT_API int32_t dusty_write_r(float value);
/* COMPLEX: each part under its own descriptor, as dusty_write_r or _d. */
RT_API int32_t dusty_write_c(float re, float im);
RT_API int32_t dusty_write_dc(double re, double im);
RT_API int32_t dusty_write_i(int32_t value);
RT_API int32_t dusty_write_i1(int8_t value);
RT_API int32_t dusty_write_i2(int16_t value);
RT_API int32_t dusty_write_l(int32_t value);
/* Edited under L as write_l of the sign-extended value. */
RT_API int32_t dusty_write_l1(int8_t value);
RT_API int32_t dusty_write_l2(int16_t value);

RT_API int32_t dusty_read_d(double *item);
RT_API int32_t dusty_read_r(float *item);
/* COMPLEX: the second part is not read when the first fails. */
RT_API int32_t dusty_read_c(float *item);
RT_API int32_t dusty_read_dc(double *item);
RT_API int32_t dusty_read_i(int32_t *item);
/* The low-order bits of the 32-bit value read are stored. */
RT_API int32_t dusty_read_i1(int8_t *item);
RT_API int32_t dusty_read_i2(int16_t *item);
RT_API int32_t dusty_read_l(int32_t *item);
RT_API int32_t dusty_read_l1(int8_t *item);

RT_END_DECLS

#endif
