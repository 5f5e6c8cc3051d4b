/* Fortran 90 run time: units connected to windows, and the small helpers of
 * programs that call the windowing library. */
#ifndef VEXIL_WINDOWS_H
#define VEXIL_WINDOWS_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Connects *UNIT (0 to 99) to the window *HANDLE as a formatted sequential
 * READWRITE unit named "$WINDOW$", closing an earlier connection of the
 * unit first.  A unit out of range or a window that cannot be opened is
 * fatal. */
RT_API void f90_open_to_window(const int32_t *unit, const uint32_t *handle);

/* mkstring and instring under the windowing library's names. */
RT_API char *wmkstring(char *fortran_address, int32_t fortran_length, int32_t n);
RT_API char *winstring(char *fortran_address, int32_t fortran_length, int32_t n);
/* The word itself: passes a reference as a value. */
RT_API int32_t winref(int32_t word);

/* Colour values: red in bits 0 to 7, green 8 to 15, blue 16 to 23; RGB_FN
 * takes the low byte of each argument. */
RT_API uint32_t RGB_FN(int32_t red, int32_t green, int32_t blue);
RT_API uint32_t GETRVALUE(uint32_t colour);
RT_API uint32_t GETGVALUE(uint32_t colour);
RT_API uint32_t GETBVALUE(uint32_t colour);

RT_END_DECLS

#endif
