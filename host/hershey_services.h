// Host services of the Hershey-font drawing routines: the font loader, the
// text attribute, polygon and screen-block services.
//
// What callers rely on:
//  - initialise_hershey() answers the address of a font block (see
//    hershey_font_file.h) built from HERSHEY.FNT, searched in the current
//    directory, then the program's directory, then the installed data
//    directory (the configured one, then share/ombra beside the library's
//    directory); 0 when none of them holds a sound file.  A loaded block is
//    kept and answered again.  After a failed search only a call with
//    search_again true searches again: the others answer 0 at once;
//  - set_text_attribute() answers 0: the library keeps the text state;
//  - delete_polygon() sets ERR to 0; delete_allocation() and
//    release_screen_block() do nothing (the records are the caller's).
#pragma once

#include <cstdint>
#include <string>

namespace host {

uint32_t initialise_hershey(bool search_again);
// Releases the loaded block and forgets a failed search (for tests).
void forget_hershey_font();
// The installed data directory, searched last.
std::string installed_data_directory();

int32_t set_text_attribute(const int16_t* font, const float* size, const float* angle, const float* slant);
void delete_polygon(const int16_t* handle, int16_t* err);
void delete_allocation(uint32_t record);
void release_screen_block(int32_t block);

}  // namespace host
