// OPEN and CLOSE as compiled code calls them: specifier checks, statuses,
// scratch files, re-OPEN, share modes and the reports of failures.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/sequential.h"
#include "vexil/units.h"

using testing_support::close_unit;
using testing_support::Open;
using testing_support::read_file;
using testing_support::run_in_child;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// Starts with its own newline, so after a message line that already ends in one the expected
// report has a blank line. Reports that do not come from I/O conditions, further down, have no
// blank line and say "fatal error" instead of "fatal I/O error".
const std::string kIoTail = "\nProgram terminated by fatal I/O error\n\n";
// Open takes RECL= as a pointer. These live at namespace scope because the copies of Open kept in
// the parameter table still point at them when the tests run.
const int32_t kZero = 0, kMinus = -5, kEighty = 80;

// One OPEN and the code it must give. The same number is expected twice, as the return value and
// as the stored IOSTAT; 0 stands for success.
struct Case {
  const char* what;
  Open open;
  // A null pointer leaves FILE= out altogether, as the SCRATCH case at the descriptor limit needs,
  // since SCRATCH together with FILE= is an error of its own (156).
  const char* file;  // in the test's directory: "present" exists, "absent" does not
  int32_t code;
  bool no_descriptor_left = false;  // every descriptor taken, and 0 free
};

class OpenConditions : public ::testing::TestWithParam<Case> {};

// Takes every descriptor the process may have, then frees 0: a new file's
// descriptor lands there and cannot be moved above the standard ones.
void take_every_descriptor() {
  // Lowers both the soft and the hard limit, so the loop below ends after at most 64 opens. The
  // limit cannot be raised again by an ordinary process, which is one reason to call this only in
  // a child.
  struct rlimit few = {64, 64};
  setrlimit(RLIMIT_NOFILE, &few);
  // The descriptors are dropped on purpose: nothing closes them before the child ends, and the
  // loop stops when open fails for want of a free one.
  while (open("/dev/null", O_RDONLY) >= 0) {
  }
  // open returns the lowest free descriptor, so the next file gets 0, and a second descriptor
  // cannot be had while it is held.
  close(0);
}

TEST_P(OpenConditions, ReturnsTheCodeToIostat) {
  const Case& c = GetParam();
  TempDir dir;
  write_file(dir.file("present"), "data\n");
  std::string path = c.file ? dir.file(c.file) : "";
  // The environment, the descriptor limit and the table of units are changed in the child, so one
  // case cannot affect the next. What the child prints comes back in r.out.
  auto r = run_in_child([&] {
    // Puts a scratch file into the directory that is searched for leftovers at the end.
    setenv("TMPDIR", dir.path().c_str(), 1);
    f90_init1(0, nullptr);
    SET_IOSTAT(0);  // as a fresh program has it, whatever ran before in this process
    // Comes after the library has started and directly before the OPEN, so that the shortage is
    // met by the OPEN and not by the setup.
    if (c.no_descriptor_left) take_every_descriptor();
    // The parameter is const and knows only a name relative to the directory; the copy receives
    // the full path, whose string outlives the call.
    Open o = c.open;
    if (c.file) o.file = path.c_str();
    int32_t code = o();
    std::printf("%d %d", code, _iostat());
  });
  // For a bad STATUS the child prints "163 163", for a successful OPEN "0 0".
  EXPECT_EQ(r.out, std::to_string(c.code) + " " + std::to_string(c.code)) << c.what;
  // Holds for successes and failures alike: neither a refused OPEN nor a plain one of an existing
  // file may truncate it.
  EXPECT_EQ(read_file(dir.file("present")), "data\n") << c.what;
  // A failed OPEN leaves no file of its own behind.
  if (c.code != 0) {
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string(), "present") << c.what;
  }
}

// Sets STATUS= alone, or nothing when the argument is null. The rest keeps Open's defaults, among
// them unit 10, which later tests close or write to without having set it.
Open with(const char* status = nullptr) { Open o; o.status = status; return o; }

