// The Fortran 77 run time loads and can be initialised by the Fortran 90 one.
#include <gtest/gtest.h>

#include "ombra/frame.h"

TEST(F77Init, AcceptsTheThreeWordBlock) {
  char* argv[] = {const_cast<char*>("prog"), nullptr};
  int32_t block[3] = {1, static_cast<int32_t>(reinterpret_cast<intptr_t>(argv)), 7};
  F77INIT_h(block);
  SUCCEED();
}
