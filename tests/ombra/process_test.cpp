// Command line, environment and processes: the recorded arguments, numbers
// from them, keyboard lines, variables, commands and programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/process.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

using testing_support::run_in_child;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

int32_t len(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Records ARGS (program name first) as the initialisation would.
class Arguments : public ::testing::Test {
 protected:
  // The strings are moved into the fixture before their addresses are taken, because vector_
  // points into them; the pointers hold until the next record. Index 0 is the program name, so the
  // walk starts at 1.
  void record(std::vector<std::string> args) {
    args_ = std::move(args);
    vector_.clear();
    for (std::string& a : args_) vector_.push_back(a.data());
    LIB_h_.argument_count = static_cast<int32_t>(vector_.size());
    LIB_h_.argument_vector = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vector_.data()));
    LIB_h_.next_argument = 1;
  }
  // The block is global and outlives the fixture, so without this a later test could read freed
  // strings. next_argument can stay, since record sets it again.
  void TearDown() override {
    LIB_h_.argument_count = 0;
    LIB_h_.argument_vector = 0;
  }
  static std::string next(int32_t n = 8) {
    std::string out(static_cast<size_t>(n), '?');
    CMNAM_h(out.data(), n);
    return out;
  }

 private:
  std::vector<std::string> args_;
  std::vector<char*> vector_;
};

// Past the last argument the walk gives blanks, on a repeated call too, until CMNAMR goes back to
// the first. The counts leave out the program name, so three recorded strings count as 2.
TEST_F(Arguments, WalkCountAndNumber) {
  record({"prog", "A", "B"});
  EXPECT_EQ(next(), "A       ");
  EXPECT_EQ(next(), "B       ");
  EXPECT_EQ(next(), "        ");
  EXPECT_EQ(next(), "        ");
  CMNAMR();
  EXPECT_EQ(next(), "A       ");
  EXPECT_EQ(CMNARGS_h(), 2);
  EXPECT_EQ(IARGC_(), 2);
  std::string arg(6, '?');
  // Index 0 is the program name. With three strings recorded, 3 is already out of range and blanks
  // the field, as negative indexes do.
  for (const auto& [n, expected] : std::vector<std::pair<int32_t, std::string>>{
           {0, "prog  "}, {2, "B     "}, {-1, "      "}, {3, "      "}, {INT_MIN, "      "}}) {
    GETARG(&n, arg.data(), 6);
    EXPECT_EQ(arg, expected) << n;
  }
  CMPROGNM_(arg.data(), 3);
  EXPECT_EQ(arg.substr(0, 3), "pro");
  GET_PROGRAM_NAME_h(arg.data(), 6);
  EXPECT_EQ(arg, "prog  ");
}

// With nothing recorded there is not even a program name to leave out, so the count is 0 - 1 = -1.
// CMNUM_h then returns 1 and leaves n alone.
TEST_F(Arguments, NoArgumentsAfterAProgramInitialisesItself) {
  record({});
  EXPECT_EQ(CMNARGS(), -1);
  EXPECT_EQ(IARGC(), -1);
  std::string line(6, '?');
  COMMAND_LINE_h(line.data(), 6);
  EXPECT_EQ(line, "      ");
  CMPROGNM_h(line.data(), 6);
  EXPECT_EQ(line, "      ");
  const int32_t zero = 0;
  GETARG_(&zero, line.data(), 6);
  EXPECT_EQ(line, "      ");
  int32_t n = 77;
  EXPECT_EQ(CMNUM_h(&n), 1);
  EXPECT_EQ(n, 77);
}

