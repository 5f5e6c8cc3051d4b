// Start-up and exit as the rest of the library calls them.
#pragma once

#include <string>
#include <string_view>

namespace ombra {

// Hands a text to an attached debugger, unless the host says there is no
// debugger channel (operating-system kind 3).
void send_debugger_string(const std::string& text);

// The text-drawing state in LIBCOM#_ as start-up leaves it (no font, font
// code 0, size 1, angle and slant 0) and empty polygon chains.
void reset_drawing_state();

// The common steps of both initialisation entries.
void common_initialisation();

// OMBRAPRECON: parses the value and preconnects each entry; raises 189 or
// 190 and stops at the first bad entry.
void preconnect_from_environment();

}  // namespace ombra
