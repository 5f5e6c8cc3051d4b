// What the Fortran 77 run time records at initialisation.
#pragma once

#include <cstdint>

namespace ombra {

struct StartupState {
  bool initialised = false;
  int32_t argument_count = 0;
  char** argument_vector = nullptr;
  int32_t next_argument = 1;
  int32_t third_word = 0;
};

extern StartupState startup;

}  // namespace ombra