TEST_F(Arguments, NumbersFromArguments) {
  // A result of 1 means failure, and n then keeps the digits taken so far: 2147483648 stops at
  // 214748364, because the 8 would pass INT_MAX. A blank ends the number without an error, a
  // letter does not. Only 80 characters of the argument are looked at, so 79 zeros and "42" yield
  // 4.
  struct Case {
    std::string arg;
    int32_t result, n;
  } cases[] = {
      {"12", 0, 12},
      {"-7", 0, -7},
      {"+", 0, 0},
      {"-", 0, 0},
      {"12A", 1, 12},
      {"12 34", 0, 12},
      {"12345678901", 1, 1234567890},
      {"2147483647", 0, INT_MAX},
      {"-2147483648", 0, INT_MIN},
      {"2147483648", 1, 214748364},
      {std::string(100, '9'), 1, 999999999},
      {std::string(78, '0') + "42", 0, 42},  // the area's end ends the number
      {std::string(79, '0') + "42", 0, 4},
  };
  for (const Case& c : cases) {
    // The argument after c.arg tells whether CMNUM_h moved on or stayed.
    record({"prog", c.arg, "next"});
    int32_t n = -99;
    EXPECT_EQ(CMNUM_h(&n), c.result) << c.arg;
    EXPECT_EQ(n, c.n) << c.arg;
    // A failure leaves the argument to be read again.
    EXPECT_EQ(next(4), c.result ? c.arg.substr(0, 4) + std::string(4 - std::min<size_t>(4, c.arg.size()), ' ')
                                : "next")
        << c.arg;
  }
}

TEST_F(Arguments, CommandLineJoinsWithSingleBlanks) {
  // The empty and the blank argument add nothing, not even a separator, and the long one is cut to
  // 128 characters. That makes 6 + 128 + 2 characters, and 14 blanks fill the field of 150.
  record({"prog", "A", "", "  ", "B C", std::string(200, 'x'), "D"});
  std::string line(150, '?');
  COMMAND_LINE_h(line.data(), 150);
  EXPECT_EQ(line, "A B C " + std::string(128, 'x') + " D" + std::string(14, ' '));
  std::string short_line(3, '?');
  COMMAND_LINE(short_line.data(), 3);
  EXPECT_EQ(short_line, "A B");
  COMMAND_LINE_(short_line.data(), 0);
}

TEST(Process, CnumIsLeftJustifiedOrAsterisks) {
  // A number that does not fit turns the whole field into asterisks rather than losing digits. The
  // sign takes a place: -5 needs two and INT_MIN eleven.
  struct Case {
    int32_t n, width;
    std::string text;
  } cases[] = {
      {0, 3, "0  "},
      {12345, 3, "***"},
      {-5, 1, "*"},
      {-5, 2, "-5"},
      {INT_MIN, 11, "-2147483648"},
      {INT_MIN, 10, "**********"},
      {INT_MAX, 20, "2147483647          "},
      {INT_MIN, 20, "-2147483648         "},
      {7, 0, ""},
  };
  for (const Case& c : cases) {
    std::string out(static_cast<size_t>(c.width), '?');
    CNUM_h(out.data(), c.width, &c.n);
    EXPECT_EQ(out, c.text) << c.n << " " << c.width;
  }
}

// Runs BODY in a child with INPUT on standard input, from a file or from a
// pipe that a second child fills.
testing_support::ChildResult with_input(bool from_pipe, const std::string& input, const std::function<void()>& body) {
  if (!from_pipe) return run_in_child(body, input);
  return run_in_child([&] {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The writer must be a process of its own: the 100000-character line is more than a Linux pipe
    // holds by default, so writing it all before reading would block.
    if (fork() == 0) {
      close(fds[0]);
      for (size_t done = 0; done < input.size();) {
        const ssize_t n = write(fds[1], input.data() + done, input.size() - done);
        if (n <= 0) _exit(1);
        done += static_cast<size_t>(n);
      }
      _exit(0);
    }
    // The reader must close its own write end, or the pipe would never report end of file.
    close(fds[1]);
    dup2(fds[0], 0);
    close(fds[0]);
    body();
  });
}

