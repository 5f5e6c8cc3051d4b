/* Fortran 77 run time: command line, environment and processes.
 *
 * Fortran entries: every argument by reference, CHARACTER lengths by value
 * after the other arguments; a CHARACTER function receives its result's
 * address and length first and returns the address.  The arguments are
 * those recorded at initialisation (none after OMBRAINIT__); entry 0 is
 * the program name.  Programs start without a shell, with descriptors 0-2
 * only; CISSUE# alone runs a command line, with /bin/sh -c.
 */
#ifndef OMBRA_PROCESS_H
#define OMBRA_PROCESS_H

#include <unistd.h>

#include "rt_api.h"

RT_BEGIN_DECLS

/* The next argument, or blanks when none is left. */
RT_API void CMNAM_h(char *arg, int32_t arg_len) RT_SYMBOL("CMNAM#");
RT_API void CMNAM(char *arg, int32_t arg_len);
RT_API void CMNAM_(char *arg, int32_t arg_len);
RT_API void CMNAMR_h(void) RT_SYMBOL("CMNAMR#");
RT_API void CMNAMR(void);
RT_API void CMNAMR_(void);
RT_API int16_t CMNARGS_h(void) RT_SYMBOL("CMNARGS#");
RT_API int16_t CMNARGS(void);
RT_API int16_t CMNARGS_(void);
/* The next argument as a decimal INTEGER*4: 0, or 1 (the alternate return)
 * when none is left or it is not a number or too large, the argument then
 * left for the next call. */
RT_API int32_t CMNUM_h(int32_t *n) RT_SYMBOL("CMNUM#");
RT_API void CMPROGNM_h(char *name, int32_t name_len) RT_SYMBOL("CMPROGNM#");
RT_API void CMPROGNM(char *name, int32_t name_len);
RT_API void CMPROGNM_(char *name, int32_t name_len);
RT_API void GET_PROGRAM_NAME_h(char *name, int32_t name_len) RT_SYMBOL("GET_PROGRAM_NAME#");
/* The arguments (each cut at 128 characters) joined by single blanks. */
RT_API void COMMAND_LINE_h(char *line, int32_t line_len) RT_SYMBOL("COMMAND_LINE#");
RT_API void COMMAND_LINE(char *line, int32_t line_len);
RT_API void COMMAND_LINE_(char *line, int32_t line_len);
RT_API void GETARG(const int32_t *n, char *arg, int32_t arg_len);
RT_API void GETARG_(const int32_t *n, char *arg, int32_t arg_len);
RT_API int32_t IARGC(void);
RT_API int32_t IARGC_(void);

/* N in decimal, left-justified; asterisks when it does not fit. */
RT_API char *CNUM_h(char *result, int32_t result_len, const int32_t *n) RT_SYMBOL("CNUM#");
RT_API char *CNUM(char *result, int32_t result_len, const int32_t *n);
RT_API char *CNUM_(char *result, int32_t result_len, const int32_t *n);

/* One line of standard input without its line feed (a carriage return is
 * kept); N its length, -1 at the end of input.  GETCL1# does not blank
 * LINE first. */
RT_API void GETCL_h(char *line, int16_t *n, int32_t line_len) RT_SYMBOL("GETCL#");
RT_API void GETCL1_h(char *line, int16_t *n, int32_t line_len) RT_SYMBOL("GETCL1#");

/* The value of a variable (its first 160 characters), blanks when unset. */
RT_API char *GETENV_h(char *result, int32_t result_len, const char *name, int32_t name_len) RT_SYMBOL("GETENV#");
RT_API void DOSPARAM_h(const char *name, char *value, int32_t name_len, int32_t value_len) RT_SYMBOL("DOSPARAM#");
/* Sets NAME=VALUE (at most 160 characters in all): ERR 0, or -1 with the
 * environment unchanged. */
RT_API void PUTENV_h(const char *name, const char *value, int16_t *err, int32_t name_len,
                     int32_t value_len) RT_SYMBOL("PUTENV#");

/* ERR 0 for exit status 0, else the status (128 + signal), or the error
 * number when the shell could not run. */
RT_API void CISSUE_h(const char *command, int16_t *err, int32_t command_len) RT_SYMBOL("CISSUE#");
RT_API void CISSUE(const char *command, int16_t *err, int32_t command_len);
RT_API void CISSUE_(const char *command, int16_t *err, int32_t command_len);
/* PROGRAM with ARGUMENTS split at blanks (double quotes group), waited
 * for: its exit status, or -1 when it could not start. */
RT_API int32_t START_PROCESS_h(const char *program, const char *arguments, int32_t program_len,
                               int32_t arguments_len) RT_SYMBOL("START_PROCESS#");

/* Waits SECONDS cut to whole seconds; negative or out of range: not at all. */
RT_API void SLEEP_h(const float *seconds) RT_SYMBOL("SLEEP#");
/* A bell on the controlling terminal (if any), then DURATION milliseconds. */
RT_API void SOUND_h(const int16_t *frequency, const int16_t *duration) RT_SYMBOL("SOUND#");
RT_API void BEEP_h(void) RT_SYMBOL("BEEP#");

/* C routines, arguments by value. */
/* COMMAND_LINE split as for START_PROCESS#; TITLE is not used.  0, or the
 * error number when the program could not start. */
RT_API int _spawn_process(const char *command_line, const char *title, int wait);
/* The running program's directory, or "" when it does not fit SIZE. */
RT_API void _extract_path(char *out, int size);
RT_API void _invoke_help_system(void);
RT_API void beep(int frequency, int duration);
/* Replaces the C library's sleep() for the whole process and behaves as it
 * does: waits, and returns the seconds not slept when interrupted. */
RT_API unsigned int sleep(unsigned int seconds);

RT_END_DECLS

#endif
