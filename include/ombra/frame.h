/* Fortran 77 run time: start-up, exit, STOP and PAUSE.
 *
 * Fortran entries take every argument by reference and the length of each
 * CHARACTER argument by value after the other arguments.
 */
#ifndef OMBRA_FRAME_H
#define OMBRA_FRAME_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* The library entry TARRStartup and LibMain carry the same names as the
 * Fortran 90 library's (declared in vexil/frame.h); this library's LibMain
 * removes its three arguments itself. */

/* Initialises the Fortran 77 run time from the Fortran 90 one.  ARGS holds
 * three words: argument count, argument vector, and a word passed through. */
RT_API void F77INIT_h(int32_t *args) RT_SYMBOL("F77INIT#");
/* Initialisation by a Fortran 77 program; nothing once initialised. */
RT_API void OMBRAINIT__(void);
RT_API void OMBRAINIT_(void);

/* Program end: units closed, underflow summary, exit with CODE. */
RT_API RT_NORETURN void EXIT_h(const int16_t *code) RT_SYMBOL("EXIT#");
RT_API RT_NORETURN void EXIT(const int16_t *code);
RT_API RT_NORETURN void EXIT_(const int16_t *code);
RT_API RT_NORETURN void EXIT_h1(void) RT_SYMBOL("EXIT#1");
RT_API RT_NORETURN void EXIT1_h(void) RT_SYMBOL("EXIT1#");
RT_API RT_NORETURN void DEBUGEXIT_h(void) RT_SYMBOL("DEBUGEXIT#");
RT_API RT_NORETURN void STOP_h(const char *text, int32_t text_len) RT_SYMBOL("STOP#");
RT_API void PAUSE_h(const char *text, int32_t text_len) RT_SYMBOL("PAUSE#");

RT_API void QUIT_CLEANUP_h(const char *text, int32_t text_len) RT_SYMBOL("QUIT_CLEANUP#");
RT_API void LIB_QUIT_HANDLER_h(void *unused) RT_SYMBOL("LIB_QUIT_HANDLER#");
RT_API void PREEXIT_INIT_h(void) RT_SYMBOL("PREEXIT_INIT#");
RT_API void OMBRA_EXIT_h(void) RT_SYMBOL("OMBRA_EXIT#");
RT_API void UNDERFLOW_COUNT_h(int32_t *n) RT_SYMBOL("UNDERFLOW_COUNT#");

/* Versions, in hundredths. */
RT_API void OMBRA_LIBRARY_VERSION_h(char *text, int32_t text_len) RT_SYMBOL("OMBRA_LIBRARY_VERSION#");
RT_API void VALIDATE_ORC_LIBRARY_h(void) RT_SYMBOL("VALIDATE_ORC_LIBRARY#");
RT_API int32_t _get_ombralib_ver(void);
RT_API int32_t _get_compiled_orclib_ver(void);
RT_API int32_t _invalid_orclib_ver(void);
/* Passes its call on unchanged to the host's stack service. */
RT_API int32_t ADJUST_STACK_uu(void) RT_SYMBOL("__ADJUST_STACK");

RT_END_DECLS

#endif
