/* Fortran 90 run time: OPEN and CLOSE. */
#ifndef VEXIL_FILES_H
#define VEXIL_FILES_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* OPEN.  Each character specifier is an address (null when absent) and a
 * length; RECL is the address of the integer (null when absent); ERR_FLAG is
 * nonzero when the statement has ERR= or IOSTAT=.  0, or the handled code. */
RT_API int32_t f90_open(int32_t unit, const char *file, int32_t file_len, const char *status,
                        int32_t status_len, const char *access, int32_t access_len,
                        const char *form, int32_t form_len, const int32_t *recl,
                        const char *blank, int32_t blank_len, const char *position,
                        int32_t position_len, const char *action, int32_t action_len,
                        const char *delim, int32_t delim_len, const char *pad, int32_t pad_len,
                        int32_t err_flag);
/* OPEN with SHARE=: the first twenty words of f90_open, SHARE=, six words
 * that are not used, then the error flag. */
RT_API int32_t f90_open_s(int32_t unit, const char *file, int32_t file_len, const char *status,
                          int32_t status_len, const char *access, int32_t access_len,
                          const char *form, int32_t form_len, const int32_t *recl,
                          const char *blank, int32_t blank_len, const char *position,
                          int32_t position_len, const char *action, int32_t action_len,
                          const char *delim, int32_t delim_len, const char *pad, int32_t pad_len,
                          const char *share, int32_t share_len, int32_t unused1,
                          int32_t unused2, int32_t unused3, int32_t unused4, int32_t unused5,
                          int32_t unused6, int32_t err_flag);
/* CLOSE with STATUS= (null when absent). */
RT_API int32_t f90_close(int32_t unit, const char *status, int32_t status_len, int32_t err_flag);

RT_END_DECLS

#endif
