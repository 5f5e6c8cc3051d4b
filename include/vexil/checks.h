/* Fortran 90 run time: the reports of failed run-time checks and ASSOCIATED
 * with a TARGET argument.
 *
 * Every report ends the program through crash; all arguments are 32-bit
 * words by value, names and file names NUL-terminated. */
#ifndef VEXIL_CHECKS_H
#define VEXIL_CHECKS_H

#include "rt_api.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* A reference through a pointer that is not associated; UNINITIALISED
 * nonzero when its association status was never defined. */
RT_API RT_NORETURN void badptr0(int32_t uninitialised);
RT_API RT_NORETURN void badptr1(const char *name, int32_t uninitialised);

/* A substring starting before 1, or ending after the length. */
RT_API RT_NORETURN void badss1(int32_t start);
RT_API RT_NORETURN void badss2(int32_t end, int32_t length);

/* Subscript SUBSCRIPT of ARRAY out of LOWER:UPPER; the a forms add the
 * source position on a second line. */
RT_API RT_NORETURN void badsub1(int32_t subscript, const char *array, int32_t value, int32_t lower,
                                int32_t upper);
RT_API RT_NORETURN void badsub1a(int32_t subscript, const char *array, int32_t value, int32_t lower,
                                 int32_t upper, const char *file, int32_t line);
/* The last dimension of an assumed-size array: LOWER:*. */
RT_API RT_NORETURN void badsub2(int32_t subscript, const char *array, int32_t value, int32_t lower);
RT_API RT_NORETURN void badsub2a(int32_t subscript, const char *array, int32_t value, int32_t lower,
                                 const char *file, int32_t line);
/* As badsub1 from the offset from LOWER and the EXTENT: the value and the
 * upper bound are formed in wrapping 32-bit arithmetic. */
RT_API RT_NORETURN void badsub3(int32_t subscript, const char *array, int32_t offset, int32_t lower,
                                int32_t extent);
RT_API RT_NORETURN void badsub3a(int32_t subscript, const char *array, int32_t offset, int32_t lower,
                                 int32_t extent, const char *file, int32_t line);

/* ASSOCIATED (POINTER, TARGET): 1 or 0.  A pointer address of 0 is never
 * associated.  assoc_ss stops on an address of -1 (an uninitialised
 * pointer).  Zero-size arrays and zero-length strings are associated with
 * any target of the same shape and length.  The word between the array
 * descriptors is not used. */
RT_API int32_t assoc_ss(const void *pointer, const void *target);
RT_API int32_t assoc_ch_ss(const char *pointer, const char *target, int32_t pointer_len,
                           int32_t target_len);
RT_API int32_t assoc_aa(int32_t rank, const ptr_desc *pointer, int32_t unused, const ptr_desc *target);
RT_API int32_t assoc_ch_aa(int32_t rank, const cptr_desc *pointer, int32_t unused,
                           const cptr_desc *target);

RT_END_DECLS

#endif