TEST(Process, KeyboardLinesFromFilesAndPipes) {
  const std::string long_line(100000, 'L');
  // A reader that took too much can seek back in a file but not in a pipe, so both are tried.
  for (bool from_pipe : {false, true}) {
    const auto r = with_input(from_pipe, "ABC\r\nlonger line\n\nab\n" + long_line + "\nrest", [] {
      char line[6];
      int16_t n = 0;
      for (int i = 0; i < 3; ++i) {
        // The length counts the characters stored, a carriage return included. The rest of "longer
        // line" is thrown away, so the third call sees the empty line.
        GETCL_h(line, &n, 6);
        std::printf("%d [%.6s]\n", n, line);
      }
      std::memset(line, '?', 6);
      // GETCL1_h does not pad, which the question marks make visible.
      GETCL1_h(line, &n, 6);
      std::printf("%d [%.6s]\n", n, line);
      GETCL_h(line, &n, 6);
      std::printf("%d [%.6s]\n", n, line);
      // Nothing past the line feed was taken.
      char rest[16] = {};
      const ssize_t got = ::read(0, rest, sizeof rest);
      std::printf("[%.*s]\n", static_cast<int>(got), rest);
      GETCL_h(line, &n, 6);
      std::printf("%d [%.6s]\n", n, line);
      GETCL_h(line, &n, 6);
      std::printf("%d\n", n);
    });
    EXPECT_EQ(r.out, "4 [ABC\r  ]\n6 [longer]\n0 [      ]\n2 [ab????]\n6 [LLLLLL]\n[rest]\n-1 [      ]\n-1\n")
        << from_pipe;
    // A last line without a line feed still counts; -1 comes with the call after it.
    const auto last = with_input(from_pipe, "no end", [] {
      char line[8];
      int16_t n = 0;
      GETCL_h(line, &n, 8);
      std::printf("%d [%.8s]\n", n, line);
      GETCL_h(line, &n, 8);
      std::printf("%d\n", n);
    });
    EXPECT_EQ(last.out, "6 [no end  ]\n-1\n") << from_pipe;
  }
}

TEST(Process, EnvironmentVariables) {
  const auto r = run_in_child([] {
    // Of the 200 characters 160 arrive, although the field has room for 170.
    setenv("OMBRA_T", std::string(200, 'v').c_str(), 1);
    std::string out(170, '?');
    GETENV_h(out.data(), 170, "OMBRA_T  ", 9);
    std::printf("%zu\n", out.find_last_not_of(' ') + 1);
    char v[4];
    DOSPARAM_h("OMBRA_T", v, 7, 4);
    std::printf("[%.4s]\n", v);
    GETENV_h(v, 4, "OMBRA_NONE", 10);
    std::printf("[%.4s]\n", v);
    int16_t e = -5;
    // Trailing blanks are cut from name and value, and a blank value sets an empty variable rather
    // than removing it.
    PUTENV_h("X  ", "1 ", &e, 3, 2);
    std::printf("%d [%s]\n", e, std::getenv("X"));
    PUTENV_h("Y", "  ", &e, 1, 2);
    std::printf("%d [%s]\n", e, std::getenv("Y"));
    PUTENV_h("   ", "V", &e, 3, 1);
    std::printf("%d\n", e);
    const std::string long_name(160, 'N');
    PUTENV_h(long_name.data(), "V", &e, 160, 1);
    std::printf("%d %d\n", e, std::getenv(long_name.c_str()) != nullptr);
    // Name, equals sign and value share 160 characters: "X=" takes two, so 158 of the 300 are
    // kept, and e is still 0.
    PUTENV_h("X", std::string(300, 'w').data(), &e, 1, 300);
    std::printf("%d %zu\n", e, std::strlen(std::getenv("X")));
  });
  EXPECT_EQ(r.out, "160\n[vvvv]\n[    ]\n0 [1]\n0 []\n-1\n-1 0\n0 158\n");
}

TEST(Process, CissueRunsACommandLineThroughTheShell) {
  const auto r = run_in_child([] {
    struct {
      const char* command;
    } cases[] = {{"exit 3"}, {"true"}, {"kill -9 $$"}, {"echo 'a  b' \"$HOME\" > /dev/null; exit 0"}};
    std::printf("start\n");
    // A command killed by a signal reports 128 plus the signal's number, so signal 9 gives 137.
    for (const auto& c : cases) {
      int16_t e = -5;
      CISSUE_h(c.command, &e, static_cast<int32_t>(std::strlen(c.command)));
      std::printf("%d\n", e);
    }
    int16_t e = -5;
    CISSUE("echo \"two  blanks\"   ", &e, 22);
    CISSUE_("", &e, 0);
    std::printf("%d\n", e);
  });
  EXPECT_EQ(r.out, "start\n3\n0\n137\n0\ntwo  blanks\n0\n");
}

