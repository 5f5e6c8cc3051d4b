// Files and directories: existence, removal, renaming, status, attributes,
// the current directory, absolute names, listings and wildcards.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/files.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

using testing_support::read_file;
using testing_support::run_in_child;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

// The library's routines take the length of each character argument as an extra int32_t after all
// the others, in the order of the strings. They need no NUL, which is why the tests pass data()
// together with len().
int32_t len(const std::string& s) { return static_cast<int32_t>(s.size()); }

// Runs each test inside a fresh temporary directory as the current directory.
class FilesInTempDir : public ::testing::Test {
 protected:
  // The directory is read back with getcwd instead of being taken from dir_.path(), since a
  // temporary path may lead through a symbolic link and the library's answers are compared with
  // the real name.
  void SetUp() override {
    ASSERT_NE(getcwd(saved_, sizeof saved_), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    cwd_ = here;
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time dir_ goes away, and the next test starts from the original place.
  void TearDown() override { ASSERT_EQ(chdir(saved_), 0); }

  const std::string& cwd() const { return cwd_; }

 private:
  TempDir dir_;
  char saved_[PATH_MAX];
  std::string cwd_;
};

// The string must not be longer than n; otherwise n - s.size() wraps to a huge count and the
// construction throws.
std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

int16_t erase(const std::string& name) {
  // No case expects -5 as a result, so a routine that forgot to set its error code would be
  // noticed. The other helpers start with the same value.
  int16_t e = -5;
  ERASE_h(name.data(), &e, len(name));
  return e;
}

int16_t rename_file(const std::string& from, const std::string& to) {
  int16_t e = -5;
  RENAME_h(from.data(), to.data(), &e, len(from), len(to));
  return e;
}

int16_t make_directory(const std::string& name) {
  int16_t e = -5;
  MKDIR_h(name.data(), &e, len(name));
  return e;
}

struct Resolved {
  std::string out;
  int16_t length = -5, error = -5;
};

// The output is filled with '?' first, so a character the routine failed to write or pad differs
// from the expected blanks. A small out_len tests names that do not fit.
Resolved resolve(const std::string& name, size_t out_len = 200) {
  Resolved r;
  r.out.assign(out_len, '?');
  RESOLVE_PATH_NAME_h(name.data(), r.out.data(), &r.length, &r.error, len(name), static_cast<int32_t>(out_len));
  return r;
}

TEST_F(FilesInTempDir, ExistEraseRenameAndMakeDirectories) {
  write_file("present", "x");
  int32_t e = -5;
  // The function result says whether the file exists, and e carries the reason if not. Trailing
  // blanks are not part of the name, so "present   " with length 10 finds the file.
  EXPECT_EQ(FEXISTS_h("present   ", &e, 10), 1);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(FEXISTS_h("absent", &e, 6), 0);
  EXPECT_EQ(e, ENOENT);
  EXPECT_EQ(FILE_EXISTS_h("present", 7), 1);
  EXPECT_EQ(FILE_EXISTS_h("", 0), 0);  // the empty name is no file
  EXPECT_EQ(FEXISTS_h("   ", &e, 3), 0);
  EXPECT_EQ(e, ENOENT);

  // RENAME# never replaces: both files keep their contents.
  write_file("other", "y");
  EXPECT_EQ(rename_file("present", "other "), EEXIST);
  EXPECT_EQ(read_file("present"), "x");
  EXPECT_EQ(read_file("other"), "y");
  EXPECT_EQ(rename_file("present ", "moved"), 0);
  EXPECT_EQ(read_file("moved"), "x");
  EXPECT_EQ(rename_file("present", "again"), ENOENT);

  EXPECT_EQ(make_directory("dir  "), 0);
  EXPECT_EQ(make_directory("dir"), EEXIST);
  EXPECT_NE(erase("dir"), 0);  // directories stay
  EXPECT_EQ(access("dir", F_OK), 0);
  EXPECT_EQ(erase("moved "), 0);
  EXPECT_EQ(erase("moved"), ENOENT);
  EXPECT_EQ(erase(""), ENOENT);
  // The C-style call reports the other way round: 1 for success, and 0 for failure with the reason
  // in errno.
  EXPECT_EQ(create_directory("made", nullptr), 1);
  EXPECT_EQ(create_directory("made", nullptr), 0);
  EXPECT_EQ(errno, EEXIST);

  // A name longer than any old limit is used whole.
  const std::string deep(300, 'd');
  // 200 characters are within the usual limit of 255 for one component, and the full name of 4 +
  // 200 = 204 characters is used uncut. The single component of 300 below is refused by the system
  // with ENAMETOOLONG, not shortened.
  EXPECT_EQ(make_directory("dir/" + deep.substr(0, 200)), 0);
  EXPECT_EQ(FILE_EXISTS_h(("dir/" + deep.substr(0, 200)).data(), 204), 1);
  EXPECT_EQ(make_directory(deep), ENAMETOOLONG);
}

TEST_F(FilesInTempDir, StatusGivesTheThreeTimesAndTheSize) {
  write_file("f", "12345");
  // Fixed, distinct times make a mix-up of the access and modification results visible. The change
  // time cannot be set through utimes, so it is compared with what stat reports.
  const timeval times[2] = {{1000000000, 0}, {1100000000, 0}};  // access, modification
  ASSERT_EQ(utimes("f", times), 0);
  struct stat st;
  ASSERT_EQ(stat("f", &st), 0);
  int16_t mode = 0, dev = 0, rdev = 0, nlink = 0, e = -5;
  int32_t size = 0, atime = 0, mtime = 0, ctime = 0;
  FILEINFO_h("f  ", &mode, &dev, &rdev, &nlink, &size, &atime, &mtime, &ctime, &e, 3);
  EXPECT_EQ(e, 0);
  // The result is INTEGER*2, so the expected mode is narrowed in the same way before the
  // comparison.
  EXPECT_EQ(mode, static_cast<int16_t>(st.st_mode));
  EXPECT_EQ(nlink, 1);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(atime, 1000000000);
  EXPECT_EQ(mtime, 1100000000);
  EXPECT_EQ(ctime, static_cast<int32_t>(st.st_ctim.tv_sec));

  FILE_SIZE_h("f", &size, &e, 1);
  EXPECT_EQ(size, 5);
  FILE_SIZE_h("none", &size, &e, 4);
  EXPECT_EQ(e, ENOENT);

  // Two gigabytes or more do not fit INTEGER*4 (a sparse file).
  ASSERT_EQ(truncate("f", int64_t{1} << 31), 0);
  size = -5;
  FILE_SIZE_h("f", &size, &e, 1);
  EXPECT_EQ(e, EOVERFLOW);
  EXPECT_EQ(size, -5);
}

// The attributes seen here are 0x80 for a normal file, 0x10 for a directory and 0x01 for
// read-only.
TEST_F(FilesInTempDir, AttributesMapToTheWritePermissions) {
  write_file("f", "x");
  ASSERT_EQ(mkdir("d", 0755), 0);
  int16_t attr = 0, e = -5;
  GET_FILE_ATTRIBUTE_h("f", &attr, &e, 1);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(attr, 0x80);
  GET_FILE_ATTRIBUTE_h("d ", &attr, &e, 2);
  EXPECT_EQ(attr, 0x10);

  const int16_t read_only = 0x01, normal = 0x80;
  SET_FILE_ATTRIBUTE_h("f", &read_only, &e, 1);
  EXPECT_EQ(e, 0);
  struct stat st;
  ASSERT_EQ(stat("f", &st), 0);
  // Read-only takes away all three write permissions, not just the owner's. Setting 0x80
  // afterwards must make the file read as normal again.
  EXPECT_EQ(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
  GET_FILE_ATTRIBUTE_h("f", &attr, &e, 1);
  EXPECT_EQ(attr, 0x01);
  SET_FILE_ATTRIBUTE_h("f", &normal, &e, 1);
  GET_FILE_ATTRIBUTE_h("f", &attr, &e, 1);
  EXPECT_EQ(attr, 0x80);
  GET_FILE_ATTRIBUTE_h("none", &attr, &e, 4);
  EXPECT_EQ(e, ENOENT);
  SET_FILE_ATTRIBUTE_h("none", &normal, &e, 4);
  EXPECT_EQ(e, ENOENT);
}

TEST_F(FilesInTempDir, CurrentDirectoryAttachAndDrives) {
  std::string dir(300, '?');
  int16_t e = -5;
  CURRENT_DIR_h(dir.data(), &e, 300);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(dir, padded(cwd(), 300));
  // With too little room CURRENT_DIR_h fails with ERANGE and leaves the buffer alone, whereas
  // CURDIR_h has no error argument and returns the name cut to the length given.
  std::string small(4, '?');
  CURRENT_DIR_h(small.data(), &e, 4);
  EXPECT_EQ(e, ERANGE);
  EXPECT_EQ(small, "????");
  char result[300];
  CURDIR_h(result, 300);
  EXPECT_EQ(std::string(result, 300), padded(cwd(), 300));
  CURDIR_h(result, 4);
  EXPECT_EQ(std::string(result, 4), cwd().substr(0, 4));

  // Names are case-sensitive and used whole.
  ASSERT_EQ(mkdir("Sub", 0755), 0);
  ATTACH_h("SUB", &e, 3);
  EXPECT_EQ(e, ENOENT);
  ATTACH_h("Sub  ", &e, 5);
  EXPECT_EQ(e, 0);
  CURRENT_DIR_h(dir.data(), &e, 300);
  EXPECT_EQ(dir, padded(cwd() + "/Sub", 300));

  // The root is blanks: its "/" is the trailing separator.
  ATTACH_h("/", &e, 1);
  CURRENT_DIR_h(dir.data(), &e, 300);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(dir, std::string(300, ' '));
  // From the root the result must be "/x", with a single separator, so the directory and the name
  // cannot simply be joined with a slash.
  const Resolved r = resolve("x");
  EXPECT_EQ(r.out, padded("/x", 200));

  // After the blanks are trimmed the text must be exactly one letter; otherwise the error is 15. A
  // proper letter such as " c " passes that check and gives ENODEV, because there are no drives to
  // change to.
  struct Drive {
    const char* text;
    int16_t error;
  } drives[] = {{"CD", 15}, {"  ", 15}, {"", 15}, {"1", 15}, {" c ", ENODEV}, {"D", ENODEV}};
  for (const Drive& d : drives) {
    CHANGE_DRIVE_h(d.text, &e, static_cast<int32_t>(std::strlen(d.text)));
    EXPECT_EQ(e, d.error) << "'" << d.text << "'";
  }
}

TEST_F(FilesInTempDir, ResolvePathNames) {
  // The expected result of "..": the current directory cut before its last separator.
  const std::string parent = cwd().substr(0, cwd().rfind('/'));
  struct Case {
    std::string name, out;
  } cases[] = {
      {"x.dat", cwd() + "/x.dat"},
      {"  x.dat  ", cwd() + "/x.dat"},
      {"sub/x.dat", cwd() + "/sub/x.dat"},
      {"./sub/x.dat", cwd() + "/sub/x.dat"},
      {"../x.dat", parent + "/x.dat"},
      {"./y/../x", cwd() + "/x"},
      {"/p/q", "/p/q"},
      {"/p/../../../a", "/a"},
      {"a../b", cwd() + "/a../b"},
  };
  // The names are resolved as text, since files such as /p/q need not exist. In "/p/../../../a"
  // the first ".." removes p and the others stay at the root, giving "/a". Dots count only as a
  // whole component, so "a../b" keeps its name.
  for (const Case& c : cases) {
    const Resolved r = resolve(c.name);
    EXPECT_EQ(r.error, 0) << c.name;
    EXPECT_EQ(r.out, padded(c.out, 200)) << c.name;
    EXPECT_EQ(r.length, len(c.out)) << c.name;
  }
  Resolved blank = resolve("   ");
  EXPECT_EQ(blank.error, 2);
  EXPECT_EQ(blank.out, std::string(200, ' '));
  // Too long for OUT: 34, never a cut name.
  const std::string name = "data.txt";
  // The full name needs the directory, one separator and 8 characters, so size + 3 is too short
  // while size + 9 below is an exact fit and must succeed.
  Resolved cut = resolve(name, cwd().size() + 3);
  EXPECT_EQ(cut.error, 34);
  EXPECT_EQ(cut.out, std::string(cwd().size() + 3, ' '));
  EXPECT_EQ(resolve(name, cwd().size() + 9).error, 0);
}

TEST_F(FilesInTempDir, DirectoryAndLocalNames) {
  ASSERT_EQ(mkdir("d", 0755), 0);
  write_file("f", "x");
  std::string out(100, '?');
  int16_t e = -5;
  DIRECTORY_NAME_h("d/", out.data(), &e, 2, 100);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(out, padded(cwd() + "/d/", 100));
  // Only an existing directory is accepted: a plain file, wildcards, blanks and a missing name all
  // give 2.
  for (const char* n : {"f", "d*", "?", "   ", "none"}) {
    DIRECTORY_NAME_h(n, out.data(), &e, static_cast<int32_t>(std::strlen(n)), 100);
    EXPECT_EQ(e, 2) << n;
  }
  char name[8];
  // Works on the text after the last '/', whether or not such a file exists. A name ending in '/'
  // has nothing there and gives blanks.
  LOCAL_FILE_NAME_h("/a/b/c.f", name, 8, 8);
  EXPECT_EQ(std::string(name, 8), "c.f     ");
  LOCAL_FILE_NAME_h("plain", name, 5, 8);
  EXPECT_EQ(std::string(name, 8), "plain   ");
  LOCAL_FILE_NAME_h("dir/", name, 4, 8);
  EXPECT_EQ(std::string(name, 8), "        ");
}

TEST(Files, FullPathNameReportsThroughUnixerr) {
  const auto r = run_in_child([] {
    std::string out(20, ' ');
    FULL_PATH_NAME_h("/a/b", out.data(), 4, 20);
    std::printf("[%s]\n", out.c_str());
    // FULL_PATH_NAME_h has no error argument, so a blank name goes through the UNIXERR route: the
    // message appears on standard output and the program exits with 1. This must be the last call
    // in the child.
    FULL_PATH_NAME_h("   ", out.data(), 3, 20);
  });
  EXPECT_EQ(r.out, "[/a/b                ]\nfull_path_name@: " + std::string(std::strerror(2)) + "\n");
  EXPECT_TRUE(r.exited(1));
}

TEST(Files, DirentSaysItIsDummiedOut) {
  const auto r = run_in_child([] { DIRENT_h(); });
  EXPECT_EQ(r.err, "In DIRENT@ - dummied out at present\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.exited(1));
}

TEST(Files, TemporaryNamesStartAtOneAfterEitherInitialisation) {
  TempDir dir;
  const auto r = run_in_child([&] {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    unsetenv("OMBRAPRECON");
    int32_t args[3] = {0, 0, 0};
    F77INIT_h(args);
    char name[10];
    int16_t e = -5;
    // A check that followed the link would find nothing and hand out F$000002. The link itself
    // must count as a name in use, so the names go from 1 to 3.
    ASSERT_EQ(symlink("nowhere", "F$000002"), 0);  // a dangling link is a name in use
    for (int i = 0; i < 2; ++i) {
      TEMP_FILE_h(name, &e, 10);
      std::printf("%d [%.10s]\n", e, name);
    }
    char small[7] = "??????";
    // The name needs 8 characters and just 6 are offered: error 34, with the buffer left as it
    // was.
    TEMP_FILE_h(small, &e, 6);
    std::printf("%d [%s]\n", e, small);
    // The last name is F$999999; then the names are exhausted.
    LIB_h_.temporary_path_flag = 999999;
    for (int i = 0; i < 2; ++i) {
      TEMP_FILE_h(name, &e, 10);
      std::printf("%d [%.10s]\n", e, name);
    }
  });
  EXPECT_EQ(r.out, "0 [F$000001  ]\n0 [F$000003  ]\n34 [??????]\n0 [F$999999  ]\n9 [F$999999  ]\n");
}

TEST(Files, TemporaryPathsUseTmpdirOrTmp) {
  TempDir dir;
  const auto r = run_in_child([&] {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    unsetenv("OMBRAPRECON");
    // Has to be set before OMBRAINIT__ and the first TEMP_PATH_h, as the directory is not looked
    // up again later.
    setenv("TMPDIR", dir.path().c_str(), 1);
    OMBRAINIT__();
    // Occupies the first name, so numbering has to move on and the first result is F$000002.tmp.
    write_file(dir.file("F$000001.tmp"), "");
    char name[200];
    int16_t e = -5;
    TEMP_PATH_h(name, &e, 200);
    std::printf("%d [%s]\n", e, std::string(name, 200).c_str());
    // The directory is chosen once: a later TMPDIR changes nothing.
    setenv("TMPDIR", "/nonexistent", 1);
    TEMP_PATH_h(name, &e, 200);
    std::printf("%d [%s]\n", e, std::string(name, 200).c_str());
  });
  const std::string expected = dir.path() + "/F$000002.tmp";
  EXPECT_EQ(r.out, "0 [" + padded(expected, 200) + "]\n0 [" + padded(dir.path() + "/F$000003.tmp", 200) + "]\n");
}

// A ']' directly after '[' is an ordinary member of the set, and a '[' that is never closed stands
// for itself. Trailing blanks are ignored in both pattern and name. Here "*.*" needs a real dot,
// unlike in GET_FILES_h.
TEST(Files, WildcardMatching) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.FOR", "MAIN.FOR", true}, {"A?C", "ABC", true},        {"[!A]*", "ABC", false},
      {"[A-C]X", "BX", true},      {"[A-C]X", "DX", false},     {"*.*", "NODOT", false},
      {"ABC", "ABC   ", true},     {"ABC", "ABD", false},       {"a[b", "a[b", true},
      {"[]]x", "]x", true},        {"*a*b", "xxaxxbxx", false}, {"*a*b*", "xxaxxbxx", true},
      {"", "", true},              {"?", "", false},            {"*", "", true},
      {"M*.F*  ", "MAIN.FOR  ", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WILDCHECK_h(c.pattern, c.name, static_cast<int32_t>(std::strlen(c.pattern)),
                          static_cast<int32_t>(std::strlen(c.name))),
              c.match)
        << c.pattern << " " << c.name;
  // Many stars against a long name that fails only at its end.
  const std::string pattern = "*a*a*a*a*a*a*a*a*a*a*b", name(100000, 'a');
  // The name has no 'b', so the match must fail. A matcher that retried every earlier star would
  // go through so many combinations that it would in effect never finish.
  EXPECT_EQ(WILDCHECK_h(pattern.data(), name.data(), len(pattern), len(name)), 0);
}

// Tab stops lie every eight columns. In "AB      CD  " the blanks end exactly at column 8, so one
// tab replaces them, and the trailing blanks are dropped: N is 5. Seventeen blanks become two tabs
// for 16 columns and one blank. The two blanks in "A  B" reach no stop and stay.
TEST(Files, CompressTurnsBlankRunsIntoTabs) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"        X", "\tX"},
      {"AB      CD  ", "AB\tCD"},
      {"A  B", "A  B"},
      {"                 Y", "\t\t Y"},
      {"    ", ""},
  };
  for (const Case& c : cases) {
    std::string line = c.in;
    int16_t n = -5;
    COMPRESS_h(line.data(), &n, len(line));
    EXPECT_EQ(n, len(c.out)) << c.in;
    EXPECT_EQ(line.substr(0, c.out.size()), c.out) << c.in;
    EXPECT_EQ(line.substr(c.out.size()), c.in.substr(c.out.size())) << c.in;  // beyond N unchanged
  }
}

