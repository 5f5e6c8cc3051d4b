// Formatted WRITE to a file as compiled code makes it: OPEN, f90_write with a
// format, one item routine per item, f90_endwrite, CLOSE.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/sequential.h"
#include "vexil/units.h"
#include "vexil/write_items.h"

using testing_support::close_unit;
using testing_support::Open;
using testing_support::read_file;
using testing_support::run_in_child;
using testing_support::TempDir;

namespace {

// The format text lives as long as the statement, as a compiled literal does.
int32_t write_format(const char* format, const char* advance = nullptr) {
  return f90_write(10, format, testing_support::length_of(format), advance,
                   testing_support::length_of(advance), 1);
}

TEST(FormattedFile, RecordsOfAFormatReachTheFile) {
  TempDir dir;
  std::string path = dir.file("out");
  auto r = run_in_child([&] {
    f90_init1(0, nullptr);
    Open o;
    o.file = path.c_str();
    o.status = "REPLACE";
    o();
    write_format("(A,I5)");
    write_ch("count", 5);
    write_i(42);
    f90_endwrite();
    write_format("(I3/I3)");  // a slash ends a record inside the statement
    write_i(1);
    write_i(2);
    f90_endwrite();
    write_format("(A)", "NO");
    write_ch("partial ", 8);
    f90_endwrite();
    write_format("(A)");
    write_ch("end", 3);
    f90_endwrite();
    write_format("(1025A1)");  // more than the default record length
    int32_t code = 0;
    for (int i = 0; i < 1025 && code == 0; ++i) code = write_ch("x", 1);
    std::printf("%d", code);
    std::printf(" %d", close_unit(10));
  });
  EXPECT_EQ(r.out, "100 0") << r.err;
  EXPECT_EQ(read_file(path), "count   42\n  1\n  2\npartial end\n");
}

}  // namespace
