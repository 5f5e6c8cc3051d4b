/* Fortran 77 run time: console and diagnostic output.
 *
 * Fortran entries: every argument by reference, CHARACTER lengths by value
 * after the other arguments.  Text goes straight to descriptor 1 (the
 * console) or 2 (the error console, ERR... names), after whatever the C
 * streams hold.  A whole line is the text and a line feed; a partial line
 * (the ...A names and the PRINT_ routines) is the text alone.  A count of 0
 * or less writes nothing, or only the line end in the whole-line forms;
 * the count of the ...1 forms is the caller's, not limited by LEN(S).
 */
#ifndef OMBRA_CONSOLE_H
#define OMBRA_CONSOLE_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API void COU_h(const char *s, int32_t len) RT_SYMBOL("COU#");
RT_API void COU1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("COU1#");
RT_API void ERRCOU_h(const char *s, int32_t len) RT_SYMBOL("ERRCOU#");
RT_API void ERRCOU1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("ERRCOU1#");
RT_API void COUA_h(const char *s, int32_t len) RT_SYMBOL("COUA#");
RT_API void COUA1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("COUA1#");
RT_API void ERRCOUA_h(const char *s, int32_t len) RT_SYMBOL("ERRCOUA#");
RT_API void ERRCOUA1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("ERRCOUA1#");

/* S without trailing blanks (a blank S is one blank), up to a NUL. */
RT_API void COU(const char *s, int32_t len);
RT_API void COU_(const char *s, int32_t len);
RT_API void ERRCOU(const char *s, int32_t len);
RT_API void ERRCOU_(const char *s, int32_t len);
RT_API void COUA(const char *s, int32_t len);
RT_API void COUA_(const char *s, int32_t len);
RT_API void ERRCOUA(const char *s, int32_t len);
RT_API void ERRCOUA_(const char *s, int32_t len);

/* S up to its last non-blank (or N characters): a blank S ends the line
 * (SOU forms) or writes nothing (SOUA forms). */
RT_API void SOU_h(const char *s, int32_t len) RT_SYMBOL("SOU#");
RT_API void SOU(const char *s, int32_t len);
RT_API void SOU_(const char *s, int32_t len);
RT_API void SOU1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("SOU1#");
RT_API void SOUA_h(const char *s, int32_t len) RT_SYMBOL("SOUA#");
RT_API void SOUA(const char *s, int32_t len);
RT_API void SOUA_(const char *s, int32_t len);
RT_API void ERRSOU_h(const char *s, int32_t len) RT_SYMBOL("ERRSOU#");
RT_API void ERRSOU1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("ERRSOU1#");
RT_API void ERRSOUA_h(const char *s, int32_t len) RT_SYMBOL("ERRSOUA#");
RT_API void ERRSOUA1_h(const char *s, const int32_t *n, int32_t len) RT_SYMBOL("ERRSOUA1#");

RT_API void NEWLINE_h(void) RT_SYMBOL("NEWLINE#");
RT_API void NEWLINE(void);
RT_API void NEWLINE_(void);
RT_API void ERRNEWLINE_h(void) RT_SYMBOL("ERRNEWLINE#");

/* Numbers appended to the console line: decimal, 8/4/2 hexadecimal digits,
 * 18 significant digits and an exponent ("1.00000000000000000E+0 "), and
 * bytes as two hexadecimal digits and a blank each. */
RT_API void PRINT_I4_h(const int32_t *v) RT_SYMBOL("PRINT_I4#");
RT_API void PRINT_I4(const int32_t *v);
RT_API void PRINT_I4_(const int32_t *v);
RT_API void PRINT_I2_h(const int16_t *v) RT_SYMBOL("PRINT_I2#");
RT_API void PRINT_I2(const int16_t *v);
RT_API void PRINT_I1_h(const int8_t *v) RT_SYMBOL("PRINT_I1#");
RT_API void PRINT_HEX4_h(const int32_t *v) RT_SYMBOL("PRINT_HEX4#");
RT_API void PRINT_HEX2_h(const int16_t *v) RT_SYMBOL("PRINT_HEX2#");
RT_API void PRINT_HEX1_h(const int8_t *v) RT_SYMBOL("PRINT_HEX1#");
RT_API void PRINT_R8_h(const double *x) RT_SYMBOL("PRINT_R8#");
RT_API void PRINT_R4_h(const float *x) RT_SYMBOL("PRINT_R4#");
RT_API void PRINT_BYTES_h(const uint8_t *a, const int32_t *n) RT_SYMBOL("PRINT_BYTES#");
RT_API void PRINT_BYTES_hR(const uint8_t *a, const int32_t *n) RT_SYMBOL("PRINT_BYTES#R");

/* N in English words ("ONE THOUSAND AND FIVE"), or asterisks when the
 * words do not fit the result. */
RT_API char *SAYINT_h(char *result, int32_t result_len, const int32_t *n) RT_SYMBOL("SAYINT#");
RT_API char *SAYINT(char *result, int32_t result_len, const int32_t *n);

/* Texts for an attached debugger; there is none on this host. */
RT_API void outputdebugstring(const char *text);
RT_API void SendAddresses(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

RT_END_DECLS

#endif
