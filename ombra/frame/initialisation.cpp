// Initialisation of the Fortran 77 run time by the Fortran 90 one.
#include "ombra/frame.h"
#include "ombra/frame/state.h"

namespace ombra {

StartupState startup;

}  // namespace ombra

extern "C" RT_API void F77INIT_h(int32_t* args) {
  using ombra::startup;
  startup.initialised = true;
  startup.argument_count = args[0];
  startup.next_argument = 1;
  if (args[0] > 0) startup.argument_vector = reinterpret_cast<char**>(static_cast<intptr_t>(args[1]));
  startup.third_word = args[2];
}
