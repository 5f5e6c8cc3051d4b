// The host's window-output and print services.  This host has neither
// windows nor printers: each window's records go to "window-H.txt" and each
// printer unit's job to "printer-U.txt" in the current directory (H the
// window handle, U the unit number, in decimal).
//
// What callers rely on:
//  - window_output() and print_string() append TEXT (one record) and a line
//    feed; each call writes at once, so a crash loses nothing already sent;
//  - clear_window() empties the window's file; printer_close() ends the job:
//    the next print_string() for the unit starts a new file;
//  - each returns false when the file cannot be written.
#pragma once

#include <cstdint>

namespace host {

bool window_output(uint32_t window, const char* text, int32_t count);
bool clear_window(uint32_t window);
bool print_string(int32_t unit, const char* text, int32_t count);
bool printer_close(int32_t unit);

}  // namespace host
