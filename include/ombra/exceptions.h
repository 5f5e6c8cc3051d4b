/* Fortran 77 run time: exception trapping, underflow control, profiling.
 *
 * EXCEPTION codes are the Win32 values: C0000005h access violation,
 * C000008Dh-C0000093h floating-point (denormal, divide by zero, inexact,
 * invalid, overflow, stack check, underflow), C0000094h integer divide by
 * zero, C0000095h integer overflow, C000001Dh illegal instruction,
 * C00000FDh stack overflow.  HANDLER returns -1 to resume at the faulting
 * instruction with the state of MACHINE_STATE#, anything else for the
 * default action.
 */
#ifndef OMBRA_EXCEPTIONS_H
#define OMBRA_EXCEPTIONS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* The previous handler (0 for none), -1 for an unknown code. */
RT_API int32_t TRAP_EXCEPTION_h(const int32_t *exception, int32_t (*handler)(void)) RT_SYMBOL("TRAP_EXCEPTION#");
RT_API void RESTORE_DEFAULT_HANDLER_h(const int32_t *exception) RT_SYMBOL("RESTORE_DEFAULT_HANDLER#");
/* The code of the exception being or last handled; 0 before any. */
RT_API int32_t EXCEPTION_TRAPPED_h(void) RT_SYMBOL("EXCEPTION_TRAPPED#");
RT_API int32_t EXCEPTION_ADDRESS_h(void) RT_SYMBOL("EXCEPTION_ADDRESS#");
/* Addresses of a Win32-shaped EXCEPTION_RECORD and i386 CONTEXT. */
RT_API int32_t EXCEPTION_INFORMATION_h(void) RT_SYMBOL("EXCEPTION_INFORMATION#");
RT_API int32_t MACHINE_STATE_h(void) RT_SYMBOL("MACHINE_STATE#");
/* The values of A and B are addresses of INTEGER*4 variables receiving the
 * faulting data address and 0 (read) or 1 (write); C is unused. */
RT_API void ACCESS_DETAILS_h(const int32_t *a, const int32_t *b, const int16_t *c) RT_SYMBOL("ACCESS_DETAILS#");
/* The flag is kept; underflow stays masked unless trapped. */
RT_API void PERMIT_UNDERFLOW_h(const int16_t *flag) RT_SYMBOL("PERMIT_UNDERFLOW#");
RT_API void CLEAR_FLT_UNDERFLOW_h(void) RT_SYMBOL("CLEAR_FLT_UNDERFLOW#");

/* PROFILE#: compiler support, the counter number inline after the call. */

RT_END_DECLS

#endif
