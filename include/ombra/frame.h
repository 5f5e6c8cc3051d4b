/* Fortran 77 run time: start-up. */
#ifndef OMBRA_FRAME_H
#define OMBRA_FRAME_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Initialises the Fortran 77 run time from the Fortran 90 one.  ARGS holds
 * three words: argument count, argument vector, and a word passed through. */
RT_API void F77INIT_h(int32_t *args) RT_SYMBOL("F77INIT#");

RT_END_DECLS

#endif
