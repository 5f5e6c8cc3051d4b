// Texts for an attached debugger.
#include <cstdio>

#include "ombra/console.h"
#include "ombra/frame/startup.h"

extern "C" {

// A null pointer is sent as an empty string.
RT_API void outputdebugstring(const char* text) { ombra::send_debugger_string(text ? text : ""); }

RT_API void SendAddresses(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // The text is always 54 characters, each address taking ten, so it fits with its NUL.
  char text[128];
  std::snprintf(text, sizeof text, "ADDRESSES 0x%08x 0x%08x 0x%08x 0x%08x\n", a, b, c, d);
  ombra::send_debugger_string(text);
}

}  // extern "C"
