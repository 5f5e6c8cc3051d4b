/* Fortran 77 run time: character utilities, character compiler support and
 * index sorts.
 *
 * Fortran entries take every argument by reference and the length of each
 * CHARACTER argument by value after the other arguments.  A CHARACTER
 * function receives its result's address and length first and returns the
 * address.  The compiler-support entries take their operands by value.
 */
#ifndef OMBRA_CHARACTER_H
#define OMBRA_CHARACTER_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* In-place utilities; the second and third names are the same routine. */
RT_API void TRIM_h(char *s, int32_t len) RT_SYMBOL("TRIM#");
RT_API void TRIM(char *s, int32_t len);
RT_API void TRIM_(char *s, int32_t len);
RT_API void TRIMR_h(char *s, int32_t len) RT_SYMBOL("TRIMR#");
RT_API void UPCASE_h(char *s, int32_t len) RT_SYMBOL("UPCASE#");
RT_API void UPCASE(char *s, int32_t len);
RT_API void UPCASE_(char *s, int32_t len);
RT_API void LCASE_h(char *s, int32_t len) RT_SYMBOL("LCASE#");
RT_API void LCASE(char *s, int32_t len);
RT_API void LCASE_(char *s, int32_t len);
RT_API void CHAR_FILL_h(char *s, const char *fill, int32_t len, int32_t fill_len) RT_SYMBOL("CHAR_FILL#");
/* STRING's length is taken as 16-bit. */
RT_API void APPEND_STRING_h(char *s, const char *tail, int32_t len, int32_t tail_len) RT_SYMBOL("APPEND_STRING#");
/* Replace mode and keep mode. */
RT_API void SET_SUFFIX_h(char *file, const char *suffix, int16_t *changed, int32_t file_len,
                         int32_t suffix_len) RT_SYMBOL("SET_SUFFIX#");
RT_API void SET_SUFFIX1_h(char *file, const char *suffix, int16_t *changed, int32_t file_len,
                          int32_t suffix_len) RT_SYMBOL("SET_SUFFIX1#");

/* Functions. */
RT_API int32_t NONBLK_h(const char *s, int32_t len) RT_SYMBOL("NONBLK#");
RT_API int32_t NONBLK(const char *s, int32_t len);
RT_API int32_t NONBLK_(const char *s, int32_t len);
RT_API int32_t INDEX_h(const char *s, const char *sub, int32_t len, int32_t sub_len) RT_SYMBOL("INDEX#");
RT_API int32_t JNDEX_h(const char *s, const char *sub, int32_t len, int32_t sub_len) RT_SYMBOL("JNDEX#");
RT_API char *CENTRE_h(char *result, int32_t result_len, const char *s, const int32_t *width,
                      int32_t len) RT_SYMBOL("CENTRE#");

/* Lookup and conversion. */
RT_API void IDENT_h(const char *word, const char *list, int16_t *result, int32_t word_len,
                    int32_t list_len) RT_SYMBOL("IDENT#");
/* The element length is taken as 16-bit. */
RT_API void CHSEEK_h(const char *key, const char *array, const int32_t *n, int32_t *result,
                     int32_t key_len, int32_t element_len) RT_SYMBOL("CHSEEK#");
/* LENGTH is the length of TEXT; BUFFER needs LENGTH + 1 bytes (2 at least). */
RT_API void MAKE_CSTRING_h(const char *text, char *buffer, const int32_t *length) RT_SYMBOL("MAKE_CSTRING#");
RT_API void GET_CSTRING_h(char *s, const char *cstring, const int32_t *length) RT_SYMBOL("GET_CSTRING#");
/* Takes the C string from the 32-bit result register (eax) as left by the C
 * function just called; STRING and LENGTH as GET_CSTRING#. */
RT_API void RETURNED_CSTRING_h(char *s, const int32_t *length) RT_SYMBOL("RETURNED_CSTRING#");
RT_API char *GETSTR_h(char *result, int32_t result_len, const int32_t *p) RT_SYMBOL("GETSTR#");

/* Compiler support.  Operands by value on the stack.
 * CCOPY#, CHECK_CCOPY#: the caller removes the operands.
 * CCOMP#: the caller removes the operands; the result is -1, 0 or 1 in eax
 *   and in the flags as after "cmp eax+1, 1": both the signed (jl/jg) and the
 *   unsigned (jb/ja) conditions and je hold for first-versus-second.
 * CONCAT#: n, destination address and length, then n pairs (address,
 *   length); the routine removes its 3 + 2n operands itself. */
RT_API void CCOPY_h(const char *src, int32_t src_len, char *dst, int32_t dst_len) RT_SYMBOL("CCOPY#");
RT_API void CHECK_CCOPY_h(const char *src, int32_t src_len, char *dst, int32_t dst_len) RT_SYMBOL("CHECK_CCOPY#");
RT_API int32_t CCOMP_h(const char *a, int32_t a_len, const char *b, int32_t b_len) RT_SYMBOL("CCOMP#");
RT_API void CONCAT_h(int32_t n, char *dst, int32_t dst_len, ...) RT_SYMBOL("CONCAT#");

/* Index sorts: INDEX receives the permutation that orders KEYS ascending. */
RT_API void ISORT_h(int32_t *index, const int32_t *keys, const int32_t *n) RT_SYMBOL("ISORT#");
RT_API void RSORT_h(int32_t *index, const float *keys, const int32_t *n) RT_SYMBOL("RSORT#");
RT_API void DSORT_h(int32_t *index, const double *keys, const int32_t *n) RT_SYMBOL("DSORT#");
/* The element length is taken as 16-bit. */
RT_API void CHSORT_h(int32_t *index, const char *keys, const int32_t *n, int32_t element_len) RT_SYMBOL("CHSORT#");
RT_API void CHSORT(int16_t *index, const char *keys, const int32_t *n, int32_t *ifail, int32_t element_len);
RT_API void CHSORT_(int16_t *index, const char *keys, const int32_t *n, int32_t *ifail, int32_t element_len);

RT_END_DECLS

#endif
