/* Fortran 77 run time: intrinsic functions called by reference.
 *
 * Every argument by reference.  INTEGER*1, *2 and *4 results in AL, AX and
 * EAX, REAL*4 and REAL*8 results on top of the x87 stack, rounded to their
 * type.  Entries whose operands or results do not fit the C convention
 * (NAME#X, XX..##, CMPY##, CDIV##, the COMPLEX functions) are assembly
 * entries: their register contracts are given where they are defined.
 */
#ifndef OMBRA_INTRINSICS_H
#define OMBRA_INTRINSICS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Elementary functions. */
RT_API float SQRT_h(const float *x) RT_SYMBOL("SQRT#");
RT_API double DSQRT_h(const double *x) RT_SYMBOL("DSQRT#");
RT_API float EXP_h(const float *x) RT_SYMBOL("EXP#");
RT_API double DEXP_h(const double *x) RT_SYMBOL("DEXP#");
RT_API float ALOG_h(const float *x) RT_SYMBOL("ALOG#");
RT_API double DLOG_h(const double *x) RT_SYMBOL("DLOG#");
RT_API float ALOG1_h(const float *x) RT_SYMBOL("ALOG1#");
RT_API float ALOG2_h(const float *x) RT_SYMBOL("ALOG2#");
RT_API double DLOG2_h(const double *x) RT_SYMBOL("DLOG2#");
RT_API float SIN_h(const float *x) RT_SYMBOL("SIN#");
RT_API double DSIN_h(const double *x) RT_SYMBOL("DSIN#");
RT_API float COS_h(const float *x) RT_SYMBOL("COS#");
RT_API double DCOS_h(const double *x) RT_SYMBOL("DCOS#");
RT_API float TAN_h(const float *x) RT_SYMBOL("TAN#");
RT_API double DTAN_h(const double *x) RT_SYMBOL("DTAN#");
RT_API float ASIN_h(const float *x) RT_SYMBOL("ASIN#");
RT_API double DASIN_h(const double *x) RT_SYMBOL("DASIN#");
RT_API float ACOS_h(const float *x) RT_SYMBOL("ACOS#");
RT_API double DACOS_h(const double *x) RT_SYMBOL("DACOS#");
RT_API float ATAN_h(const float *x) RT_SYMBOL("ATAN#");
RT_API double DATAN_h(const double *x) RT_SYMBOL("DATAN#");
RT_API float ATAN2_h(const float *y, const float *x) RT_SYMBOL("ATAN2#");
RT_API double DATN2_h(const double *y, const double *x) RT_SYMBOL("DATN2#");
RT_API float SINH_h(const float *x) RT_SYMBOL("SINH#");
RT_API double DSINH_h(const double *x) RT_SYMBOL("DSINH#");
RT_API float COSH_h(const float *x) RT_SYMBOL("COSH#");
RT_API double DCOSH_h(const double *x) RT_SYMBOL("DCOSH#");
RT_API float TANH_h(const float *x) RT_SYMBOL("TANH#");
RT_API double DTANH_h(const double *x) RT_SYMBOL("DTANH#");
/* Z: the real part, then the imaginary part. */
RT_API float CABS_h(const float *z) RT_SYMBOL("CABS#");
RT_API double CDABS_h(const double *z) RT_SYMBOL("CDABS#");

/* Integer functions.  N, A, B, S1 and S2 are INTEGER*1 for the H members,
 * INTEGER*2 for the I and J members; IDIM# is INTEGER*4 throughout. */
