/* Fortran 77 run time: run-time errors, reports and checks.
 *
 * Fortran entries take every argument by reference and the length of each
 * CHARACTER argument by value after the other arguments, unless a value is
 * marked as passed by value.
 */
#ifndef OMBRA_ERRORS_H
#define OMBRA_ERRORS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Reports run-time error N and ends the program with code 1; returns only
 * when the report went to a debugger (OMBRARUN77=YES or debugger_flag). */
RT_API void FAIL_h(const int16_t *n) RT_SYMBOL("FAIL#");
/* N and R by value; when the report returns, the two operands are removed
 * and execution resumes at R. */
RT_API void FAIL1_h(int32_t n, void *resume) RT_SYMBOL("FAIL1#");
/* N by value and four words: for 6 the actual and expected counts and the
 * two differing type codes' addresses, for 19 the argument number, for 114
 * a text length and address. */
RT_API void FAIL_hh(int32_t n, uint32_t a, uint32_t b, uint32_t c, uint32_t d) RT_SYMBOL("FAIL##");
RT_API void RUNERR_h(const int16_t *n) RT_SYMBOL("RUNERR#");
RT_API void FORTRAN_ERROR_MESSAGE_h(const int16_t *n, char *msg, int32_t msg_len) RT_SYMBOL("FORTRAN_ERROR_MESSAGE#");
RT_API void ERRTEXT_h(const char *text, const int32_t *fatal, int32_t text_len) RT_SYMBOL("ERRTEXT#");
RT_API void NEATEN_h(const char *in, char *out, int32_t in_len, int32_t out_len) RT_SYMBOL("NEATEN#");
RT_API void SET_ERRSTRG_h(const char *text, int32_t text_len) RT_SYMBOL("SET_ERRSTRG#");
RT_API void DUMP_CORE_ON_ERROR_h(void) RT_SYMBOL("DUMP_CORE_ON_ERROR#");
RT_API void ERROR_h(const char *text, int32_t text_len) RT_SYMBOL("ERROR#");
RT_API void ERR77_h(const char *text, const int16_t *code, int32_t text_len) RT_SYMBOL("ERR77#");
RT_API void ERR77(const char *text, const int16_t *code, int32_t text_len);
RT_API void PRERR_h(const int16_t *code, const char *text, int32_t text_len) RT_SYMBOL("PRERR#");
RT_API void UNIXERR_h(const int16_t *code, const char *text, int32_t text_len) RT_SYMBOL("UNIXERR#");
RT_API void DOSERR_h(const int16_t *code) RT_SYMBOL("DOSERR#");
RT_API void UNIX_ERROR_MESSAGE_h(const int16_t *code, char *text, int32_t text_len) RT_SYMBOL("UNIX_ERROR_MESSAGE#");
RT_API void DOS_ERROR_MESSAGE_h(const int16_t *code, char *text, int32_t text_len) RT_SYMBOL("DOS_ERROR_MESSAGE#");
/* C entry: the host's text for N, NUL included, into BUF; returns BUF. */
RT_API char *get_errtext(int n, char *buf);
RT_API void GET_ERRNO_h(int16_t *n) RT_SYMBOL("GET_ERRNO#");
RT_API void SET_ERRNO_h(const int16_t *n) RT_SYMBOL("SET_ERRNO#");

/* Checks of code compiled with checking. */
RT_API void SUPPRESS_ARGUMENT_TYPE_CHECKS_h(void) RT_SYMBOL("SUPPRESS_ARGUMENT_TYPE_CHECKS#");
/* Called first thing in a checked routine; inline data follow the call (see
 * the entry's own description).  Returns in eax the address of the argument
 * words the routine is to read. */
RT_API void CHECK_h(void) RT_SYMBOL("CHECK#");
/* P by value; the rest by reference. */
RT_API void ARR1_h(uint32_t p, const int32_t *n, const uint32_t *limit, const int16_t *s,
                   const int16_t *k) RT_SYMBOL("ARR1#");
RT_API void ARR2_h(uint32_t p, const int32_t *n, const uint32_t *limit, const int16_t *s,
                   const int32_t *low, int32_t *total, int32_t *high, const int16_t *k) RT_SYMBOL("ARR2#");
RT_API void ARR3_h(uint32_t p, const int32_t *ignored, const uint32_t *limit, const int16_t *s,
                   const int32_t *ignored2, int32_t *total, int32_t *high, const int16_t *k) RT_SYMBOL("ARR3#");
/* The variable's address on the stack (caller removes it), one type byte
 * inline after the call; see the entry's description for the result. */
RT_API void UNDEF_h(void) RT_SYMBOL("UNDEF#");

/* Non-local jumps and procedure-variable calls. */
RT_API int32_t LABEL_h(uint32_t *rec, void *addr) RT_SYMBOL("LABEL#");
RT_API RT_NORETURN void JUMP_h(const uint32_t *rec) RT_SYMBOL("JUMP#");
RT_API RT_NORETURN void IOJ_h(const uint32_t *label) RT_SYMBOL("IOJ#");
RT_API void CALL_h(void) RT_SYMBOL("CALL#");

RT_END_DECLS

#endif