// Expected codes are of two kinds: the library's own numbers, 147 and up here, and errno values of
// the host such as ENOENT, passed on unchanged. Specifier values match in either case ("old"
// passes), but a leading blank is not skipped (" OLD" gives 163). STATUS is checked before ACCESS:
// with both wrong, 163 is reported and not 164. A missing RECL for direct access (171) differs
// from a RECL that is not positive (213).
INSTANTIATE_TEST_SUITE_P(
    Specifiers, OpenConditions,
    ::testing::Values(
        Case{"bad STATUS", with("ANCIENT"), "present", 163},
        Case{"blank before OLD", with(" OLD"), "present", 163},
        Case{"lower-case old", with("old"), "present", 0},
        Case{"bad ACCESS", [] { Open o; o.access = "RANDOM"; return o; }(), "present", 164},
        Case{"bad FORM", [] { Open o; o.form = "BINARY"; return o; }(), "present", 165},
        Case{"direct without RECL", [] { Open o; o.access = "direct"; return o; }(), "present", 171},
        Case{"RECL zero", [] { Open o; o.recl = &kZero; return o; }(), "present", 213},
        Case{"RECL negative", [] { Open o; o.recl = &kMinus; return o; }(), "present", 213},
        Case{"direct with RECL", [] { Open o; o.access = "DIRECT"; o.recl = &kEighty; return o; }(),
             "present", 0},
        Case{"bad BLANK", [] { Open o; o.blank = "SOME"; return o; }(), "present", 166},
        Case{"bad POSITION", [] { Open o; o.position = "END"; return o; }(), "present", 167},
        Case{"bad ACTION", [] { Open o; o.action = "ALL"; return o; }(), "present", 168},
        Case{"bad DELIM", [] { Open o; o.delim = "BOTH"; return o; }(), "present", 169},
        Case{"bad PAD", [] { Open o; o.pad = "MAYBE"; return o; }(), "present", 170},
        Case{"first bad one is reported", [] { Open o; o.status = "X"; o.access = "Y"; return o; }(),
             "present", 163},
        Case{"SCRATCH with FILE=", with("SCRATCH"), "absent", 156},
        Case{"OLD missing", with("OLD"), "absent", 175},
        Case{"NEW existing", with("NEW"), "present", 176},
        Case{"unit 100", [] { Open o; o.unit = 100; return o; }(), "present", 147},
        Case{"unit -1", [] { Open o; o.unit = -1; return o; }(), "present", 147},
        Case{"missing directory", with(), "absent/x", ENOENT},
        Case{"directory read-write", with(), ".", EISDIR},
        Case{"SCRATCH at the descriptor limit", with("SCRATCH"), nullptr, EMFILE, true},
        Case{"NEW at the descriptor limit", with("NEW"), "absent", EMFILE, true},
        Case{"UNKNOWN new file at the descriptor limit", with(), "absent", EMFILE, true},
        Case{"REPLACE at the descriptor limit", with("REPLACE"), "absent", EMFILE, true},
        Case{"OLD at the descriptor limit", with("OLD"), "present", EMFILE, true},
        Case{"UNKNOWN old file at the descriptor limit", with(), "present", EMFILE, true}));

TEST(Open, UnhandledConditionIsFatalAndUnformattedDelimCrashesEvenWithIostat) {
  auto bad = run_in_child([] {
    f90_init1(0, nullptr);
    Open o = with("ANCIENT");
    // Tells the library that the caller handles no errors. The other tests keep Open's default and
    // get the code back.
    o.err = 0;
    o();
  });
  EXPECT_EQ(bad.err, "Error: Invalid value for STATUS= specifier\n" + kIoTail);
  EXPECT_TRUE(bad.aborted());

  TempDir dir;
  std::string path = dir.file("u");
  auto delim = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    o.form = "UNFORMATTED";
    o.delim = "QUOTE";
    // err keeps its default here, so an ordinary condition would come back as a code. DELIM= with
    // an unformatted file ends the program all the same, and through the general report instead of
    // the I/O one.
    o();
  });
  EXPECT_EQ(delim.err,
            "Error: The DELIM= specifier is not allowed for an UNFORMATTED file\n"
            "Program terminated by fatal error\n\n");
  EXPECT_TRUE(delim.aborted());
}

// 1024 characters exceed the library's own limit and give 174. 1023 pass that check and reach the
// host, whose errno value is returned.
TEST(Open, FileNameOf1024CharactersIsTooLong) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    std::string name(1024, 'n');
    Open o;
    o.file = name.c_str();
    std::printf("%d", o());
    name.resize(1023);
    // resize may invalidate the earlier pointer, so it is fetched again.
    o.file = name.c_str();
    std::printf(" %d", o());  // the host refuses a name component this long
  });
  EXPECT_EQ(r.out, "174 " + std::to_string(ENAMETOOLONG));
}

