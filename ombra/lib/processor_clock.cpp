// Processor time: CLOCK#, DCLOCK# and the process-wide times().
#include <sys/syscall.h>
#include <sys/times.h>
#include <unistd.h>

#include "host/clock.h"
#include "ombra/date_time.h"
#include "ombra/frame/alias.h"

extern "C" {

RT_API void CLOCK_h(float* t) { *t = static_cast<float>(host::processor_milliseconds() / 1000.0); }
RT_API void RCLOCK(float*) OMBRA_ALIAS("CLOCK#");
RT_API void RCLOCK_(float*) OMBRA_ALIAS("CLOCK#");

RT_API void DCLOCK_h(double* t) { *t = host::processor_milliseconds() / 1000.0; }
RT_API void DCLOCK(double*) OMBRA_ALIAS("DCLOCK#");
RT_API void DCLOCK_(double*) OMBRA_ALIAS("DCLOCK#");

// This definition stands for the C library's in the whole process, so it
// asks the kernel itself.  clang holds the definition to the C library's
// exception specification; gcc to the callers' header, which has none.
#ifdef __clang__
#define OMBRA_LIBC_NOEXCEPT noexcept
#else
#define OMBRA_LIBC_NOEXCEPT
#endif
RT_API clock_t times(struct tms* buffer) OMBRA_LIBC_NOEXCEPT { return static_cast<clock_t>(::syscall(SYS_times, buffer)); }

}  // extern "C"
