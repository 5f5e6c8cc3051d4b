// The run-time error system as the rest of the library calls it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ombra {

// Message N of the table, without its '#'; numbers outside 0-190 give
// message 0.
std::string_view message(int n);

// FAIL#: reports run-time error N and ends the program.  Returns only when
// the report went to a debugger; the caller then abandons its operation.
void fail(int n);

// The fatal path shared by the FAIL family and ERROR#: tidy (when asked) and
// hand to ERRTEXT#.
void report_fatal(std::string_view text, bool tidy);

// ERRTEXT#: the final reporter.
void error_text(std::string_view text, bool fatal);

// NEATEN#.
void neaten(std::string_view in, char* out, int32_t out_len);

// EXIT#, from inside the library.
[[noreturn]] void exit_program(int32_t code);

// The special reports of the checks (FAIL1#): message N with up to four
// values.
void special_fail(int32_t n, uint32_t a, uint32_t b, uint32_t c, uint32_t d);

// The host's strerror text for CODE.
std::string_view system_text(int code);

}  // namespace ombra