TEST(Open, DefaultNameIsFortDotUnitAndNewFilesStartEmpty) {
  TempDir dir;
  auto r = run_in_child([&] {
    // The default name is relative, so the child must stand in the temporary directory for fort.7
    // to appear there. If chdir fails nothing is printed and the comparison with "0 0" fails.
    if (chdir(dir.path().c_str()) != 0) return;
    f90_init1(0, nullptr);
    Open o;
    o.unit = 7;
    std::printf("%d", o());
    Open n;
    n.unit = 8;
    n.status = "NEW";
    n.action = "READ";
    std::printf(" %d", n());  // created even for reading
  });
  EXPECT_EQ(r.out, "0 0");
  struct stat st {};
  // An ASSERT, because st_size means something only after a successful stat.
  ASSERT_EQ(stat(dir.file("fort.7").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(stat(dir.file("fort.8").c_str(), &st), 0);
}

TEST(Open, ReplaceEmptiesAnExistingFile) {
  TempDir dir;
  std::string path = dir.file("r");
  write_file(path, "old contents\n");
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o = with("REPLACE");
    o.file = path.c_str();
    std::printf("%d", o());
    // Stored as OLD: a re-OPEN saying REPLACE differs.
    std::printf(" %d", o());
  });
  // The second code, 157, is the one for a STATUS= that differs from the connection's, the same as
  // in the re-OPEN test below.
  EXPECT_EQ(r.out, "0 157");
  EXPECT_EQ(read_file(path), "");
}

TEST(Scratch, LivesInTmpdirUntilClosedAndCannotBeKept) {
  TempDir dir;
  auto r = run_in_child([&] {
    setenv("TMPDIR", dir.path().c_str(), 1);
    f90_init1(0, nullptr);
    std::printf("%d", with("SCRATCH")());
    // KEEP is refused with 172, and the refusal must not make the library lose track of the file,
    // which still has to be deleted.
    std::printf(" %d", close_unit(10, "KEEP"));
    // The 0 proves little by itself, since closing a unit that is not connected gives 0 too. The
    // empty directory at the end shows that the file is gone.
    std::printf(" %d", close_unit(10));
    Open again = with("scratch");
    again.unit = 11;
    std::printf(" %d", again());
    f90_finish(0);  // the end of the program deletes it too
  });
  EXPECT_EQ(r.out, "0 172 0 0");
  EXPECT_TRUE(r.exited(0));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Scratch, IsNamedWithItsTemporaryPath) {
  TempDir dir;
  auto r = run_in_child([&] {
    setenv("TMPDIR", dir.path().c_str(), 1);
    f90_init1(0, nullptr);
    with("SCRATCH")();
    // Lists the directory while the unit is still connected: a file unlinked right after its
    // creation would print nothing. A second entry would make the output too long.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      std::printf("%s", entry.path().filename().c_str());
  });
  // Only the length is compared, because the last six characters differ from run to run.
  EXPECT_EQ(r.out.size(), std::string("f90scrXXXXXX").size()) << r.out;
}

// There is no fallback to another directory: a TMPDIR that does not exist makes the OPEN fail with
// the host's ENOENT.
TEST(Scratch, MissingTmpdirIsAHostError) {
  auto r = run_in_child([] {
    setenv("TMPDIR", "/nonexistent-dir-for-scratch", 1);
    f90_init1(0, nullptr);
    std::printf("%d", with("SCRATCH")());
  });
  EXPECT_EQ(r.out, std::to_string(ENOENT));
}

// Each variant is a copy of the first OPEN with something changed, all on the same unit and file.
// The refusals have their own codes: 158 for ACCESS, 162 for POSITION, 157 for STATUS. A refused
// re-OPEN leaves the connection usable, as the last OPEN still succeeds.
TEST(Reopen, OnlyBlankDelimAndPadMayChange) {
  TempDir dir;
  std::string path = dir.file("f");
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    std::printf("%d", o());
    Open same = o;
    same.delim = "QUOTE";
    same.position = "REWIND";  // still at the start
    std::printf(" %d", same());
    Open direct = o;
    direct.access = "DIRECT";
    direct.recl = &kEighty;
    std::printf(" %d", direct());
    Open append = o;
    // Refused with 162 although the file is empty, so that its start and its end are the same
    // place.
    append.position = "APPEND";  // nothing written yet
    std::printf(" %d", append());
    Open other = o;
    other.status = "OLD";
    std::printf(" %d", other());
    // On an unconnected unit a missing FILE= would mean the default name built from the unit
    // number; here it must not, or the OPEN would ask for a different file.
    Open unit_only;  // no FILE=: the connected file
    std::printf(" %d", unit_only());
  });
  EXPECT_EQ(r.out, "0 0 158 162 157 0");
}

TEST(Close, UnitsOutsideTheTableAndBadStatus) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    // OPEN refuses unit 100 with 147, but CLOSE treats 150 like the unconnected unit 12 and
    // returns 0; only the negative number is an error. The three calls do not depend on each
    // other, so their order of evaluation does not matter.
    std::printf("%d %d %d", close_unit(150), close_unit(-1), close_unit(12));
    std::printf(" %d", close_unit(6, "ERASE"));
  });
  EXPECT_EQ(r.out, "0 147 0 163");
}

