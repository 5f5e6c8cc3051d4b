// Placeholders for the editing start routines that the statement routines
// call; each is replaced by its real definition in the editing layer.
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"

extern "C" {

RT_API int32_t establish_format(const char*, int32_t, int32_t) {
  crash("Formatted transfers are not available");
}

RT_API int32_t init_loutput(void) { crash("List-directed output is not available"); }

}  // extern "C"
