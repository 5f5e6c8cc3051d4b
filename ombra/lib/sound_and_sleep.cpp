// SOUND#, BEEP#, beep, SLEEP# and the process-wide sleep().
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>

#include "ombra/process.h"

namespace {

// Waits the time given, resuming after interruptions; the time left when
// STOP_ON_SIGNAL and interrupted.
timespec wait_for(timespec span, bool stop_on_signal) {
  timespec left{};
  while (::nanosleep(&span, &left) != 0) {
    if (errno != EINTR || stop_on_signal) return left;
    span = left;
  }
  return timespec{};
}

}  // namespace

extern "C" {

// The bell goes to the controlling terminal, never into redirected output.
RT_API void beep(int, int duration) {
  const int tty = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) {
    const char bell = '\a';
    if (::write(tty, &bell, 1) < 0) {
      // A terminal that takes no bell is silent.
    }
    ::close(tty);
  }
  if (duration > 0) wait_for(timespec{duration / 1000, (duration % 1000) * 1000000L}, false);
}

RT_API void SOUND_h(const int16_t* frequency, const int16_t* duration) { beep(*frequency, *duration); }

RT_API void BEEP_h(void) { beep(400, 200); }

// This definition stands for the C library's in the whole process.
RT_API unsigned int sleep(unsigned int seconds) {
  const timespec left = wait_for(timespec{static_cast<time_t>(seconds), 0}, true);
  return static_cast<unsigned int>(left.tv_sec + (left.tv_nsec > 0));
}

RT_API void SLEEP_h(const float* seconds) {
  const float s = *seconds;
  if (!(s >= 1.0F) || s >= 4294967296.0F) return;
  sleep(static_cast<unsigned int>(s));
}

}  // extern "C"
