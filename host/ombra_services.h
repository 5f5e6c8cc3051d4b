// Host services the Fortran 77 run time calls: console lines, the error-report
// service, the debugger channel, the host error number, version and system
// queries, and running a command line.
//
// What callers rely on:
//  - console output goes straight to descriptor 1, the error console to
//    descriptor 2, after what the C stream holds is flushed (so the order with
//    the C streams and the Fortran units stands, and nothing waits in a
//    buffer at an exit or crash); a whole line is the text followed by a line
//    feed, written in one call, a partial line is the text alone, newline()
//    writes the line feed; a count of 0 or less writes no text;
//  - error_report() shows the text on standard error as one line and returns;
//  - debugger_output() hands a text to an attached debugger; there is none on
//    this host, so the text is only kept as the last one sent;
//  - os_info() never answers 3: debugger strings are always sent.
#pragma once

#include <cstdint>
#include <string>

namespace host {

enum class Console { standard, error };

void console_line(Console c, const char* text, int32_t count);   // whole line
void console_append(Console c, const char* text, int32_t count); // partial line
void console_newline(Console c);
// One line from standard input without its line feed, taking no byte past
// it; false when no byte came (the end of the input).
bool read_input_line(std::string& text);
// The same after flushing standard output, without a carriage return
// before the line feed.
bool console_read_line(std::string& line);

void error_report(const char* text, int32_t length);

void debugger_output(const char* text);
const std::string& last_debugger_output();

int get_errno();
void set_errno(int value);

int32_t os_info();
int32_t orc_lib_version();
uint32_t console_handle(int which);
int32_t underflow_count();
int run_command(const char* command_line);

}  // namespace host
