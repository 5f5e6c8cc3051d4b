// INQUIRE by unit and by file, as compiled code calls it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/direct.h"
#include "vexil/inquire.h"
#include "vexil/positioning.h"
#include "vexil/unformatted.h"
#include "vexil/units.h"
#include "vexil/windows.h"

#include <unistd.h>

#include "tests/support/child.h"

using namespace testing_support;

namespace {

// Differs from every number these tests expect as an answer. In particular -1 would not do, since
// NUMBER= gives it for an unconnected unit.
constexpr int32_t kUntouched = -777;

// Every specifier, with variables of LENGTH characters (blank-free sentinels
// show what INQUIRE left alone).
struct Answers {
  // The default of 12 holds the longest keyword expected, UNFORMATTED with 11 characters, and one
  // blank. Each string gets at least one '#', even for a length of 0 or -4, so that a stray write
  // would show; the length itself is passed on unchanged.
  explicit Answers(int32_t length = 12) : length(length) {
    for (std::string* t : texts()) t->assign(static_cast<size_t>(std::max(length, 1)), '#');
  }
  int32_t length;
  std::string access, action, blank, delim, direct, form, formatted, name, pad, position, read,
      readwrite, sequential, unformatted, write;
  int32_t exist = kUntouched, opened = kUntouched, named = kUntouched, nextrec = kUntouched,
          number = kUntouched, recl = kUntouched;