// Adds a small directory to the fixture. One subdirectory carries the .dat ending too, so the
// tests can see that directories are listed along with files.
class Listing : public FilesInTempDir {
 protected:
  void SetUp() override {
    // The base class goes first, because it creates the temporary directory and makes it current,
    // and the names below are relative to it.
    FilesInTempDir::SetUp();
    ASSERT_EQ(mkdir("dir", 0755), 0);
    for (const char* f : {"dir/b.dat", "dir/a.dat", "dir/c.txt", "dir/noext"}) write_file(f, "12345");
    ASSERT_EQ(mkdir("dir/sub.dat", 0755), 0);
    const timeval times[2] = {{0, 0}, {mtime_, 0}};
    // Set after the file has been written, since writing would replace the modification time.
    ASSERT_EQ(utimes("dir/a.dat", times), 0);
  }
  const time_t mtime_ = 1300000000;
};

TEST_F(Listing, FilesGivesFullNamesAndPropertiesWithinNmax) {
  char names[4][80];
  int16_t attr[4] = {-1, -1, -1, -1}, date[4] = {-1, -1, -1, -1}, time[4] = {-1, -1, -1, -1};
  int32_t size[4] = {-1, -1, -1, -1};
  int16_t n = -5, nmax = 3;
  std::memset(names, '?', sizeof names);
  // Names come back sorted and with their full path, each in its own 80-character field of the
  // array. The last two arguments are the pattern's length, trailing blank included, and the
  // length of a field.
  FILES_h("dir/*.dat ", &n, &nmax, names[0], attr, date, time, size, 10, 80);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::string(names[0], 80), padded(cwd() + "/dir/a.dat", 80));
  EXPECT_EQ(std::string(names[1], 80), padded(cwd() + "/dir/b.dat", 80));
  EXPECT_EQ(std::string(names[2], 80), padded(cwd() + "/dir/sub.dat", 80));
  EXPECT_EQ(attr[0], 0x80);
  EXPECT_EQ(attr[2], 0x10);
  EXPECT_EQ(size[0], 5);
  std::tm tm{};
  ASSERT_NE(localtime_r(&mtime_, &tm), nullptr);
  // The date is packed as years since 1980, month and day. The C library counts years from 1900
  // and months from 0, hence - 80 and + 1. The time keeps seconds in steps of two. The uint16_t
  // cast matters from 16:00 on, because 16 << 11 is 32768 and sets the sign bit. The expected
  // values use local time, so the test holds in any time zone.
  EXPECT_EQ(static_cast<uint16_t>(date[0]), ((tm.tm_year - 80) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  EXPECT_EQ(static_cast<uint16_t>(time[0]), (tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));

  nmax = 1;
  FILES_h("dir/*.dat", &n, &nmax, names[0], attr, date, time, size, 9, 80);
  EXPECT_EQ(n, 1);
  attr[1] = -1;
  // With no room at all nothing may be written, so the -1 put into attr[1] must survive.
  nmax = 0;
  FILES_h("dir/*", &n, &nmax, names[0], attr, date, time, size, 5, 80);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(attr[1], -1);
  std::memset(names, '?', sizeof names);
  nmax = 4;
  FILES_h("nothing*", &n, &nmax, names[0], attr, date, time, size, 8, 80);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(names[0][0], '?');
}

TEST_F(Listing, GetFilesGivesBareNamesAndAnEndingError) {
  char names[6][12];
  int16_t n = -5, e = -5, nmax = 6;
  GET_FILES_h("dir/*.*", names[0], &nmax, &n, &e, 7, 12);
  EXPECT_EQ(e, 0);
  ASSERT_EQ(n, 5);  // "*.*" takes names without a dot too
  // Unlike FILES_h this gives names without their directory. The order is a.dat, b.dat, c.txt,
  // noext, sub.dat.
  EXPECT_EQ(std::string(names[0], 12), "a.dat       ");
  EXPECT_EQ(std::string(names[3], 12), "noext       ");
  EXPECT_EQ(std::string(names[4], 12), "sub.dat     ");
  nmax = 2;
  GET_FILES_h("dir/*", names[0], &nmax, &n, &e, 5, 12);
  // More names match than there is room for: the first two are still delivered, and 34 says the
  // list is incomplete. A pattern without any match gives 2 and a count of 0.
  EXPECT_EQ(e, 34);
  EXPECT_EQ(n, 2);
  GET_FILES_h("dir/*.xyz", names[0], &nmax, &n, &e, 9, 12);
  EXPECT_EQ(e, 2);
  EXPECT_EQ(n, 0);
  GET_FILES_h("missing/*", names[0], &nmax, &n, &e, 9, 12);
  EXPECT_EQ(e, ENOENT);
}

TEST_F(Listing, SearchHandlesHandOutNamesInOrder) {
  char dest[300];
  int16_t attr = 0, date = 0, time = 0;
  int32_t size = 0;
  // A search returns its handle, and each further call returns the same handle for as long as
  // there is a name. At the end it returns -1, yet the handle stays open until it is closed. The
  // first close gives 0 and a second one 1, and a closed handle yields no more names.
  const int32_t h = __get_first_file_name("dir/*.dat", dest);
  ASSERT_GE(h, 0);
  EXPECT_STREQ(dest, "a.dat");
  EXPECT_EQ(__get_next_file_name(dest, h), h);
  EXPECT_STREQ(dest, "b.dat");
  EXPECT_EQ(__get_next_file_name(dest, h), h);
  EXPECT_EQ(__get_next_file_name(dest, h), -1);
  EXPECT_EQ(__close_get_next(h), 0);
  EXPECT_EQ(__close_get_next(h), 1);
  EXPECT_EQ(__get_next_file_name(dest, h), -1);
  EXPECT_EQ(__get_first_file_name("dir/*.xyz", dest), -1);

  const int32_t full = __get_first_filename("dir/c*", dest, &attr, &date, &time, &size);
  ASSERT_GE(full, 0);
  EXPECT_EQ(dest, cwd() + "/dir/c.txt");
  EXPECT_EQ(attr, 0x80);
  EXPECT_EQ(size, 5);
  EXPECT_EQ(__get_next_filename(dest, full, &attr, &date, &time, &size), -1);
  __close_get_next(full);

  // These two calls pass no handle: the second continues the search begun by the first. They
  // return 0 or -1, and without a match they leave an empty string in dest.
  EXPECT_EQ(getfirstfilename("dir/*.txt", dest), 0);
  EXPECT_STREQ(dest, "c.txt");
  EXPECT_EQ(getnextfilename(dest), -1);
  EXPECT_STREQ(dest, "");
  EXPECT_EQ(getfirstfilename("dir/none", dest), -1);
  EXPECT_STREQ(dest, "");
  EXPECT_EQ(getdents_(), 0);

  // A C destination receives at most 259 characters and the NUL.
  const std::string long_name = "dir/" + std::string(250, 'L');
  write_file(long_name, "");
  std::memset(dest, '?', sizeof dest);
  const int32_t l = __get_first_filename("dir/L*", dest, &attr, &date, &time, &size);
  EXPECT_EQ(std::strlen(dest), 259u);
  EXPECT_EQ(dest[260], '?');
  __close_get_next(l);
}

TEST(Files, ClosingAStandardHandleDeletesNoFile) {
  TempDir dir;
  const auto r = run_in_child([&] {
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    // A file that happens to be called "stdout" must not be taken for the one behind handle 1.
    write_file("stdout", "keep");
    int16_t h = 1, e = -5;
    CLOSEFD_h(&h, &e);
    // This line must still reach the parent after CLOSEFD_h, so closing handle 1 has to return 0
    // and leave standard output usable.
    std::printf("%d %s\n", e, read_file("stdout").c_str());
  });
  EXPECT_EQ(r.out, "0 keep\n");
}

}  // namespace
