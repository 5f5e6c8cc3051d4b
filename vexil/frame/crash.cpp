// Fatal run-time errors: "Error: " and the message on standard error (a
// message box when output goes to a window), the units closed, then abort.
#include "vexil/frame/fatal.h"
#include "vexil/frame/message_text.h"
#include "vexil/frame/unit_hooks.h"
#include "host/host.h"

#include <string>

namespace vexil {

namespace {

// The message body is held in 128 characters, NUL included, "Error: " in
// front of it; a longer body is cut.  The closing lines are never cut.
constexpr size_t kBodyLimit = 127 - 7;
constexpr const char* kIoMarker = "Program terminated by fatal I/O error";

bool crashing = false;

// "Error: " + the message, with the message cut to fit and the I/O
// marker and its closing lines kept whole.
std::string compose_report(const std::string& message) {
  size_t marker = message.find(kIoMarker);
  size_t split = message.size();
  if (marker != std::string::npos) split = marker > 0 && message[marker - 1] == '\n' ? marker - 1 : marker;
  std::string head = message.substr(0, split);
  std::string tail = message.substr(split);
  if (head.size() > kBodyLimit) {
    bool ended = !head.empty() && head.back() == '\n';
    head = cut(head, kBodyLimit);
    if (ended && head.back() != '\n') head += '\n';
  }
  return "Error: " + head + tail;
}

[[noreturn]] void end_in_crash(const std::string& message) {
  if (windows_mode()) windows_crash(cut(message, 127).c_str());
  bool io = message.find(kIoMarker) != std::string::npos;
  std::string report = compose_report(message);
  host::failure(report.c_str());
  FILE* err = host::standard_error();
  std::fputs(report.c_str(), err);
  if (!io) std::fputs("\nProgram terminated by fatal error\n", err);
  close_units();
  std::fputs("\n", err);
  std::fflush(err);
  host::abort_process();
}

// A fatal error while the first is being reported ends the process at once.
void enter_crash() {
  if (crashing) host::abort_process();
  crashing = true;
}

[[noreturn]] void show_box_and_abort(const std::string& text, const char* caption, unsigned style) {
  host::message_box(text.c_str(), caption, style);
  host::abort_process();
}

}  // namespace

bool crash_in_progress() { return crashing; }

[[noreturn]] void fatal(const char* text) { crash("%s", text); }

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API void crash(const char* format, ...) {
  enter_crash();
  va_list values;
  va_start(values, format);
  std::string message = vformat(format, values);
  va_end(values);
  end_in_crash(message);
}

RT_API void windows_crash(const char* text) {
  show_box_and_abort(cut(text ? text : "", 127), "VEXIL run-time error", 0x2010);
}

RT_API void windows_vioerr(int32_t, const char* format, void* args) {
  va_list values;
  // On i386 a variable argument list is the address of the first value.
  values = static_cast<va_list>(args);
  std::string message = cut(vformat(format, values), 127);
  std::string text = cut("The following VEXIL I/O error has occured:\n'" + message +
                             "'.\n\nThis VEXIL program will terminate when you press the OK button.",
                         255);
  show_box_and_abort(text, "VEXIL I/O Error", 0x10);
}

RT_API void windows_ioerr(int32_t word, const char* format, ...) {
  va_list values;
  va_start(values, format);
  windows_vioerr(word, format, static_cast<void*>(values));
}

}  // extern "C"