  // Each character variable must be listed here. One left out would stay empty, and INQUIRE would
  // then write its answer beyond the string's storage.
  std::vector<std::string*> texts() {
    return {&access, &action, &blank, &delim, &direct, &form, &formatted, &name, &pad, &position,
            &read, &readwrite, &sequential, &unformatted, &write};
  }
  // INQUIRE writes straight into the strings' storage, so their size never changes and answers
  // keep their trailing blanks. The text arguments all have the same type: two of them swapped
  // would still compile and only show as wrong answers.
  int32_t by_unit(int32_t unit) {
    return f90_inquire_u(unit, access.data(), length, action.data(), length, blank.data(), length,
                         delim.data(), length, direct.data(), length, &exist, form.data(), length,
                         formatted.data(), length, &opened, name.data(), length, &named, &nextrec,
                         &number, pad.data(), length, position.data(), length, read.data(), length,
                         readwrite.data(), length, &recl, sequential.data(), length,
                         unformatted.data(), length, write.data(), length);
  }
  // The file name goes in with its length, blanks included; the arguments after it keep the order
  // used in by_unit.
  int32_t by_file(const std::string& file) {
    return f90_inquire_f(file.data(), static_cast<int32_t>(file.size()), access.data(), length,
                         action.data(), length, blank.data(), length, delim.data(), length,
                         direct.data(), length, &exist, form.data(), length, formatted.data(),
                         length, &opened, name.data(), length, &named, &nextrec, &number,
                         pad.data(), length, position.data(), length, read.data(), length,
                         readwrite.data(), length, &recl, sequential.data(), length,
                         unformatted.data(), length, write.data(), length);
  }
};

// Mimics Fortran character assignment: "WRITE" gets seven blanks to make 12 characters, and a text
// longer than n is cut.
std::string padded(const std::string& s, size_t n = 12) { return (s + std::string(n, ' ')).substr(0, n); }

TEST(Inquire, StandardOutputAtStart) {
  f90_init1(0, nullptr);
  Answers a;
  EXPECT_EQ(a.by_unit(6), 0);
  EXPECT_EQ(a.exist, 1);
  EXPECT_EQ(a.opened, 1);
  EXPECT_EQ(a.number, 6);
  // A preconnected unit has no file name. NAME= is still filled with blanks here, whereas for an
  // unconnected unit it is left untouched.
  EXPECT_EQ(a.named, 0);
  EXPECT_EQ(a.name, padded(""));
  EXPECT_EQ(a.access, padded("SEQUENTIAL"));
  EXPECT_EQ(a.form, padded("FORMATTED"));
  EXPECT_EQ(a.action, padded("WRITE"));
  // READ= and READWRITE= answer UNKNOWN rather than NO, even though ACTION= is WRITE.
  EXPECT_EQ(a.read, padded("UNKNOWN"));
  EXPECT_EQ(a.write, padded("YES"));
  EXPECT_EQ(a.readwrite, padded("UNKNOWN"));
  EXPECT_EQ(a.recl, 1024);
  EXPECT_EQ(a.nextrec, 1);
  EXPECT_EQ(a.pad, padded("NO"));
  EXPECT_EQ(a.position, padded("ASIS"));
  EXPECT_EQ(a.blank, padded("NULL"));
  EXPECT_EQ(a.delim, padded("NONE"));
  EXPECT_EQ(a.sequential, padded("YES"));
  EXPECT_EQ(a.direct, padded("NO"));
}

TEST(Inquire, UnitsNotConnected) {
  f90_init1(0, nullptr);
  // EXIST= judges the unit number, not a connection: 7 is a usable number with nothing connected,
  // while 100 and -3 are not. The other answers are the same for all three.
  for (int32_t unit : {7, 100, -3}) {
    Answers a;
    a.by_unit(unit);
    EXPECT_EQ(a.exist, unit == 7) << unit;
    EXPECT_EQ(a.opened, 0);
    EXPECT_EQ(a.number, -1);
    EXPECT_EQ(a.named, 0);
    EXPECT_EQ(a.access, padded("UNDEFINED"));
    EXPECT_EQ(a.sequential, padded("UNKNOWN"));
    EXPECT_EQ(a.read, padded("UNKNOWN"));
    EXPECT_EQ(a.pad, padded("YES"));
    // NAME=, RECL= and NEXTREC= are left as they were.
    EXPECT_EQ(a.name, std::string(12, '#'));
    EXPECT_EQ(a.recl, kUntouched);
    EXPECT_EQ(a.nextrec, kUntouched);
  }
}

TEST(Inquire, ConnectedFileByNameAndByUnit) {
  f90_init1(0, nullptr);
  TempDir dir;
  const std::string path = dir.file("Data.bin");
  // The parentheses around Open{...} are needed because the preprocessor would otherwise split the
  // macro's arguments at the commas inside the braces.
  ASSERT_EQ((Open{.unit = 31, .file = path.c_str(), .form = "UNFORMATTED"})(), 0);
  ASSERT_EQ(f90_writeu(31, 1), 0);
  // A record of 70000 bytes exceeds 65536 and forces the unit's buffer to grow. No RECL= was
  // given, so the inquiry below reports the grown size, 196608.
  const std::string big(70000, 'x');
  ASSERT_EQ(writeu(big.data(), 70000), 0);
  ASSERT_EQ(f90_endwriteu(), 0);

  Answers a(static_cast<int32_t>(path.size() + 4));
  // Blanks around the name do not count: the file is still found, and NAME= returns the name
  // without the two leading ones.
  EXPECT_EQ(a.by_file("  " + path + "   "), 0);
  EXPECT_EQ(a.opened, 1);
  EXPECT_EQ(a.number, 31);
  EXPECT_EQ(a.name, padded(path, path.size() + 4));
  EXPECT_EQ(a.form, padded("UNFORMATTED", path.size() + 4));
  EXPECT_EQ(a.position, padded("APPEND", path.size() + 4));
  EXPECT_EQ(a.blank, padded("UNDEFINED", path.size() + 4));
  EXPECT_EQ(a.delim, padded("UNDEFINED", path.size() + 4));
  EXPECT_EQ(a.recl, 65536 + 131072);  // the buffer grew

  // Names match as exact bytes: another case is answered from the file system.
  std::string other = dir.file("DATA.BIN");
  Answers b(static_cast<int32_t>(other.size()));
  b.by_file(other);
  EXPECT_EQ(b.opened, 0);
  // An inquiry by file counts as named and returns the name it was given, even when no such file
  // exists. The EXIST= answer of 0 relies on a file system that tells upper and lower case apart.
  EXPECT_EQ(b.named, 1);
  EXPECT_EQ(b.name, other);
  EXPECT_EQ(b.exist, 0);

  // Short variables are cut; a length of 0 or less receives nothing.
  Answers cut(3);
  cut.by_unit(31);
  EXPECT_EQ(cut.access, "SEQ");
  for (int32_t length : {0, -4}) {
    Answers none(length);
    // The length limits only the text answers; numbers such as NUMBER= are still delivered.
    none.by_unit(31);
    EXPECT_EQ(none.access, "#");
    EXPECT_EQ(none.number, 31);
  }
  EXPECT_EQ(close_unit(31), 0);
}

TEST(Inquire, NamesOfAnyLength) {
  f90_init1(0, nullptr);
  TempDir dir;
  // 2000 characters: no such file, and the whole name comes back.
  const std::string long_name = dir.path() + "/" + std::string(2000, 'n');
  Answers a(2100);
  a.by_file(long_name);
  EXPECT_EQ(a.exist, 0);
  EXPECT_EQ(a.opened, 0);
  EXPECT_EQ(a.named, 1);
  EXPECT_EQ(a.number, -1);
  EXPECT_EQ(a.name, padded(long_name, 2100));
  // A name that agrees with a connected one only in its first 1023
  // characters is another file.
  const std::string path = dir.file("short");
  ASSERT_EQ((Open{.unit = 32, .file = path.c_str()})(), 0);
  Answers b(static_cast<int32_t>(path.size() + 10));
  // The connected name is a prefix of this one, so a comparison that stops at the shorter length
  // would wrongly report the file as open.
  b.by_file(path + "x");
  EXPECT_EQ(b.opened, 0);
  b.by_file(path);
  EXPECT_EQ(b.opened, 1);
  EXPECT_EQ(b.exist, 1);
  EXPECT_EQ(close_unit(32), 0);
  Answers c(4);
  c.by_file("");
  EXPECT_EQ(c.exist, 0);
  EXPECT_EQ(c.name, "    ");
}

TEST(Inquire, PositionAndNextRecord) {
  f90_init1(0, nullptr);
  TempDir dir;
  const std::string path = dir.file("direct");
  const int32_t recl = 4;
  ASSERT_EQ((Open{.unit = 33, .file = path.c_str(), .access = "DIRECT", .recl = &recl})(), 0);
  Answers a;
  a.by_unit(33);
  EXPECT_EQ(a.nextrec, 1);
  EXPECT_EQ(a.position, padded("UNDEFINED"));
  EXPECT_EQ(a.direct, padded("YES"));
  // FORM= was not given: direct access defaults to unformatted, sequential access to formatted.
  EXPECT_EQ(a.form, padded("UNFORMATTED"));
  EXPECT_EQ(a.readwrite, padded("YES"));
  EXPECT_EQ(a.recl, 4);
  const int32_t value = 9;
  // Writing record 5 first is allowed; NEXTREC= follows the last record written, 5 + 1 = 6, not
  // the number of writes.
  ASSERT_EQ(f90_dwriteu(33, 5, 1), 0);
  ASSERT_EQ(writeu(&value, 4), 0);
  ASSERT_EQ(f90_enddwriteu(), 0);
  a.by_unit(33);
  EXPECT_EQ(a.nextrec, 6);
  EXPECT_EQ(close_unit(33), 0);

  // Sequential: APPEND after a WRITE, UNKNOWN after a READ, REWIND after REWIND.
  ASSERT_EQ((Open{.unit = 33, .file = path.c_str(), .form = "UNFORMATTED"})(), 0);
  // An empty record is enough here, because only the position matters: it can be rewound over,
  // read and backspaced over like any other.
  ASSERT_EQ(f90_writeu(33, 1), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  ASSERT_EQ(f90_rewind(33, 1), 0);
  a.by_unit(33);
  EXPECT_EQ(a.position, padded("REWIND"));
  EXPECT_EQ(a.nextrec, 1);
  ASSERT_EQ(f90_readu(33, -1), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  a.by_unit(33);
  EXPECT_EQ(a.position, padded("UNKNOWN"));
  ASSERT_EQ(f90_backspace(33, 1), 0);
  a.by_unit(33);
  EXPECT_EQ(a.position, padded("REWIND"));  // back at the start
  EXPECT_EQ(close_unit(33), 0);
}

// A window unit is formatted, sequential, READWRITE, PAD, named "$WINDOW$";
// on unit 6 it no longer counts as preconnected or positionable.
TEST(Inquire, WindowUnit) {
  TempDir dir;
  // The working directory and the connection of unit 6 belong to the whole process, so both are
  // changed in a child, away from the other tests.
  auto r = run_in_child([&] {
    if (chdir(dir.path().c_str()) != 0) _exit(99);
    f90_init1(0, nullptr);
    const int32_t unit = 6;
    const uint32_t handle = 11;
    f90_open_to_window(&unit, &handle);
    Answers a;
    const int32_t code = a.by_unit(6);
    // The order in which arguments are evaluated is not fixed, but the answers were stored before
    // this call, so the rewind among the arguments cannot alter them. Its status, 177, is the
    // refusal to position a window unit.
    std::printf("%d|%s|%s|%s|%s|%s|%s|%d|%d|%d|%d", code, a.name.c_str(), a.action.c_str(),
                a.access.c_str(), a.form.c_str(), a.pad.c_str(), a.blank.c_str(), a.recl, a.named,
                a.opened, f90_rewind(6, 1));
  });
  EXPECT_EQ(r.out, "0|" + padded("$WINDOW$") + "|" + padded("READWRITE") + "|" + padded("SEQUENTIAL") + "|" +
                       padded("FORMATTED") + "|" + padded("YES") + "|" + padded("NULL") + "|1024|1|1|177")
      << r.err;
}

}  // namespace