TEST(Close, DeleteRemovesTheFile) {
  TempDir dir;
  std::string path = dir.file("d");
  write_file(path, "x\n");
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    std::printf("%d", o());
    std::printf(" %d", close_unit(10, "delete"));
  });
  EXPECT_EQ(r.out, "0 0");
  // Looks the path up again in the parent, after the child has ended.
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST(Close, StandardOutputIsDetachedNotClosed) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    close_unit(6);
    // 148 is expected for the unit just closed, while unit 7, which was never opened, gives 150.
    std::printf("%d ", f90_write(6, nullptr, 0, nullptr, 0, 1));
    std::printf("%d ", f90_write(7, nullptr, 0, nullptr, 0, 1));
    std::fflush(stdout);
    // Had CLOSE really closed descriptor 1, this OPEN could receive that number, and the text
    // printed afterwards would go to /dev/null instead of r.out.
    Open o;
    o.unit = 20;
    o.file = "/dev/null";
    o();
    std::printf("%d", fileno(stdout));  // still descriptor 1, still open
    // stop reports on standard error and ends the child with status 0.
    stop("done");
  });
  EXPECT_EQ(r.out, "148 150 1");
  EXPECT_EQ(r.err, "STOP: done\n");
  EXPECT_TRUE(r.exited(0));

  auto after_error_unit = run_in_child([] {
    f90_init1(0, nullptr);
    // Unit 0 is closed first, yet crash must still get its report out on standard error.
    std::printf("%d", close_unit(0));
    crash("still reported");
  });
  EXPECT_EQ(after_error_unit.out, "0");
  EXPECT_EQ(after_error_unit.err, "Error: still reported\nProgram terminated by fatal error\n\n");
}

TEST(Open, ReadOnlyFileWithoutActionIsConnectedForReading) {
  TempDir dir;
  std::string path = dir.file("ro");
  write_file(path, "line\n");
  chmod(path.c_str(), 0444);
  auto r = run_in_child([&] {
    // Root may write anything: run as an ordinary user.
    if (geteuid() == 0) {
      // After the change of user the child needs search permission on the directory to reach the
      // file in it.
      chmod(dir.path().c_str(), 0755);
      // Permission bits do not bind root, so without this step the file would be opened for
      // writing and 153 would not come. If it fails, the empty output fails the test.
      if (setuid(65534) != 0) return;
    }
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    std::printf("%d", o());
    std::printf(" %d", f90_write(10, nullptr, 0, nullptr, 0, 1));
    std::printf(" %d", o());  // a re-OPEN without ACTION= asks for the same
    Open rw;
    rw.unit = 11;
    rw.file = path.c_str();
    // An explicit ACTION= is not weakened to reading: the host's EACCES comes back, whereas the
    // OPEN without ACTION= succeeded and only the write was refused, with 153.
    rw.action = "READWRITE";
    std::printf(" %d", rw());
  });
  EXPECT_EQ(r.out, "0 153 0 " + std::to_string(EACCES));
}

TEST(Share, ValuesAreCheckedAndDenyModesExcludeEachOther) {
  TempDir dir;
  std::string path = dir.file("s");
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    std::printf("%d", o.shared("EXCLUSIVE"));
    std::printf(" %d", o.shared("denyrw"));
    Open second = o;
    second.unit = 11;
    // Both units belong to one process, where POSIX record locks would not conflict with each
    // other; the second OPEN must be refused nonetheless.
    std::printf(" %d", second.shared("DENYWR"));
    std::printf(" %d", second.shared("DENYNONE"));  // no lock asked
    // Unit 11 was connected without a lock and unit 10 held DENYRW. Both must go before DENYWR can
    // succeed on unit 11.
    close_unit(11);
    close_unit(10);
    std::printf(" %d", second.shared("DENYWR"));
    Open third = o;
    third.unit = 12;
    std::printf(" %d", third.shared("DENYWR"));  // two readers that deny writers
    // Without a share mode no lock is asked for, so the two DENYWR holders do not stand in the
    // way.
    std::printf(" %d", o.shared(nullptr));
  });
  EXPECT_EQ(r.out, "215 0 " + std::to_string(EACCES) + " 0 0 0 0");
}

TEST(Open, LargestReclGivesABufferOrOutOfMemory) {
  TempDir dir;
  std::string path = dir.file("big");
  // The Open keeps only the address of this value, which must stay alive until the child has run.
  const int32_t recl = INT32_MAX;
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    o.recl = &recl;
    std::printf("%d", o());
  });
  // Whether a record buffer of this size can be had depends on the host, so both outcomes pass.
  // Running out of memory ends the program even though the caller takes codes.
  if (r.aborted())
    EXPECT_EQ(r.err, "Error: Out of memory\nProgram terminated by fatal error\n\n");
  else
    EXPECT_EQ(r.out, "0");
}

}  // namespace
