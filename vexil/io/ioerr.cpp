// I/O conditions: handled ones end the statement and return their code to
// the compiled program; the others are reported and end the process.
#include "vexil/frame/fatal.h"
#include "vexil/io/conditions.h"
#include "vexil/frame/message_text.h"
#include "vexil/io/io_state.h"

#include <cstring>
#include <string>

namespace vexil {

namespace {

constexpr const char* kIoMarker = "\nProgram terminated by fatal I/O error\n";

bool handled(int32_t code) {
  return (code == -2 && io_state.eor_handled) || (code == -1 && io_state.end_handled) ||
         io_state.err_handled;
}

// Steps common to every condition: discard the record of a formatted READ,
// then end the statement quietly when it handles the condition.
bool settle(int32_t code) {
  if (io_state.formatted_read) abandon_formatted_read();
  if (!handled(code)) return false;
  io_state.active = 0;
  io_state.iostat = code;
  return true;
}

[[noreturn]] void report(std::string text) {
  text += kIoMarker;
  crash("%s", text.c_str());
}

std::string host_error_text(int32_t unit, int err) {
  return "I/O error on unit " + std::to_string(unit) + ": " + std::strerror(err) + "\n";
}

std::string condition_text(int32_t code, va_list values) {
  if (code == -1) {
    int32_t unit = va_arg(values, int32_t);
    return unit >= 0 ? "End of file on unit " + std::to_string(unit) + "\n"
                     : std::string("End of internal file\n");
  }
  if (code == -2 || code == 207) {
    int32_t unit = va_arg(values, int32_t);
    return unit >= 0 ? "End of record on unit " + std::to_string(unit) + "\n"
                     : std::string("End of record on internal file\n");
  }
  if (const char* message = io_message(code)) return format_values(message, values) + "\n";
  // A host error number, or a code beyond the table.
  int32_t unit = va_arg(values, int32_t);
  return host_error_text(unit, code > 0 ? code : EIO);
}

}  // namespace

int32_t host_error(int32_t unit, int err) {
  if (err == 0) err = EIO;
  if (settle(err)) return err;
  report(host_error_text(unit, err));
}

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API int32_t ioerr(int32_t code, ...) {
  if (settle(code)) return code;
  va_list values;
  va_start(values, code);
  std::string text = condition_text(code, values);
  va_end(values);
  report(std::move(text));
}

RT_API int32_t _iostat(void) { return io_state.iostat; }

RT_API void SET_IOSTAT(int32_t value) { io_state.iostat = value; }

}  // extern "C"
