// Program end: EXIT# and its sisters, the underflow summary, STOP#, PAUSE#
// and the interrupt message.
#include <string>

#include "host/host.h"
#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/frame/errors.h"
#include "ombra/frame/fortran_io_plug.h"
#include "ombra/lib/file_handles.h"
#include "ombra/frame/startup.h"
#include "ombra/frame/alias.h"
#include "ombra/frame/fortran_string.h"

namespace ombra {

namespace {

using host::Console;

// Used for the pieces of a line still being built; write_line() supplies the last piece.
void write_open(std::string_view s) {
  host::console_append(Console::standard, s.data(), static_cast<int32_t>(s.size()));
}
void write_line(std::string_view s) {
  host::console_line(Console::standard, s.data(), static_cast<int32_t>(s.size()));
}

// Silent when the count is zero or less. The pieces form one line, so a count of 3 gives "During
// this program run, 3 underflows occurred." and a count of 1 uses the singular.
void underflow_summary() {
  int32_t n = 0;
  UNDERFLOW_COUNT_h(&n);
  if (n <= 0) return;
  host::console_newline(Console::standard);
  write_open("During this program run, ");
  write_open(std::to_string(n));
  write_open(n > 1 ? " underflows" : " underflow");
  write_line(" occurred.");
}

// Closing the units can fail and report, and a fatal report exits again:
// an exit entered while the units are being closed (by EXIT#, STOP# or
// EXIT#1) goes straight to the host with code 1.
bool closing_units = false;

// The flag stays up for the whole pass over the unit table, since closing any one unit may report.
// The reset is reached only when closing returns normally.
void close_units() {
  closing_units = true;
  close_connected_units();
  closing_units = false;
}

// Units are closed before the summary, so the underflow line follows anything that closing them
// writes, and the host exit comes last because it does not return.
[[noreturn]] void finish(int32_t code) {
  // A failing close can run through fail(), error_text() and exit_program() back to this point.
  // Without the test, the units would be closed again from inside close_units().
  if (closing_units) host::exit_process(1);
  close_units();
  underflow_summary();
  host::exit_process(code);
}

}  // namespace

// The debugger is told before any unit is closed, while the program's state is still in place. A
// nested exit passes here too, so the notice can go out a second time.
[[noreturn]] void exit_program(int32_t code) {
  OMBRA_EXIT_h();
  finish(code);
}

}  // namespace ombra

extern "C" {

// The 16-bit code is widened with its sign, so -1 stays -1 on its way to the host.
RT_API void EXIT_h(const int16_t* code) { ombra::exit_program(*code); }
void EXIT(const int16_t*) OMBRA_ALIAS("EXIT#");
void EXIT_(const int16_t*) OMBRA_ALIAS("EXIT#");

// Ends with code 0 and, unlike EXIT_h, sends no pre-exit notice. finish() passes over the units
// again, and that pass calls the hook just for slots still marked in the table.
RT_API void EXIT_h1(void) {
  ombra::close_units();
  ombra::finish(0);
}
void EXIT1_h(void) OMBRA_ALIAS("EXIT#1");
void DEBUGEXIT_h(void) OMBRA_ALIAS("EXIT#1");

// Sends nothing unless PREEXIT_INIT_h has set the flag, and returns to its caller: the exit itself
// is left to finish().
RT_API void OMBRA_EXIT_h(void) {
  if (LIBCOM_h_.preexit_flag & 1) ombra::send_debugger_string("OMBRAPREEXIT@");
}

RT_API void PREEXIT_INIT_h(void) { LIBCOM_h_.preexit_flag = 1; }

RT_API void UNDERFLOW_COUNT_h(int32_t* n) { *n = host::underflow_count(); }

// Units are closed first, so the STOP text comes after any output or report that closing produces;
// a fatal report there ends the program before the text is written. A blank text prints nothing,
// and the exit code is 0 whether or not there is a text.
RT_API void STOP_h(const char* text, int32_t text_len) {
  ombra::close_units();
  std::string_view t = ombra::trim_right(ombra::fstr(text, text_len));
  if (!t.empty()) {
    ombra::write_open("**** STOP: ");
    ombra::write_line(t);
  }
  ombra::exit_program(0);
}

// Keeps prompting until the line is empty or blank, or input ends, so several commands can be run
// in one pause.
RT_API void PAUSE_h(const char* text, int32_t text_len) {
  constexpr size_t kCommandLine = 80;
  ombra::write_open("***Pause: ");
  ombra::write_open(ombra::trim_right(ombra::fstr(text, text_len)));
  for (;;) {
    host::console_newline(host::Console::standard);
    ombra::write_open("Enter system command or press ENTER key to restart: ");
    std::string line;
    if (!host::console_read_line(line)) return;  // end of input restarts as well
    // The min() makes this a cut only: a line of 100 characters drops to 80, while a shorter one
    // is not extended.
    line.resize(std::min(line.size(), kCommandLine));
    std::string_view command = ombra::trim_right(line);
    if (command.empty()) return;
    // Buffered bytes are written out first, so that a command reading one of the program's files
    // finds what has been written so far.
    ombra::flush_file_handles();
    host::run_command(std::string(command).c_str());
  }
}

// Only stores the text, cut or blank-padded to the field; LIB_QUIT_HANDLER_h prints it later, so
// the caller's string need not outlive this call.
RT_API void QUIT_CLEANUP_h(const char* text, int32_t text_len) {
  ombra::assign(LIB_h_.quit_message, sizeof LIB_h_.quit_message, ombra::fstr(text, text_len));
}

// Starts a new line first, as the interrupt may come while a line is half written. The padding
// added by QUIT_CLEANUP_h is trimmed off again.
RT_API void LIB_QUIT_HANDLER_h(void*) {
  host::console_newline(host::Console::standard);
  ombra::write_line(ombra::trim_right(std::string_view(LIB_h_.quit_message, sizeof LIB_h_.quit_message)));
}

}  // extern "C"
