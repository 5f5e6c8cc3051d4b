// Unformatted sequential records: their exact layout, items of every shape,
// and what corrupt or foreign files get.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <unistd.h>
#include <vector>

#include "tests/support/child.h"
#include "tests/vexil/internal/unit_connection.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"
#include "vexil/positioning.h"
#include "vexil/storage.h"
#include "vexil/unformatted.h"

using namespace testing_support;

namespace {

constexpr int32_t kUnit = 10;
constexpr int32_t kEvery = -1;  // IOSTAT=: every condition is returned

using UnformattedSequential = UnitFileTest<kUnit>;

int32_t write_text(const std::string& data) {
  if (int32_t r = f90_writeu(kUnit, 1)) return r;
  if (int32_t r = writeu(data.data(), static_cast<int32_t>(data.size()))) return r;
  return f90_endwriteu();
}

// Reads one record of N bytes into OUT: the first nonzero code, or 0.
int32_t read_text(std::string* out, int32_t n) {
  if (int32_t r = f90_readu(kUnit, kEvery)) return r;
  out->assign(static_cast<size_t>(n), '\0');
  if (int32_t r = readu(out->data(), n)) return r;
  return f90_endreadu();
}

ptr_desc vector_section(void* base, int32_t extent, int32_t byte_stride) {
  ptr_desc d{};
  d.address = base;
  d.dim[0] = {extent, byte_stride, 0};
  return d;
}

TEST_F(UnformattedSequential, RecordsHaveMarkersAroundTheData) {
  connect();
  const int32_t i = 7;
  const double x = 2.5;
  ASSERT_EQ(f90_writeu(kUnit, 0), 0);
  ASSERT_EQ(writeu(&i, 4), 0);
  ASSERT_EQ(writeu(&x, 8), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  ASSERT_EQ(f90_writeu(kUnit, 0), 0);  // an empty list
  ASSERT_EQ(f90_endwriteu(), 0);
  std::string data(reinterpret_cast<const char*>(&i), 4);
  data.append(reinterpret_cast<const char*>(&x), 8);
  EXPECT_EQ(file(), record(data) + record(""));

  vexil::unit_table[kUnit].stream->seek(0);
  vexil::unit_table[kUnit].rec.last_op = vexil::kRewound;
  int32_t j = 0;
  double y = 0;
  ASSERT_EQ(f90_readu(kUnit, 0), 0);
  ASSERT_EQ(readu(&j, 4), 0);
  ASSERT_EQ(readu(&y, 8), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(j, 7);
  EXPECT_EQ(y, 2.5);
  ASSERT_EQ(f90_readu(kUnit, 0), 0);
  EXPECT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(f90_readu(kUnit, 1), -1);  // END=
  EXPECT_EQ(vexil::io_state.active, 0);
}

TEST_F(UnformattedSequential, LargeRecordsGrowTheBuffer) {
  connect();
  std::string big(100000, '\0');
  for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7 + k / 256);
  ASSERT_EQ(write_text(big), 0);
  EXPECT_EQ(vexil::unit_table[kUnit].rec.recl, 65536 + 131072);  // steps of 64 KiB covering the item
  EXPECT_EQ(file(), record(big));

  disconnect_quietly(kUnit);
  connect(record(big));
  std::string back;
  ASSERT_EQ(read_text(&back, 100000), 0);
  EXPECT_EQ(back, big);
  EXPECT_EQ(vexil::unit_table[kUnit].rec.recl, 100000);
}

TEST_F(UnformattedSequential, ArraySectionsTravelAsTheirElements) {
  connect();
  int32_t a[10];
  std::iota(a, a + 10, 1);
  // a(1:10:2), and a 2 x 2 section of a 4 x 3 array of shorts: b(1:3:2, 2:3).
  ptr_desc odd = vector_section(a, 5, 8);
  int16_t b[12];
  std::iota(b, b + 12, 100);
  ptr_desc corner{};
  corner.address = b;
  corner.dim[0] = {2, 4, 0};
  corner.dim[1] = {2, 8, 1};
  char names[3][4] = {{'a', 'b', 'c', 'd'}, {'e', 'f', 'g', 'h'}, {'i', 'j', 'k', 'l'}};
  cptr_desc letters{};
  letters.address = &names[0][0];
  letters.char_len = 2;  // names(:)(1:2) as CHARACTER*2, stride 4
  letters.dim[0] = {3, 4, 0};
  ASSERT_EQ(f90_writeu(kUnit, 0), 0);
  ASSERT_EQ(writeua(1, &odd, 4), 0);
  ASSERT_EQ(writeua(2, &corner, 2), 0);
  ASSERT_EQ(writeucha(1, &letters, 1), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  const int32_t odd_values[5] = {1, 3, 5, 7, 9};
  const int16_t corner_values[4] = {104, 106, 108, 110};
  std::string data(reinterpret_cast<const char*>(odd_values), 20);
  data.append(reinterpret_cast<const char*>(corner_values), 8);
  data += "abefij";
  EXPECT_EQ(file(), record(data));

  // Read back into the even elements a(2:10:2).
  vexil::unit_table[kUnit].stream->seek(0);
  vexil::unit_table[kUnit].rec.last_op = vexil::kRewound;
  int32_t c[10] = {};
  ptr_desc even = vector_section(c, 5, 8);
  even.offset = 4;
  ASSERT_EQ(f90_readu(kUnit, 0), 0);
  ASSERT_EQ(readua(1, &even, 4), 0);
  ASSERT_EQ(f90_endreadu(), 0);  // the rest of the record is skipped
  const int32_t expected[10] = {0, 1, 0, 3, 0, 5, 0, 7, 0, 9};
  EXPECT_TRUE(std::equal(c, c + 10, expected));
}

// Items of every small size, byte runs and vectors alike, in one record
// each; a one-element vector whatever its stride; an item that ends exactly
// at the buffer's end and one that goes past it.
TEST_F(UnformattedSequential, ItemsOfEverySizeKeepTheirBytes) {
  connect({}, {kUnformatted, vexil::kSequential, 64});
  char bytes[80];
  std::iota(bytes, bytes + 80, 1);
  int32_t cell[3] = {5, 6, 7};
  ptr_desc one = vector_section(cell, 1, 12345);
  one.offset = 8;
  ptr_desc fill = vector_section(bytes, 60, 1);  // the buffer holds 64 bytes
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  ASSERT_EQ(writeua(1, &one, 4), 0);
  ASSERT_EQ(writeua(1, &fill, 1), 0);
  ASSERT_EQ(writeu(bytes, 3), 0);  // beyond the buffer: it grows
  ASSERT_EQ(f90_endwriteu(), 0);
  const std::string first = std::string(reinterpret_cast<const char*>(&cell[2]), 4) + std::string(bytes, 60) +
                            std::string(bytes, 3);
  std::string expected = record(first);
  for (int32_t n = 0; n <= 40; ++n) {
    ptr_desc v = vector_section(bytes + 1, n, 1);
    ASSERT_EQ(f90_writeu(kUnit, 1), 0);
    ASSERT_EQ(writeu(bytes, n), 0);
    ASSERT_EQ(writeua(1, &v, 1), 0);
    ASSERT_EQ(f90_endwriteu(), 0);
    expected += record(std::string(bytes, n) + std::string(bytes + 1, n));
  }
  ASSERT_EQ(file(), expected);

  disconnect_quietly(kUnit);
  connect(expected, {kUnformatted, vexil::kSequential, 64});
  std::string back(first.size(), '\0');
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);  // a record beyond the buffer
  ASSERT_EQ(readu(back.data(), 4), 0);
  ASSERT_EQ(readu(back.data() + 4, static_cast<int32_t>(first.size()) - 4), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(back, first);
  for (int32_t n = 0; n <= 40; ++n) {
    char a[40] = {}, b[41] = {};
    ptr_desc v = vector_section(b, n, 1);
    v.offset = 1;
    ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
    ASSERT_EQ(readu(a, n), 0);
    ASSERT_EQ(readua(1, &v, 1), 0);
    ASSERT_EQ(readu(a, 1), 206) << n;  // nothing is left
    EXPECT_EQ(std::string(a, n), std::string(bytes, n)) << n;
    EXPECT_EQ(std::string(b + 1, n), std::string(bytes + 1, n)) << n;
  }
}

// Small records read whole from the stream's buffer, and those that cross
// from one filling of it to the next, alike.
TEST_F(UnformattedSequential, RecordsAcrossTheStreamBufferKeepTheirBytes) {
  std::string contents;
  for (int32_t k = 0; k < 9000; ++k) contents += record(std::string(static_cast<size_t>(k % 23), static_cast<char>(k)));
  ASSERT_GT(contents.size(), 2 * vexil::kStreamBuffer);
  connect(contents);
  for (int32_t k = 0; k < 9000; ++k) {
    std::string back;
    ASSERT_EQ(read_text(&back, k % 23), 0) << k;
    ASSERT_EQ(back, std::string(static_cast<size_t>(k % 23), static_cast<char>(k))) << k;
  }
  std::string none;
  EXPECT_EQ(read_text(&none, 0), -1);
}

TEST_F(UnformattedSequential, SizesThatDoNotFitAreRefused) {
  connect(record("abcd") + record("abcd"));
  ptr_desc huge{};
  static int32_t cell;
  huge.address = &cell;
  huge.dim[0] = {65536, 0, 0};
  huge.dim[1] = {65536, 0, 0};
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  int32_t two[2];
  EXPECT_EQ(readu(two, 8), 206);  // one integer in the record, two asked for
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  EXPECT_EQ(writeu(two, -1), 100);
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  EXPECT_EQ(writeua(2, &huge, 4), 100);  // 2^34 bytes
  vexil::unit_table[kUnit].stream->seek(0);
  vexil::unit_table[kUnit].rec.last_op = vexil::kRewound;
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  EXPECT_EQ(readua(2, &huge, 4), 206);
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  EXPECT_EQ(readu(two, -4), 206);
}

// Files as they may be found: each case is read record by record, with the
// codes of the successive READs.
// Records of a few MiB move between the items and the file directly.
TEST_F(UnformattedSequential, LargeRecordsKeepTheirLayout) {
  connect(record("first"));
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  std::vector<int32_t> big(600000);
  std::iota(big.begin(), big.end(), -300000);
  ptr_desc all = vector_section(big.data(), 600000, 4);
  const int32_t head = 11, tail = 22;
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  ASSERT_EQ(writeu(&head, 4), 0);
  ASSERT_EQ(writeua(1, &all, 4), 0);
  ASSERT_EQ(writeu(&tail, 4), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  std::string data(reinterpret_cast<const char*>(&head), 4);
  data.append(reinterpret_cast<const char*>(big.data()), big.size() * 4);
  data.append(reinterpret_cast<const char*>(&tail), 4);
  const std::string written = record("first") + record(data);
  ASSERT_EQ(file(), written);

  // A WRITE that fails after a large item leaves no part of its record.
  ptr_desc huge = vector_section(big.data(), 600000, 4);
  huge.dim[1] = {4096, 0, 0};
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  ASSERT_EQ(writeua(1, &all, 4), 0);
  EXPECT_EQ(writeua(2, &huge, 4), 100);
  EXPECT_EQ(file(), written);

  // Back over it; read it in pieces, the large one into every other element.
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  std::vector<int32_t> back(1200000, 0);
  ptr_desc spread = vector_section(back.data(), 600000, 8);
  int32_t h = 0, t = 0;
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  ASSERT_EQ(readu(&h, 4), 0);
  ASSERT_EQ(readua(1, &spread, 4), 0);
  ASSERT_EQ(readu(&t, 4), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(h, 11);
  EXPECT_EQ(t, 22);
  EXPECT_EQ(back[0], -300000);
  EXPECT_EQ(back[2 * 599999], 299999);
  EXPECT_EQ(back[1], 0);
  // Asking for more than the record holds: 206, and the unit is past it.
  ASSERT_EQ(f90_backspace(kUnit, 1), 0);
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  ASSERT_EQ(readua(1, &all, 4), 0);
  EXPECT_EQ(readua(1, &all, 4), 206);
  EXPECT_EQ(f90_readu(kUnit, kEvery), -1);
}

struct Damaged {
  const char* what;
  std::string contents;
  std::vector<int32_t> codes;
};

class DamagedFile : public UnformattedSequential, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedFile, IsReportedNeverReadAsData) {
  const Damaged& d = GetParam();
  connect(d.contents);
  for (int32_t expected : d.codes) {
    std::string got;
    EXPECT_EQ(read_text(&got, 0), expected) << d.what;
  }
  EXPECT_EQ(vexil::io_state.active, 0);
  // Nothing grew for a count the file cannot hold.
  EXPECT_LE(vexil::unit_table[kUnit].rec.recl, 65536) << d.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DamagedFile,
    ::testing::Values(
        Damaged{"empty file", "", {-1, -1}},
        Damaged{"partial leading marker", record("ab") + "\x02\x00", {0, 208}},
        Damaged{"negative count", marker(-5) + "abcde" + marker(-5), {208}},
        Damaged{"cut inside the data", marker(12) + "abcde", {208}},
        Damaged{"cut inside a record as long as the one before",
                record("abcdefgh") + marker(8) + "abc", {0, 208}},
        Damaged{"no trailing marker", marker(3) + "abc", {208}},
        Damaged{"short trailing marker", marker(3) + "abc\x03\x00", {208}},
        Damaged{"markers that disagree", marker(3) + "abc" + marker(4), {208}},
        Damaged{"count beyond the file", marker(0x7fffff00) + "abc" + marker(3), {208}},
        Damaged{"text file", "hello, world\nsecond line\n", {208}},
        Damaged{"large record cut", marker(2 << 20) + std::string(1 << 20, 'x'), {208}},
        Damaged{"large record, markers disagree",
                marker(2 << 20) + std::string(2 << 20, 'x') + marker(7), {208}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(UnformattedPipe, HugeCountFromAPipeGrowsOnlyWithTheData) {
  auto r = run_in_child([] {
    int fds[2];
    if (pipe(fds) != 0) return;
    const char text[] = "text, not unformatted records\n";
    if (write(fds[1], text, sizeof text - 1) < 0) return;
    close(fds[1]);
    f90_io_init();
    vexil::UnitSlot& slot = vexil::unit_table[kUnit];
    slot.stream = vexil::UnitStream::over_descriptor(fds[0]);
    slot.rec.buffer = static_cast<char*>(Alloc(65537));
    slot.rec.recl = 65536;
    slot.rec.access = vexil::kSequential;
    slot.rec.action = vexil::kActionRead;
    slot.rec.form = 1;
    slot.rec.last_op = vexil::kAsis;
    std::printf("%d %d", f90_readu(kUnit, kEvery), vexil::unit_table[kUnit].rec.recl <= (1 << 21));
  });
  EXPECT_EQ(r.out, "208 1");
  EXPECT_TRUE(r.exited(0));
}

struct Refusal {
  const char* what;
  int32_t unit;
  Connection connection;
  bool reading;
  int32_t code;
};

class UnformattedRefused : public UnformattedSequential, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UnformattedRefused, ConnectionChecks) {
  const Refusal& c = GetParam();
  connect(record("abcd"), c.connection);
  if (c.unit == 11) disconnect_quietly(kUnit);  // closed: it has been connected
  const int32_t unit = c.unit == 11 ? kUnit : c.unit;
  EXPECT_EQ(c.reading ? f90_readu(unit, kEvery) : f90_writeu(unit, 1), c.code) << c.what;
  EXPECT_EQ(vexil::io_state.active, 0);
}

constexpr Connection kFormattedFile{kFormatted};
constexpr Connection kDirectFile{kUnformatted, vexil::kDirect, 4};
constexpr Connection kReadOnly{kUnformatted, vexil::kSequential, 65536, vexil::kActionRead};
constexpr Connection kWriteOnly{kUnformatted, vexil::kSequential, 65536, vexil::kActionWrite};

INSTANTIATE_TEST_SUITE_P(
    Units, UnformattedRefused,
    ::testing::Values(Refusal{"unit 100", 100, {}, true, 147}, Refusal{"unit -1", -1, {}, false, 147},
                      Refusal{"never connected", 93, {}, false, 150},
                      Refusal{"never connected", 93, {}, true, 150},
                      Refusal{"closed", 11, {}, false, 148}, Refusal{"closed", 11, {}, true, 148},
                      Refusal{"direct", kUnit, kDirectFile, true, 150},
                      Refusal{"formatted", kUnit, kFormattedFile, false, 154},
                      Refusal{"read only", kUnit, kReadOnly, false, 153},
                      Refusal{"write only", kUnit, kWriteOnly, true, 151}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The start of the statement after an unformatted one resets only the
// fields the unformatted statement may write: whatever its outcome, it
// writes no other field of the statement record.
TEST_F(UnformattedSequential, StatementsWriteOnlyTheirStartFields) {
  connect(record("abcd") + marker(3) + "abc" + marker(4));
  vexil::begin_statement();  // a whole reset
  vexil::io_state.active = 0;
  const vexil::IoState fresh = vexil::io_state;
  std::vector<int32_t> big(300000, 7);
  ptr_desc all = vector_section(big.data(), 300000, 4);
  int32_t four[4] = {};
  std::string back;
  ASSERT_EQ(read_text(&back, 4), 0);
  EXPECT_EQ(read_text(&back, 4), 208);  // markers that disagree
  EXPECT_EQ(read_text(&back, 0), -1);
  EXPECT_EQ(f90_writeu(100, 1), 147);
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  ASSERT_EQ(write_text("efgh"), 0);
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  ASSERT_EQ(writeua(1, &all, 4), 0);  // a large record, straight to the file
  ASSERT_EQ(f90_endwriteu(), 0);
  ASSERT_EQ(f90_writeu(kUnit, 1), 0);
  EXPECT_EQ(writeu(four, -1), 100);
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  EXPECT_EQ(readu(four, 16), 206);  // the record holds four bytes
  ASSERT_EQ(f90_readu(kUnit, kEvery), 0);
  ASSERT_EQ(readua(1, &all, 4), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(read_text(&back, 4), -1);

  // The start fields aside, the record is byte for byte as the reset left it.
  vexil::IoState after = vexil::io_state;
  static_cast<vexil::Modes&>(after) = fresh;
  after.active = fresh.active;
  after.unit = fresh.unit;
  after.err_handled = fresh.err_handled;
  after.end_handled = fresh.end_handled;
  after.eor_handled = fresh.eor_handled;
  after.pos = fresh.pos;
  after.limit = fresh.limit;
  after.input_length = fresh.input_length;
  after.iostat = fresh.iostat;
  EXPECT_EQ(std::memcmp(static_cast<const vexil::StatementParts*>(&after),
                        static_cast<const vexil::StatementParts*>(&fresh), sizeof(vexil::StatementParts)),
            0);
  EXPECT_EQ(std::memcmp(&after.format, &fresh.format, sizeof after.format), 0);
}

TEST_F(UnformattedSequential, ReadAfterWriteIsRefused) {
  connect();
  ASSERT_EQ(write_text("x"), 0);
  EXPECT_EQ(f90_readu(kUnit, kEvery), 146);
}

TEST(UnformattedFatal, ReportsNameTheUnit) {
  TempDir dir;
  const std::string path = dir.file("cut.bin");
  write_file(path, marker(12) + "abc");
  auto r = run_in_child([&] {
    connect_unit(kUnit, path, {.action = vexil::kActionRead});
    f90_readu(kUnit, 0);
  });
  EXPECT_EQ(r.err,
            "Error: Unformatted data file open on unit 10 is corrupt\n\n"
            "Program terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
  write_file(path, "");
  r = run_in_child([&] {
    connect_unit(kUnit, path, {.action = vexil::kActionRead});
    f90_readu(kUnit, 0);
  });
  EXPECT_EQ(r.err, "Error: End of file on unit 10\n\nProgram terminated by fatal I/O error\n\n");
}

}  // namespace
