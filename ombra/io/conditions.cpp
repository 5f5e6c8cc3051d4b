// IOSTAT=, ERR= and END= of the statement in progress, and the reports of
// the conditions no specifier takes.
#include "ombra/io/conditions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "ombra/console.h"
#include "ombra/errors.h"
#include "ombra/frame/errors.h"
#include "ombra/io.h"
#include "ombra/io/statement.h"
#include "ombra/io/units.h"

namespace ombra::io {

namespace {

constexpr int kEndOfFile = 7;   // message 57
constexpr int kDiskFull = 67;   // message 117
constexpr int kTooManyFiles = 66; // message 116
constexpr int kReportLength = 80;

[[noreturn]] void resume_at(uint32_t& label) { IOJ_h(&label); }

// The report of message N when no specifier takes it.  The unit is taken
// for the report's header before the statement lets go of it.
void report(int message_number) {
  auto& s = io();
  const int16_t unit = s.current_unit;
  s.current_unit = -1;
  COU_h(" ", 1);
  LIB_h_.error_unit = s.internal_file ? int16_t{-1} : unit > 0 ? unit : int16_t{0};
  fail(message_number);
}

// Steps shared by every handled condition: IOSTAT= takes VALUE, ERR=
// resumes; true when the statement returns to its routine with IOSTAT= set.
bool handled(int32_t value) {
  auto& s = io();
  s.io_in_progress = 0;
  store_iostat(value);
  if (s.err_label) resume_at(s.err_label);
  return s.iostat_address != 0;
}

}  // namespace

void store_iostat(int32_t value) {
  auto& s = io();
  if (!s.iostat_address) return;
  auto* p = reinterpret_cast<void*>(s.iostat_address);
  if (s.iostat_kind == 2) {
    std::memcpy(p, &value, 4);
  } else if (s.iostat_kind == 1) {
    const auto v = static_cast<int16_t>(value);
    std::memcpy(p, &v, 2);
  } else {
    const auto v = static_cast<int8_t>(std::min(value, int32_t{127}));
    std::memcpy(p, &v, 1);
  }
}

void io_error(int n) {
  io().error_word = 1;
  if (n < 0) return report(-n + 50);
  if (handled(n + 50)) return;
  report(n + 50);
}

void end_of_file() {
  auto& s = io();
  s.error_word = 1;
  if (valid_unit(s.current_unit)) IOF77_h_.unit_table[s.current_unit] |= OMBRA_UNIT_AT_EOF;
  if (s.end_label) {
    store_iostat(-1);
    resume_at(s.end_label);
  }
  if (s.err_label) {
    store_iostat(-1);
    resume_at(s.err_label);
  }
  if (s.iostat_address) {
    store_iostat(-1);
    return;
  }
  report(kEndOfFile + 50);
}

void host_error(int code, const char* name) {
  if (code == -1) return io_error(kDiskFull);
  if (code == EMFILE || code == ENFILE) return io_error(kTooManyFiles);
  auto& s = io();
  s.error_word = 1;
  if (s.current_unit != -1 && handled(code + 210)) return;
  std::string_view op(name, 6);
  const size_t last = op.find_last_not_of(' ');
  op = op.substr(0, last == std::string_view::npos ? 0 : last + 1);
  char text[kReportLength];
  std::memset(text, ' ', sizeof text);
  size_t at = 0;
  auto put = [&](std::string_view part) {
    const size_t n = std::min(part.size(), sizeof text - at);
    std::memcpy(text + at, part.data(), n);
    at += n;
  };
  put("Windows NT error detected in ");
  put(op);
  put(":  ");
  put(system_text(code));
  error_text(std::string_view(text, at), true);
}

void write_failure(int code, const char* name) {
  if (code == ENOSPC) io_error(67);
  else host_error(code, name);
}

}  // namespace ombra::io

extern "C" {

void IOERR_h(const int16_t* n) { ombra::io::io_error(*n); }
void IOEOF_h() { ombra::io::end_of_file(); }
void IOPER_h(const int16_t* code, const char* name) { ombra::io::host_error(*code, name); }

}  // extern "C"
