/* Fortran 90 run time: READ and WRITE on internal files (CHARACTER variables
 * and arrays; each array element is one record, in array element order). */
#ifndef VEXIL_INTERNAL_IO_H
#define VEXIL_INTERNAL_IO_H

#include "rt_api.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* FORMAT null: list-directed.  ERROR_FLAG nonzero: ERR= or IOSTAT= given. */
RT_API int32_t f90_iwrites(char *record, int32_t length, const char *format,
                           int32_t format_length, int32_t error_flag);
RT_API int32_t f90_iwritea(int32_t rank, const cptr_desc *array, const char *format,
                           int32_t format_length, int32_t error_flag);
RT_API int32_t f90_endiwrite(void);

/* FLAGS: -1 every condition is returned; else bit 1 END=, bit 2 EOR=. */
RT_API int32_t f90_ireads(const char *record, int32_t length, const char *format,
                          int32_t format_length, int32_t *size, int32_t flags);
RT_API int32_t f90_ireada(int32_t rank, const cptr_desc *array, const char *format,
                          int32_t format_length, int32_t *size, int32_t flags);
RT_API int32_t f90_endiread(void);

RT_END_DECLS

#endif
