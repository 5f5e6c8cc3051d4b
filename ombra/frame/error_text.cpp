// The final reporter: the host's error-report service, or the debugger.
#include <cstdlib>
#include <string>

#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/frame/errors.h"
#include "ombra/frame/startup.h"
#include "ombra/frame/fortran_string.h"

namespace ombra {

namespace {

// Taken from the field itself through sizeof, so a change to report_buffer in the block carries
// over to each bound below.
constexpr size_t kReportBuffer = sizeof LIB_h_.report_buffer;

// OMBRARUN77, as a 30-character setting, equal to "YES".
bool run_under_debugger() {
  // The flag is tested first; without it the environment is read again at each report, so nothing
  // is cached between calls.
  if (LIB_h_.debugger_flag & 1) return true;
  const char* v = std::getenv("OMBRARUN77");
  if (!v) return false;
  // Trailing blanks are dropped before the comparison, so "YES  " counts and "yes" does not.
  return trim_right(std::string_view(v).substr(0, std::min<size_t>(30, std::strlen(v)))) == "YES";
}

// The end of the text so far is found by trimming blanks, which works because assign() refills the
// rest of the buffer with blanks each time. Blanks at the end of one piece are therefore
// overwritten by the next: "Bad unit   " followed by a newline puts the newline right after
// "unit". A piece that does not fit is cut, and a full buffer takes nothing more.
void append_to_report(std::string_view text) {
  char* buffer = LIB_h_.report_buffer;
  size_t used = trim_right(std::string_view(buffer, kReportBuffer)).size();
  if (used >= kReportBuffer) return;
  assign(buffer + used, static_cast<int32_t>(kReportBuffer - used), text);
}

// The state and the address of the text are set before the debugger string goes out, and the
// address is withdrawn once the send returns. Only with the flag set does the string carry the
// text itself; otherwise it is the bare marker.
void notify_debugger() {
  char* buffer = LIB_h_.report_buffer;
  LIBCOM_h_.fail_state = 1;
  LIBCOM_h_.fail_message = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer));
  if (LIB_h_.debugger_flag & 1) {
    std::string_view report(buffer, kReportBuffer);
    // A buffer filled to the end may hold no NUL; find() then gives npos, and min() turns that
    // into the whole buffer.
    report = report.substr(0, std::min(report.find('\0'), kReportBuffer));
    std::string text = "OMBRAFAIL@ ";
    text.append(trim_right(report));
    send_debugger_string(text);
  } else {
    send_debugger_string("OMBRAFAIL@");
  }
  LIBCOM_h_.fail_message = 0;
  // The next report starts afresh.
  std::memset(buffer, ' ', kReportBuffer);
}

}  // namespace

// Under a debugger, non-fatal texts collect in the buffer, one per line, until a fatal one sends
// them all together. That path returns even for a fatal error, which is why callers of fail() must
// be ready to carry on. Otherwise the host shows the text at once and a fatal error ends the
// program with code 1.
void error_text(std::string_view text, bool fatal) {
  if (run_under_debugger()) {
    append_to_report(text);
    append_to_report("\n");
    if (fatal) {
      // The length is given because a view built from the literal alone would stop at the NUL and
      // be empty.
      append_to_report(std::string_view("\0", 1));
      notify_debugger();
    }
    return;
  }
  std::string_view t = trim_right(text);
  host::error_report(t.data(), static_cast<int32_t>(t.size()));
  if (fatal) exit_program(1);
}

}  // namespace ombra

// Only bit 0 of the flag decides whether the report is fatal. The text length arrives by value as
// the last argument.
extern "C" RT_API void ERRTEXT_h(const char* text, const int32_t* fatal, int32_t text_len) {
  ombra::error_text(std::string(ombra::fstr(text, text_len)), *fatal & 1);
}
