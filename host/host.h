// The host layer: the services the two run-time libraries take from the host
// system, on POSIX.  Both libraries link their own copy; each copy keeps its
// own registry (windows, registration records).
//
// What callers rely on:
//  - the standard streams are the C library's stdin, stdout, stderr;
//  - a stream is a window only if it was registered here as one;
//  - failure() and message() return; message_box() writes its caption and
//    text to standard error and returns;
//  - exit_process() and abort_process() do not return.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace host {

// Standard streams and the errno cell.
FILE* standard_input();
FILE* standard_output();
FILE* standard_error();
int* errno_address();

// True for the streams that stand for standard input, output and error
// (descriptors 0, 1, 2): they are flushed and detached, never closed.
bool is_standard_stream(FILE* stream);

// Window streams: output to a window goes to a file; the registry says which
// streams were opened as windows.
void register_window(FILE* stream);
void unregister_window(FILE* stream);
bool is_window(FILE* stream);

// Opens a stream on window HANDLE, registered as a window.  The window is the
// file "window-H.txt" (H in unsigned decimal) in the current directory,
// emptied by the first open of H in the process and appended to by later
// ones; everything written reaches the file at each line end and each
// flush.  Reads come from the C library's standard input, a line at most at
// a time.  TITLE, MODE and the other words are the windowing library's and
// are not used.  Null with errno set when the file cannot be opened.
FILE* wopen(const char* title, const char* mode, int32_t style, uint32_t handle, int32_t x, int32_t y);
// Brings a console window up to date before a record: nothing to do here,
// the window's file is written as records end.
void win_coua_f(FILE* stream);

// Messages.
void message(const char* text);                    // shown to the user
void failure(const char* text);                    // fatal-error notice; returns
void message_box(const char* text, const char* caption, unsigned style);

// Process end.
[[noreturn]] void exit_process(int status);
[[noreturn]] void abort_process();

// Library registration at load.
std::string module_path(const void* address_in_module);  // empty if unknown
void* module_base(const void* address_in_module);
struct RoutineMap;
void register_library(const char* path, uint16_t version);
void register_map_info(void* module, const RoutineMap* map);
void put_exception_title(const char* title);
void put_exception_message(const char* text);
const char* exception_message();
void main_arguments(int32_t* argc, char*** argv);

// The routine-name map of a library: a header of nine words followed by the
// entry table.  Routines are named by the dynamic symbol table (dladdr), so
// the map registered here carries the header and no entries.
struct RoutineMap {
  uint32_t one;            // always 1
  uint32_t image_base;
  uint32_t image_last;
  uint32_t entry_count;
  uint32_t entry_table;
  uint32_t byte_size;
  uint32_t reserved[3];
};
static_assert(sizeof(RoutineMap) == 36);
const RoutineMap* registered_map(void* module);

// The library entry procedure shared by vexil and ombra: registration on the
// first process attach, then the library's own LibMain.
using LibMainFn = int32_t (*)(void* module, uint32_t reason, void* reserved);
int32_t library_entry(void* module, uint32_t reason, void* reserved, uint16_t version,
                      LibMainFn lib_main, const void* address_in_module);

}  // namespace host
