// Initialisation of the Fortran 77 run time: by the Fortran 90 run time
// (F77INIT#, every call runs every step) or by a Fortran 77 program
// (OMBRAINIT__, once).
#include <cstdio>

#include "host/ombra_services.h"
#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/frame/startup.h"
#include "ombra/lib/file_handles.h"
#include "ombra/lib/temporary_names.h"

namespace ombra {

namespace {

// Narrows to 32 bits, the width in which the blocks hold addresses.
uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// A cosine of 1 with a sine of 0 is a rotation by zero degrees, and the scale of 1.0 leaves sizes
// as they are. Each polygon chain gets -1 and not 0.
void reset_drawing_state() {
  LIBCOM_h_.font_block = 0;
  LIBCOM_h_.font_code = 0;
  LIBCOM_h_.scale = 1.0;
  LIBCOM_h_.cos_angle = 1.0;
  LIBCOM_h_.sin_angle = 0.0;
  LIBCOM_h_.c1 = 0.0;
  LIBCOM_h_.c2 = 1.0;
  for (int32_t& chain : LIB_h_.polygon_chains) chain = -1;
}

// The line is 54 characters with its newline (10 for the lead, four addresses of 10, three
// blanks), well inside the 128 of the buffer. The order of the addresses is part of the text's
// format, as nothing labels them.
void announce_blocks() {
  char text[128];
  std::snprintf(text, sizeof text, "ADDRESSES 0x%08x 0x%08x 0x%08x 0x%08x\n", address_of(&LIBCOM_h_),
                address_of(&LIB_h_), address_of(&IOF77_h_), address_of(&LIB_h_.debugger_flag));
  send_debugger_string(text);
}

}  // namespace

// Every string for the debugger passes through here, failure and pre-exit notices included, so an
// os_info() of 3 silences them all.
void send_debugger_string(const std::string& text) {
  if (host::os_info() == 3) return;
  host::debugger_output(text.c_str());
}

// Shared by both entries, and repeated in full on each F77INIT_h call, which also puts the random
// state back to 45 and 1. error_unit is cleared before the preconnections because their OPENs can
// report errors, and the report header is built from that field: 0 means no unit is named. The
// initialised flag is set at the very end, so it marks a completed run when OMBRAINIT__ is the
// caller.
void common_initialisation() {
  reset_drawing_state();
  name_standard_handles();
  reset_temporary_names();
  for (int i = 0; i < 3; ++i) LIB_h_.console_handles[i] = host::console_handle(i);
  LIB_h_.error_unit = 0;
  LIB_h_.random_state[0] = 45;
  LIB_h_.random_state[1] = 1;
  preconnect_from_environment();
  LIBCOM_h_.fail_state = -1;
  LIB_h_.dump_core_flag = 0;
  VALIDATE_ORC_LIBRARY_h();
  LIBCOM_h_.initialised_flag = 1;
}

}  // namespace ombra

extern "C" {

// Sets the flag first, so an OMBRAINIT__ call made from here on returns at once. args[0] is the
// argument count and args[1] the address of the vector, which is read only for a positive count;
// otherwise argument_vector keeps its former value.
RT_API void F77INIT_h(int32_t* args) {
  LIBCOM_h_.initialised_flag = 1;
  ombra::announce_blocks();
  LIB_h_.argument_count = args[0];
  LIB_h_.next_argument = 1;
  if (args[0] > 0) LIB_h_.argument_vector = static_cast<uint32_t>(args[1]);
  ombra::common_initialisation();
}

// Does nothing once either entry has set the flag. Unlike F77INIT_h, it clears debugger_flag, so
// until something sets that flag again only the environment setting selects debugger reporting. It
// announces no block addresses and starts with an argument count of 0.
RT_API void OMBRAINIT__(void) {
  if (LIBCOM_h_.initialised_flag & 1) return;
  LIBCOM_h_.fail_message = 0;
  host::set_errno(0);
  LIBCOM_h_.initialised_flag = 0;
  LIB_h_.debugger_flag = 0;
  LIB_h_.argument_count = 0;
  LIB_h_.next_argument = 1;
  ombra::common_initialisation();
}

// A second symbol for the same code. An alias has to name a function defined in the same source
// file, so the two must stay together.
RT_API void OMBRAINIT_(void) __attribute__((alias("OMBRAINIT__")));

}  // extern "C"
