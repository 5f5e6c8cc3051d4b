/* Fortran 90 run time: INQUIRE by unit and by file.
 *
 * After the unit (or the FILE= address and length) come 36 words, one group
 * per specifier in this order.  A CHARACTER specifier is the address and
 * length of its variable, an INTEGER or LOGICAL one the address of a 32-bit
 * variable; a null address means the specifier is absent. */
#ifndef VEXIL_INQUIRE_H
#define VEXIL_INQUIRE_H

#include "rt_api.h"

#define VEXIL_INQUIRE_SPECIFIERS                                                  \
  char *access, int32_t access_len, char *action, int32_t action_len,            \
      char *blank, int32_t blank_len, char *delim, int32_t delim_len,            \
      char *direct, int32_t direct_len, int32_t *exist, char *form,              \
      int32_t form_len, char *formatted, int32_t formatted_len, int32_t *opened, \
      char *name, int32_t name_len, int32_t *named, int32_t *nextrec,            \
      int32_t *number, char *pad, int32_t pad_len, char *position,               \
      int32_t position_len, char *read, int32_t read_len, char *readwrite,       \
      int32_t readwrite_len, int32_t *recl, char *sequential,                    \
      int32_t sequential_len, char *unformatted, int32_t unformatted_len,        \
      char *write, int32_t write_len

RT_BEGIN_DECLS

RT_API int32_t f90_inquire_u(int32_t unit, VEXIL_INQUIRE_SPECIFIERS);
RT_API int32_t f90_inquire_f(const char *file, int32_t file_len, VEXIL_INQUIRE_SPECIFIERS);

RT_END_DECLS

#endif
