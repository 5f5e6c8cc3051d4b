// Placeholders for the editing start routines that the statement routines
// call; each is replaced by its real definition in the editing layer.
#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"

extern "C" {

RT_API int32_t init_linput(void) { crash("List-directed input is not available"); }

}  // extern "C"
