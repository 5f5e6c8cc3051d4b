/* Fortran 90 run time: the ** operator and division by a COMPLEX value.
 * Operands by value (COMPLEX as its two parts, real first); COMPLEX results
 * go to the area passed first, which is returned. */
#ifndef VEXIL_POWER_H
#define VEXIL_POWER_H

#include "rt_api.h"
#include "vexil/complex_types.h"

RT_BEGIN_DECLS

RT_API int32_t ipowi(int32_t base, int32_t n);
RT_API float fpowi(float base, int32_t n);
RT_API double dpowi(double base, int32_t n);
RT_API f90_complex *cpowi(f90_complex *result, float re, float im, int32_t n);
RT_API f90_dcomplex *dcpowi(f90_dcomplex *result, double re, double im, int32_t n);
RT_API float ipowr(int32_t base, float e);
RT_API double ipowd(int32_t base, double e);
RT_API float rpowr(float base, float e);
RT_API f90_complex *cpowc(f90_complex *result, float re, float im, float u, float v);
RT_API f90_dcomplex *dcpowdc(f90_dcomplex *result, double re, double im, double u, double v);

RT_API f90_complex *cdivc(f90_complex *result, float a_re, float a_im, float c, float d);
RT_API f90_complex *rdivc(f90_complex *result, float a, float c, float d);
RT_API f90_dcomplex *cdivdc(f90_dcomplex *result, float a_re, float a_im, double c, double d);
RT_API f90_dcomplex *dcdivc(f90_dcomplex *result, double a_re, double a_im, float c, float d);
RT_API f90_dcomplex *dcdivdc(f90_dcomplex *result, double a_re, double a_im, double c, double d);
RT_API f90_dcomplex *dpdivc(f90_dcomplex *result, double a, float c, float d);
RT_API f90_dcomplex *dpdivdc(f90_dcomplex *result, double a, double c, double d);

RT_END_DECLS

#endif
