/* Fortran 90 run time: numeric inquiry and manipulation intrinsics.
 * REAL and DOUBLE PRECISION results return on the x87 stack; INTEGER results
 * are 32-bit values (narrow kinds in the low bits); COMPLEX and array results
 * go to the caller's area passed first.  Array arguments are (rank, ptr_desc
 * address) pairs and array results are temporaries released with freevec_. */
#ifndef VEXIL_NUMERIC_H
#define VEXIL_NUMERIC_H

#include "rt_api.h"
#include "vexil/complex_types.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* ABS, AIMAG, CONJG (by address). */
RT_API int32_t abs_i1(const int8_t *x);
RT_API int32_t abs_i2(const int16_t *x);
RT_API int32_t abs_i(const int32_t *x);
RT_API float abs_r(const float *x);
RT_API double abs_d(const double *x);
RT_API float abs_c(const f90_complex *z);
RT_API double abs_dc(const f90_dcomplex *z);
RT_API float aimag_r(const f90_complex *z);
RT_API f90_complex *conjg_r(f90_complex *result, const f90_complex *z);

/* Whole numbers (by address); FLOOR and NINT out of range give -2147483648. */
RT_API float aint_r(const float *x);
RT_API double aint_d(const double *x);
RT_API float anint_r(const float *x);
RT_API double anint_d(const double *x);
RT_API int32_t nint_r_i(const float *x);
RT_API int32_t nint_d_i(const double *x);
RT_API int32_t floor_r(const float *x);
RT_API int32_t floor_d(const double *x);

/* DIM, DPROD, SIGN (by address). */
RT_API int32_t dim_i(const int32_t *x, const int32_t *y);
RT_API float dim_r(const float *x, const float *y);
RT_API double dim_d(const double *x, const double *y);
RT_API double dprod(const float *x, const float *y);
RT_API vector_desc *dproda(vector_desc *result, int32_t rank_x, const ptr_desc *x,
                           int32_t rank_y, const ptr_desc *y);
RT_API int32_t sign_i1(const int8_t *a, const int8_t *b);
RT_API int32_t sign_i2(const int16_t *a, const int16_t *b);
RT_API int32_t sign_i(const int32_t *a, const int32_t *b);
RT_API float sign_r(const float *a, const float *b);
RT_API double sign_d(const double *a, const double *b);

/* MAX and MIN: the count n, then n values (REAL values promoted to double,
 * narrow INTEGER values as 32-bit words). */
RT_API int32_t max_i1(int32_t n, ...);
RT_API int32_t max_i2(int32_t n, ...);
RT_API int32_t max_i(int32_t n, ...);
RT_API float max_r(int32_t n, ...);
RT_API double max_d(int32_t n, ...);
RT_API int32_t min_i1(int32_t n, ...);
RT_API int32_t min_i2(int32_t n, ...);
RT_API int32_t min_i(int32_t n, ...);
RT_API float min_r(int32_t n, ...);
RT_API double min_d(int32_t n, ...);
RT_API float amax0(int32_t n, ...);
RT_API float amin0(int32_t n, ...);
RT_API int32_t max1(int32_t n, ...);
RT_API int32_t min1(int32_t n, ...);

/* Array MAX and MIN: result area, n, then n pairs (rank, ptr_desc address). */
RT_API vector_desc *max_i1a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *max_i2a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *max_ia(vector_desc *result, int32_t n, ...);
RT_API vector_desc *max_ra(vector_desc *result, int32_t n, ...);
RT_API vector_desc *max_da(vector_desc *result, int32_t n, ...);
RT_API vector_desc *amax0a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *max1a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *min_i1a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *min_i2a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *min_ia(vector_desc *result, int32_t n, ...);
RT_API vector_desc *min_ra(vector_desc *result, int32_t n, ...);
RT_API vector_desc *min_da(vector_desc *result, int32_t n, ...);
RT_API vector_desc *amin0a(vector_desc *result, int32_t n, ...);
RT_API vector_desc *min1a(vector_desc *result, int32_t n, ...);

/* MOD and MODULO (by address: a, p); array forms take (rank, ptr_desc) of A
 * then of P. */
RT_API int32_t mod_i(const int32_t *a, const int32_t *p);
RT_API float mod_r(const float *a, const float *p);
RT_API double mod_d(const double *a, const double *p);
RT_API vector_desc *mod_ra(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                           int32_t rank_p, const ptr_desc *p);
RT_API vector_desc *mod_da(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                           int32_t rank_p, const ptr_desc *p);
RT_API int32_t modulo_i1(const int8_t *a, const int8_t *p);
RT_API int32_t modulo_i2(const int16_t *a, const int16_t *p);
RT_API int32_t modulo_i(const int32_t *a, const int32_t *p);
RT_API float modulo_r(const float *a, const float *p);
RT_API double modulo_d(const double *a, const double *p);
RT_API vector_desc *modulo_i1a(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                               int32_t rank_p, const ptr_desc *p);
RT_API vector_desc *modulo_i2a(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                               int32_t rank_p, const ptr_desc *p);
RT_API vector_desc *modulo_ia(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                              int32_t rank_p, const ptr_desc *p);
RT_API vector_desc *modulo_ra(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                              int32_t rank_p, const ptr_desc *p);
RT_API vector_desc *modulo_da(vector_desc *result, int32_t rank_a, const ptr_desc *a,
                              int32_t rank_p, const ptr_desc *p);

/* Model numbers. */
RT_API int32_t exponent_r(const float *x);
RT_API int32_t exponent_d(const double *x);
RT_API vector_desc *exponent_ra(vector_desc *result, int32_t rank, const ptr_desc *x);
RT_API vector_desc *exponent_da(vector_desc *result, int32_t rank, const ptr_desc *x);
RT_API float scale_r(float x, int32_t i);
RT_API double scale_d(double x, int32_t i);
RT_API float setexp_r(float x, int32_t i);
RT_API double setexp_d(double x, int32_t i);
RT_API float spacing_r(const float *x);
RT_API double spacing_d(const double *x);
RT_API vector_desc *spacing_ra(vector_desc *result, int32_t rank, const ptr_desc *x);
RT_API vector_desc *spacing_da(vector_desc *result, int32_t rank, const ptr_desc *x);
RT_API float rrspacing_r(const float *x);
RT_API double rrspacing_d(const double *x);
RT_API vector_desc *rrspacing_ra(vector_desc *result, int32_t rank, const ptr_desc *x);
RT_API vector_desc *rrspacing_da(vector_desc *result, int32_t rank, const ptr_desc *x);
RT_API float nearest_r(float x, double s);
RT_API double nearest_d(double x, double s);

/* Bits and kinds (by value). */
RT_API int32_t ishftc(int32_t i, int32_t shift, int32_t size, int32_t bits);
RT_API int32_t iselect(int32_t r);
RT_API int32_t iselectb(int32_t r);
RT_API int32_t rselect(int32_t p, int32_t r);
RT_API int32_t rselectb(int32_t p, int32_t r);

RT_END_DECLS

#endif
