// Start-up of the Fortran 77 run time and the ways a program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/process.h"
#include "tests/support/child.h"

using testing_support::run_in_child;

namespace {

// A path record starts with a 16-bit length and its text is bounded by that alone, not by a
// terminator. Address 0 means that the handle has no name.
std::string handle_name(int h) {
  const auto* r = reinterpret_cast<const int16_t*>(LIB_h_.handles.path_record[h]);
  return r ? std::string(reinterpret_cast<const char*>(r + 1), static_cast<size_t>(*r)) : "";
}

TEST(F77Init, RecordsArgumentsAndSetsTheBlocks) {
  // Start-up writes the global blocks, so it runs in a child and leaves those of the test process
  // as they were.
  auto r = run_in_child([] {
    unsetenv("OMBRAPRECON");
    char* argv[] = {const_cast<char*>("prog"), const_cast<char*>("x"), nullptr};
    // The block carries the argument count and the vector's address, squeezed into 32 bits. The
    // test below expects that same address to be recorded, not the address of a copy.
    int32_t block[3] = {2, static_cast<int32_t>(reinterpret_cast<intptr_t>(argv)), 7};
    F77INIT_h(block);
    std::printf("%d %d %d %d\n", LIB_h_.argument_count,
                LIB_h_.argument_vector == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argv)),
                LIB_h_.next_argument, LIBCOM_h_.initialised_flag);
    std::printf("%d %d %u %u %d\n", LIBCOM_h_.fail_state, LIB_h_.error_unit, LIB_h_.random_state[0],
                LIB_h_.random_state[1], LIB_h_.dump_core_flag);
    std::printf("%s %s %s [%s]\n", handle_name(0).c_str(), handle_name(1).c_str(), handle_name(2).c_str(),
                handle_name(3).c_str());
    std::printf("%g %g %g %g %g %d\n", LIBCOM_h_.scale, LIBCOM_h_.cos_angle, LIBCOM_h_.sin_angle,
                LIBCOM_h_.c1, LIBCOM_h_.c2, LIB_h_.polygon_chains[7]);
    // A program initialising itself afterwards changes nothing; the
    // temporary names already start at 1.
    OMBRAINIT__();
    // A program initialisation on its own records a count of 0, so the 2 printed here shows that
    // the first start's arguments survive.
    std::printf("%d %d\n", LIB_h_.argument_count, LIB_h_.temporary_path_flag == 1);
  });
  EXPECT_EQ(r.out,
            "2 1 1 1\n"
            "-1 0 45 1 0\n"
            "stdin stdout stderr []\n"
            "1 1 0 0 1 -1\n"
            "2 1\n");
  EXPECT_TRUE(r.exited(0));
}

TEST(F77Init, UnopenedHandlesAreZeroFromTheStart) {
  for (int h = 0; h < OMBRA_HANDLE_COUNT; ++h) {
    if (h < 3 && LIB_h_.handles.path_record[h]) continue;  // named by an earlier initialisation
    EXPECT_EQ(LIB_h_.handles.path_record[h], 0u) << h;
    EXPECT_EQ(LIB_h_.handles.cache_buffer[h], 0u) << h;
  }
  EXPECT_EQ(LIBCOM_h_.preexit_flag, 0);
  // The report buffer starts as blanks, not zeros.
  EXPECT_EQ(std::string(LIB_h_.report_buffer, 160), std::string(160, ' '));
}

TEST(OmbraInit, ProgramInitialisation) {
  auto r = run_in_child([] {
    unsetenv("OMBRAPRECON");
    OMBRAINIT_();
    std::printf("%d %d %d %d %d\n", LIB_h_.argument_count, LIB_h_.next_argument, LIB_h_.debugger_flag,
                LIB_h_.temporary_path_flag, LIBCOM_h_.fail_message);
  });
  EXPECT_EQ(r.out, "0 1 0 1 0\n");
}

