/* Fortran 77 run time: raw file handles 0 to 99.
 *
 * Fortran entries: every argument by reference, CHARACTER lengths by value
 * after the other arguments.  HANDLE and ERROR are INTEGER*2, byte counts
 * and positions INTEGER*4.  ERROR is 0, 9 for a handle outside 0-99 or not
 * open, 34 when a name does not fit, 75 when a position does not fit in
 * INTEGER*4, or the host error number.
 */
#ifndef OMBRA_HANDLES_H
#define OMBRA_HANDLES_H

#include "rt_api.h"

RT_BEGIN_DECLS

RT_API void OPENR_h(const char *file, int16_t *handle, int16_t *error, int32_t file_len) RT_SYMBOL("OPENR#");
RT_API void OPENW_h(const char *file, int16_t *handle, int16_t *error, int32_t file_len) RT_SYMBOL("OPENW#");
RT_API void OPENRW_h(const char *file, int16_t *handle, int16_t *error, int32_t file_len) RT_SYMBOL("OPENRW#");
RT_API void READF_h(void *buffer, const int16_t *handle, const int32_t *nbytes, int32_t *nread,
                    int16_t *error) RT_SYMBOL("READF#");
RT_API void READFA_h(char *s, const int16_t *handle, int32_t *nread, int16_t *error, int32_t len) RT_SYMBOL("READFA#");
RT_API void READFA1_h(char *s, const int32_t *nchars, const int16_t *handle, int32_t *nread, int16_t *error,
                      int32_t len) RT_SYMBOL("READFA1#");
RT_API void WRITEF_h(const void *buffer, const int16_t *handle, const int32_t *nbytes, int16_t *error) RT_SYMBOL("WRITEF#");
RT_API void WRITEFA_h(const char *s, const int16_t *handle, int16_t *error, int32_t len) RT_SYMBOL("WRITEFA#");
RT_API void WRITEFA1_h(const char *s, const int32_t *nbytes, const int16_t *handle, int16_t *error,
                       int32_t len) RT_SYMBOL("WRITEFA1#");
RT_API void FPOS_h(const int16_t *handle, const int32_t *position, int32_t *newpos, int16_t *error) RT_SYMBOL("FPOS#");
RT_API void FPOS_EOF_h(const int16_t *handle, int32_t *position, int16_t *error) RT_SYMBOL("FPOS_EOF#");
RT_API void RFPOS_h(const int16_t *handle, int32_t *position, int16_t *error) RT_SYMBOL("RFPOS#");
RT_API void FILE_TRUNCATE_h(const int16_t *handle, int16_t *error) RT_SYMBOL("FILE_TRUNCATE#");
RT_API void CLOSEF_h(const int16_t *handle, int16_t *error) RT_SYMBOL("CLOSEF#");
RT_API void CLOSEFD_h(const int16_t *handle, int16_t *error) RT_SYMBOL("CLOSEFD#");
RT_API void GET_PATH_h(const int16_t *handle, char *name, int16_t *error, int32_t name_len) RT_SYMBOL("GET_PATH#");
RT_API void GET_HANDLE_h(const char *name, int16_t *handle, int32_t name_len) RT_SYMBOL("GET_HANDLE#");

RT_END_DECLS

#endif
