/* Fortran 90 run time: format texts and the walk of the edit descriptors. */
#ifndef VEXIL_FORMAT_H
#define VEXIL_FORMAT_H

#include "rt_api.h"
#include "vexil/descriptors.h"

RT_BEGIN_DECLS

/* A format text built at run time: its address and length in characters. */
typedef struct format_text {
    char *address;
    int32_t length;
} format_text;

/* Starts the walk of FORMAT (LENGTH characters; -1: up to its first NUL) for
 * DIRECTION (1 input, otherwise output); 0 or the statement's iostat. */
RT_API int32_t establish_format(const char *format, int32_t length, int32_t direction);
/* Joins the elements of a CHARACTER array of RANK into one new format text
 * (storage from Alloc, owned by the caller); returns RESULT. */
RT_API format_text *cat_a2s(format_text *result, int32_t rank, const cptr_desc *array);
/* Walks on to the next data edit descriptor, colon or end of the format. */
RT_API int32_t maybe_next_edit(int32_t direction);
/* Makes a data edit descriptor pending, reverting the format at its end. */
RT_API int32_t definitely_next_edit(int32_t direction);

RT_END_DECLS

#endif
