// Program initialisation: the unit table, and the Fortran 77 run time.
#include "vexil/frame.h"
#include "vexil/frame/unit_hooks.h"
#include "ombra/frame.h"

namespace vexil {

UnitHooks unit_hooks;

}  // namespace vexil

namespace {

// The program's arguments; recorded for the host, not read back.
int32_t program_argc = 0;
char** program_argv = nullptr;

void record_arguments(int32_t argc, char** argv) {
  program_argc = argc;
  program_argv = argv;
}

}  // namespace

extern "C" {

RT_API void f90_init(int32_t argc, char** argv, int32_t third) {
  record_arguments(argc, argv);
  vexil::open_units();
  int32_t block[3] = {argc, static_cast<int32_t>(reinterpret_cast<intptr_t>(argv)), third};
  F77INIT_h(block);
}

RT_API void f90_init1(int32_t argc, char** argv) {
  record_arguments(argc, argv);
  vexil::open_units();
}

// One routine under two names.
RT_API void f90_init2(int32_t argc, char** argv) __attribute__((alias("f90_init1")));

}  // extern "C"
