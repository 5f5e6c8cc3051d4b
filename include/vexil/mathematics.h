/* Fortran 90 run time: elemental mathematical functions.
 *
 * Arguments by address.  REAL and DOUBLE PRECISION results are left on the
 * x87 stack: the functions evaluated by the processor's instructions (SQRT,
 * SIN, COS, TAN, ATAN) at working precision, declared long double; those
 * evaluated by the C library in double, declared double.  The caller rounds
 * the value when it stores it.
 *
 * COMPLEX values are two REALs (double COMPLEX two doubles), real part
 * first.  A COMPLEX result goes to the area whose address is passed first,
 * and that address is returned.  The _c and _dc forms read the argument
 * before writing the result, so the two may be the same area; the _c77
 * forms store the real part before they read the argument again for the
 * imaginary part, so their result must not overlap the argument. */
#ifndef VEXIL_MATHEMATICS_H
#define VEXIL_MATHEMATICS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* SQRT: an argument below zero or unordered is handed to the host's
 * recovery service, whose quiet NaN is the result; SQRT(-0.0) is -0.0. */
RT_API long double sqrt_r(const float *x);
RT_API long double sqrt_d(const double *x);
RT_API double exp_r(const float *x);
RT_API double exp_d(const double *x);
RT_API double log_r(const float *x);
RT_API double log_d(const double *x);
RT_API double log10_r(const float *x);
RT_API double log10_d(const double *x);
/* SIN, COS, TAN: every finite argument is reduced exactly; infinity and NaN
 * give a NaN. */
RT_API long double sin_r(const float *x);
RT_API long double sin_d(const double *x);
RT_API long double cos_r(const float *x);
RT_API long double cos_d(const double *x);
RT_API long double tan_r(const float *x);
RT_API long double tan_d(const double *x);
RT_API double asin_r(const float *x);
RT_API double asin_d(const double *x);
RT_API double acos_r(const float *x);
RT_API double acos_d(const double *x);
RT_API long double atan_r(const float *x);
RT_API long double atan_d(const double *x);
/* ATAN2(Y, X). */
RT_API double atan2_r(const float *y, const float *x);
RT_API double atan2_d(const double *y, const double *x);
RT_API double sinh_r(const float *x);
RT_API double sinh_d(const double *x);
RT_API double cosh_r(const float *x);
RT_API double cosh_d(const double *x);
RT_API double tanh_r(const float *x);
RT_API double tanh_d(const double *x);

/* Complex forms: (result area, argument). */
RT_API float *exp_c(float result[2], const float z[2]);
RT_API float *exp_c77(float result[2], const float z[2]);
RT_API double *exp_dc(double result[2], const double z[2]);
RT_API float *log_c(float result[2], const float z[2]);
RT_API float *log_c77(float result[2], const float z[2]);
RT_API double *log_dc(double result[2], const double z[2]);
RT_API float *sin_c(float result[2], const float z[2]);
RT_API float *sin_c77(float result[2], const float z[2]);
RT_API double *sin_dc(double result[2], const double z[2]);
RT_API float *cos_c(float result[2], const float z[2]);
RT_API float *cos_c77(float result[2], const float z[2]);
RT_API double *cos_dc(double result[2], const double z[2]);
RT_API float *sqrt_c(float result[2], const float z[2]);
RT_API float *sqrt_c77(float result[2], const float z[2]);
RT_API double *sqrt_dc(double result[2], const double z[2]);

RT_END_DECLS

#endif
