/* Fortran 90 run time: library entry, program initialisation, STOP, PAUSE,
 * fatal errors and I/O conditions. */
#ifndef VEXIL_FRAME_H
#define VEXIL_FRAME_H

#include "rt_api.h"

RT_BEGIN_DECLS

/* Library entry: reason 0 process detach, 1 process attach, 2 thread attach,
 * 3 thread detach.  The callee removes its arguments. */
RT_API int32_t RT_STDCALL TARRStartup(void *module, uint32_t reason, void *reserved);
RT_API int32_t LibMain(void *module, uint32_t reason, void *reserved);

/* Program initialisation, called once by the program's start-up code. */
RT_API void f90_init(int32_t argc, char **argv, int32_t third);
RT_API void f90_init1(int32_t argc, char **argv);
RT_API void f90_init2(int32_t argc, char **argv);

/* Closes every unit and ends the process with STATUS. */
RT_API RT_NORETURN void f90_finish(int32_t status) RT_SYMBOL("__f90_finish");
/* STOP [text]: always ends the process with status 0. */
RT_API RT_NORETURN void stop(const char *text);
/* PAUSE [text]: waits for a line on standard input. */
RT_API void f90_pause(const char *text);
/* Nonzero when standard output is a window stream. */
RT_API int32_t windows_mode(void);

/* Fatal run-time error: reports "Error: " and the message, ends the process. */
RT_API RT_NORETURN void crash(const char *format, ...) RT_PRINTF(1, 2);
/* I/O condition CODE followed by the values of its message.  Returns CODE when
 * the running statement handles it; otherwise reports and ends the process. */
RT_API int32_t ioerr(int32_t code, ...);
RT_API int32_t _iostat(void);
RT_API void SET_IOSTAT(int32_t value);

RT_API RT_NORETURN void windows_crash(const char *text);
RT_API RT_NORETURN void windows_ioerr(int32_t unused, const char *format, ...) RT_PRINTF(2, 3);
RT_API RT_NORETURN void windows_vioerr(int32_t unused, const char *format, void *args);

RT_END_DECLS

#endif
