// Normal termination, STOP and PAUSE.
#include "vexil/frame.h"
#include "vexil/frame/unit_hooks.h"
#include "host/host.h"

extern "C" {

RT_API void f90_finish(int32_t status) {
  // exit_process ends the run, so the units have to be closed before it.
  vexil::close_units();
  host::exit_process(status);
}

RT_API void stop(const char* text) {
  FILE* err = host::standard_error();
  if (text)
    std::fprintf(err, "STOP: %s\n", text);
  else
    std::fputs("Fortran-90 STOP\n", err);
  // The exit status is 0 whether or not a text was given.
  f90_finish(0);
}

RT_API void f90_pause(const char* text) {
  FILE* err = host::standard_error();
  if (text)
    std::fprintf(err, "PAUSE: %s\n", text);
  else
    std::fputs("Fortran-90 PAUSE\n", err);
  std::fputs("\nType carriage return to continue\n", err);
  // Flushed so that the prompt is out before the read below blocks.
  std::fflush(err);
  FILE* in = host::standard_input();
  // The rest of the typed line is discarded; end of input also resumes the program, so an
  // exhausted standard input cannot hang it here.
  for (int c = std::getc(in); c != '\n' && c != EOF; c = std::getc(in)) {
  }
  std::fputs("Fortran-90 execution continues...\n", err);
}

RT_API int32_t windows_mode(void) { return host::is_window(host::standard_output()) ? 1 : 0; }

}  // extern "C"