RT_API int8_t HABS_h(const int8_t *a) RT_SYMBOL("HABS#");
RT_API int16_t IABS_h(const int16_t *a) RT_SYMBOL("IABS#");
RT_API int32_t JABS_h(const int32_t *a) RT_SYMBOL("JABS#");
RT_API int8_t HSIGN_h(const int8_t *a, const int8_t *b) RT_SYMBOL("HSIGN#");
RT_API int16_t ISIGN_h(const int16_t *a, const int16_t *b) RT_SYMBOL("ISIGN#");
RT_API int32_t JSIGN_h(const int32_t *a, const int32_t *b) RT_SYMBOL("JSIGN#");
RT_API int8_t HDIM_h(const int8_t *a, const int8_t *b) RT_SYMBOL("HDIM#");
RT_API int32_t IDIM_h(const int32_t *a, const int32_t *b) RT_SYMBOL("IDIM#");
RT_API int32_t JDIM_h(const int32_t *a, const int32_t *b) RT_SYMBOL("JDIM#");
RT_API int8_t HRT_h(const int8_t *i, const int8_t *n) RT_SYMBOL("HRT#");
RT_API int16_t IRT_h(const int16_t *i, const int16_t *n) RT_SYMBOL("IRT#");
RT_API int32_t JRT_h(const int32_t *i, const int16_t *n) RT_SYMBOL("JRT#");
RT_API int8_t HLT_h(const int8_t *i, const int8_t *n) RT_SYMBOL("HLT#");
RT_API int16_t ILT_h(const int16_t *i, const int16_t *n) RT_SYMBOL("ILT#");
RT_API int32_t JLT_h(const int32_t *i, const int16_t *n) RT_SYMBOL("JLT#");
RT_API int8_t HBITS_h(const int8_t *i, const int8_t *a, const int8_t *b) RT_SYMBOL("HBITS#");
RT_API int16_t IBITS_h(const int16_t *i, const int16_t *a, const int16_t *b) RT_SYMBOL("IBITS#");
RT_API int32_t JBITS_h(const int32_t *i, const int16_t *a, const int16_t *b) RT_SYMBOL("JBITS#");
RT_API int8_t HSHFT_h(const int8_t *i, const int8_t *s1, const int8_t *s2) RT_SYMBOL("HSHFT#");
RT_API int16_t ISHFT_h(const int16_t *i, const int16_t *s1, const int16_t *s2) RT_SYMBOL("ISHFT#");
RT_API int32_t JSHFT_h(const int32_t *i, const int16_t *s1, const int16_t *s2) RT_SYMBOL("JSHFT#");

/* Real helpers. */
RT_API float ABS_h(const float *a) RT_SYMBOL("ABS#");
RT_API double DABS_h(const double *a) RT_SYMBOL("DABS#");
RT_API float SIGN_h(const float *a, const float *b) RT_SYMBOL("SIGN#");
RT_API double DSIGN_h(const double *a, const double *b) RT_SYMBOL("DSIGN#");
RT_API float DIM_h(const float *a, const float *b) RT_SYMBOL("DIM#");
RT_API double DDIM_h(const double *a, const double *b) RT_SYMBOL("DDIM#");
RT_API float AINT_h(const float *a) RT_SYMBOL("AINT#");
RT_API double DINT_h(const double *a) RT_SYMBOL("DINT#");
RT_API float ANINT_h(const float *a) RT_SYMBOL("ANINT#");
RT_API double DNINT_h(const double *a) RT_SYMBOL("DNINT#");
RT_API int16_t ININT_h(const float *a) RT_SYMBOL("ININT#");
RT_API int16_t IDNIN_h(const double *a) RT_SYMBOL("IDNIN#");
RT_API int32_t JNINT_h(const float *a) RT_SYMBOL("JNINT#");
RT_API int32_t JDNIN_h(const double *a) RT_SYMBOL("JDNIN#");
RT_API float AMOD_h(const float *a, const float *b) RT_SYMBOL("AMOD#");
RT_API double DMOD_h(const double *a, const double *b) RT_SYMBOL("DMOD#");
RT_API double DPROD_h(const float *a, const float *b) RT_SYMBOL("DPROD#");

/* Random numbers: a REAL*8 in [0, 1); RANDOM and RANDOM_ are aliases. */
RT_API double RANDOM_h(void) RT_SYMBOL("RANDOM#");
RT_API double RANDOM(void);
RT_API double RANDOM_(void);
RT_API void SET_SEED_h(const double *x) RT_SYMBOL("SET_SEED#");
RT_API void DATE_TIME_SEED_h(void) RT_SYMBOL("DATE_TIME_SEED#");

/* DO-loop checks: 0 of the loop's type, or an error report. */
RT_API int8_t DOCKH_h(const int8_t *start, const int8_t *end, const int8_t *inc) RT_SYMBOL("DOCKH#");
RT_API int16_t DOCKI_h(const int16_t *start, const int16_t *end, const int16_t *inc) RT_SYMBOL("DOCKI#");
RT_API int32_t DOCKJ_h(const int32_t *start, const int32_t *end, const int32_t *inc) RT_SYMBOL("DOCKJ#");
RT_API float DOCKR_h(const float *start, const float *end, const float *inc) RT_SYMBOL("DOCKR#");
RT_API double DOCKD_h(const double *start, const double *end, const double *inc) RT_SYMBOL("DOCKD#");

RT_END_DECLS

#endif
