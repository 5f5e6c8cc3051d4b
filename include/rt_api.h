/* Declaration helpers shared by the callers' headers of vexil and ombra.
 *
 * RT_API marks an entry point of the run time.  Names that are not C
 * identifiers ("UPCASE#", "CDIV##") or that are reserved ("__f90_finish")
 * are declared under an ordinary C name, with '#' written as _h, and bound
 * to the exported symbol with RT_SYMBOL:
 *
 *     RT_API void F77INIT_h(int32_t *args) RT_SYMBOL("F77INIT#");
 */
#ifndef RT_API_H
#define RT_API_H

#include <stdint.h>

#ifdef __cplusplus
#define RT_BEGIN_DECLS extern "C" {
#define RT_END_DECLS }
#else
#define RT_BEGIN_DECLS
#define RT_END_DECLS
#endif

#define RT_API __attribute__((visibility("default")))
#ifdef __clang__
/* clang writes the label as a quoted name itself when it needs quoting. */
#define RT_SYMBOL(name) __asm__(name)
#else
/* gcc writes the label as given: the quotes keep '#' in the name. */
#define RT_SYMBOL(name) __asm__("\"" name "\"")
#endif
#define RT_NORETURN __attribute__((noreturn))
#define RT_STDCALL __attribute__((stdcall))
#define RT_PRINTF(f, a) __attribute__((format(printf, f, a)))

#endif