struct EndCase {
  const char* name;
  void (*body)();
  const char* out;
  int code;
};

TEST(Exit, CodesAndTexts) {
  // The system keeps the low eight bits of an exit status, so -1 becomes 255. STOP_h drops
  // trailing blanks and writes nothing for a blank text. QUIT_CLEANUP_h has to come before
  // LIB_QUIT_HANDLER_h, which writes the text given there between two line feeds, even when it is
  // empty.
  const EndCase cases[] = {
      {"EXIT# 3", [] { const int16_t c = 3; EXIT_h(&c); }, "", 3},
      {"EXIT -1", [] { const int16_t c = -1; EXIT(&c); }, "", 255},
      {"EXIT_ 0", [] { const int16_t c = 0; EXIT_(&c); }, "", 0},
      {"EXIT#1", [] { EXIT_h1(); }, "", 0},
      {"EXIT1#", [] { EXIT1_h(); }, "", 0},
      {"DEBUGEXIT#", [] { DEBUGEXIT_h(); }, "", 0},
      {"STOP# text", [] { STOP_h("done   ", 7); }, "**** STOP: done\n", 0},
      {"STOP# blank", [] { STOP_h("    ", 4); }, "", 0},
      {"quit handler", [] { QUIT_CLEANUP_h("bye", 3); LIB_QUIT_HANDLER_h(nullptr); }, "\nbye\n", 0},
      {"quit blank", [] { QUIT_CLEANUP_h("", 0); LIB_QUIT_HANDLER_h(nullptr); }, "\n\n", 0},
  };
  for (const auto& c : cases) {
    auto r = run_in_child([&c] {
      unsetenv("OMBRAPRECON");
      OMBRAINIT__();
      c.body();
    });
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_TRUE(r.exited(c.code)) << c.name << " " << r.exit_code;
  }
}

TEST(Pause, RunsCommandsUntilABlankLine) {
  const std::string prompt = "Enter system command or press ENTER key to restart: ";
  // The output "hi" follows the prompt directly, because the line read is not echoed, and a line
  // feed is written before the next prompt. Three blanks count as a blank line and end the loop.
  auto r = run_in_child(
      [] {
        PAUSE_h("wait  ", 6);
        std::printf("|after\n");
      },
      "echo hi\n   \n");
  EXPECT_EQ(r.out, "***Pause: wait\n" + prompt + "hi\n\n" + prompt + "|after\n");
  // The program's next console READ gets the line after the blank one.
  auto rest = run_in_child(
      [] {
        // A lone carriage return counts as blank too. PAUSE_h must not read ahead past the line
        // feed, or "next line" would be lost to GETCL1_h.
        PAUSE_h("", 0);
        char line[16];
        int16_t n = 0;
        GETCL1_h(line, &n, sizeof line);
        std::printf("|%.*s\n", n, line);
      },
      "\r\nnext line\nlast\n");
  EXPECT_EQ(rest.out, "***Pause: \n" + prompt + "|next line\n");
  // With no input given, the prompt appears once and the program goes on instead of asking again.
  auto eof = run_in_child([] { PAUSE_h("", 0); std::printf("|after\n"); });
  EXPECT_EQ(eof.out, "***Pause: \n" + prompt + "|after\n");
}

TEST(Versions, Numbers) {
  // The number 125 and the text "1.25" below state the same version and have to change together.
  EXPECT_EQ(_get_ombralib_ver(), 125);
  EXPECT_EQ(_get_compiled_orclib_ver(), 130);
  EXPECT_EQ(_invalid_orclib_ver(), 0);
  char text[8];
  OMBRA_LIBRARY_VERSION_h(text, sizeof text);
  EXPECT_EQ(std::string(text, sizeof text), "1.25    ");
  int32_t n = -1;
  UNDERFLOW_COUNT_h(&n);
  EXPECT_EQ(n, 0);
  VALIDATE_ORC_LIBRARY_h();  // a recent host: returns
}

}  // namespace