TEST(Process, StartProcessSpawnsWithoutAShell) {
  TempDir dir;
  const auto r = run_in_child([&] {
    std::printf("before\n");
    const std::string sh = "/bin/sh", printf_program = "printf", args = "\"%s|\"  \"a  b\" c";
    // Quotes group blanks into one argument; nothing is re-split or re-quoted.
    const int32_t printed = START_PROCESS_h(printf_program.data(), args.data(), len(printf_program), len(args));
    std::printf("\n%d\n", printed);
    const std::string exit5 = "-c \"exit 5\"";
    std::printf("%d\n", START_PROCESS_h(sh.data(), exit5.data(), len(sh), len(exit5)));
    errno = 0;
    const int32_t missing = START_PROCESS_h("no-such-program", " ", 15, 1);
    std::printf("%d %d\n", missing, errno);
    // Only descriptors 0-2 reach the program.
    ASSERT_EQ(dup2(1, 7), 7);
    // Descriptor 7 has no close-on-exec flag after dup2, so START_PROCESS_h itself must keep it
    // from the program. The probe exits with 1 if it finds it.
    const std::string probe = "-c \"test -e /proc/self/fd/7 && exit 1; exit 0\"";
    std::printf("%d\n", START_PROCESS_h(sh.data(), probe.data(), len(sh), len(probe)));
  });
  EXPECT_EQ(r.out, "before\na  b|c|\n0\n5\n-1 2\n0\n");
}

TEST(Process, SpawnProcessLeavesNoZombie) {
  TempDir dir;
  const auto r = run_in_child([&] {
    const std::string marker = dir.file("done");
    const std::string command = "/bin/sh -c \"touch '" + marker + "'\"";
    // With 1 as the last argument the call waits, so the marker must exist on the next line. A
    // program that cannot be started gives 2 with or without waiting.
    std::printf("%d\n", _spawn_process(command.c_str(), "title", 1));
    std::printf("%d\n", access(marker.c_str(), F_OK));
    std::printf("%d\n", _spawn_process("no-such-program x", nullptr, 1));
    std::printf("%d\n", _spawn_process("/bin/true", "title", 0));
    std::printf("%d\n", _spawn_process("no-such-program", nullptr, 0));
    errno = 0;
    // A child left behind would make waitpid return 0 or its process number; -1 with errno 10,
    // ECHILD, shows that there is none.
    const int waited = waitpid(-1, nullptr, WNOHANG);
    std::printf("%d %d\n", waited, errno);
  });
  EXPECT_EQ(r.out, "0\n0\n2\n0\n2\n-1 10\n");
}

TEST(Process, ProgramDirectoryAndHelpViewer) {
  char exe[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  std::string dir(exe);
  dir.resize(dir.rfind('/'));
  char out[PATH_MAX];
  _extract_path(out, sizeof out);
  EXPECT_EQ(std::string(out), dir);
  std::memset(out, '?', sizeof out);
  // A buffer of exactly the path's length has no room for the terminator; the result is then an
  // empty string and not a cut path.
  _extract_path(out, static_cast<int>(dir.size()));
  EXPECT_STREQ(out, "");
  EXPECT_EQ(out[1], '?');

  TempDir temp;
  auto help = [&](bool with_file) {
    return run_in_child([&] {
      ASSERT_EQ(chdir(temp.path().c_str()), 0);
      // PATH holds just the temporary directory, so no viewer is found and the run with the file
      // fails one step later than the run without it.
      setenv("PATH", temp.path().c_str(), 1);
      if (with_file) write_file("ombra.hlp", "");
      _invoke_help_system();
    });
  };
  EXPECT_EQ(help(false).err, "Cannot find the help file!\n");
  EXPECT_EQ(help(true).err, "Cannot invoke the help system!");
}

TEST(Process, SleepAndSound) {
  const auto r = run_in_child([] {
    // The wait of 1e30 must return like the negative and NaN ones, or the child would never reach
    // its print.
    const float waits[] = {-1.0F, std::nanf(""), 0.5F, 1e30F, -1e30F};
    for (const float& w : waits) SLEEP_h(&w);
    std::printf("%u\n", sleep(0));
    const int16_t frequency = 400, duration = 1;
    SOUND_h(&frequency, &duration);
    beep(1000, 0);
  });
  EXPECT_EQ(r.out, "0\n");  // no bell into redirected output
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
