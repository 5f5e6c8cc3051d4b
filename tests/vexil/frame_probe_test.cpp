// The frame seen from a C program built with gcc -m32 against include/:
// exact standard error and exit status of STOP, PAUSE, crash and ioerr.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/child.h"

using testing_support::run_program;

namespace {

TEST(FrameFromC, EndingsAndTexts) {
  auto stop = run_program(FRAME_PROBE, {"stop"});
  EXPECT_EQ(stop.err, "Fortran-90 STOP\n");
  EXPECT_TRUE(stop.exited(0));

  auto text = run_program(FRAME_PROBE, {"stop-text"});
  EXPECT_EQ(text.err, "STOP: 1\n");
  EXPECT_TRUE(text.exited(0));

  auto pause = run_program(FRAME_PROBE, {"pause"}, "\n");
  EXPECT_EQ(pause.err,
            "Fortran-90 PAUSE\n\nType carriage return to continue\n"
            "Fortran-90 execution continues...\n");
  EXPECT_EQ(pause.out, "continued\n");

  auto crash = run_program(FRAME_PROBE, {"crash"});
  EXPECT_EQ(crash.err, "Error: Bad value 5 in X\nProgram terminated by fatal error\n\n");
  EXPECT_EQ(crash.signal, SIGABRT);

  auto io = run_program(FRAME_PROBE, {"ioerr"});
  EXPECT_EQ(io.err, "Error: Unit 12 is not connected\n\nProgram terminated by fatal I/O error\n\n");
  EXPECT_EQ(io.signal, SIGABRT);

  auto iostat = run_program(FRAME_PROBE, {"iostat"});
  EXPECT_EQ(iostat.out, "7\n");
  EXPECT_TRUE(iostat.exited(3));
}

}  // namespace
