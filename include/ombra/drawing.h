/* Fortran 77 run time: text drawn in Hershey vector fonts, the polygon
 * handle registry and the screen-block and colour helpers.
 *
 * Fortran entries: every argument by reference, INTEGER*2 unless shown
 * otherwise, CHARACTER lengths by value after the other arguments.  The text
 * state (font code, size, angle, slant) lives in LIBCOM#_; glyphs come from
 * HERSHEY.FNT.  Strokes are drawn through the host's POLYLINE# service.
 */
#ifndef OMBRA_DRAWING_H
#define OMBRA_DRAWING_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API void SET_TEXT_ATTRIBUTE_h(const int16_t *font, const float *size, const float *angle,
                                 const float *slant) RT_SYMBOL("SET_TEXT_ATTRIBUTE#");
RT_API void HERTRAN_h(const char *c, int16_t *n, int32_t c_len) RT_SYMBOL("HERTRAN#");
RT_API void DRAW_HERSHEY_h(const int16_t *n, const int16_t *ix, const int16_t *iy, const int16_t *icol,
                           int16_t *ixnew, int16_t *iynew) RT_SYMBOL("DRAW_HERSHEY#");
RT_API void DRAW_HERSHEY1_h(const int16_t *n, const int16_t *ix, const int16_t *iy, const int16_t *icol,
                            int16_t *ixnew, int16_t *iynew) RT_SYMBOL("DRAW_HERSHEY1#");
RT_API void HERSHEY_PRESENT_h(const int16_t *n, int16_t *p) RT_SYMBOL("HERSHEY_PRESENT#");
RT_API void HERSHEY_PRESENT1_h(const int16_t *n, int16_t *p) RT_SYMBOL("HERSHEY_PRESENT1#");
RT_API void INITIALISE_HERSHEY_h(void) RT_SYMBOL("INITIALISE_HERSHEY#");
RT_API void INITIALISE_HERSHEY_OLD_h(void) RT_SYMBOL("INITIALISE_HERSHEY_OLD#");

/* A polygon record is the caller's: word 0 the previous record of its chain,
 * word 1 the next (-1 ends the chain), word 2 its handle (1 to 32767). */
RT_API void ALLOCATE_POLYGON_HANDLE_h(const int32_t *record, int16_t *h) RT_SYMBOL("ALLOCATE_POLYGON_HANDLE#");
RT_API void FIND_POLYGON_h(const int16_t *h, int32_t *record, int16_t *err) RT_SYMBOL("FIND_POLYGON#");
RT_API void DELETE_POLYGON_DEFINITION_h(const int16_t *h, int16_t *err) RT_SYMBOL("DELETE_POLYGON_DEFINITION#");

RT_API void RELEASE_SCREEN_BLOCK_h(const int32_t *block) RT_SYMBOL("RELEASE_SCREEN_BLOCK#");
RT_API int32_t RGB_h(const int32_t *r, const int32_t *g, const int32_t *b) RT_SYMBOL("RGB#");

RT_END_DECLS

#endif
