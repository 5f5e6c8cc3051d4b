// Unformatted sequential and direct statements driven as compiled code
// drives them: the statement entry, XSUX# for each item, then WSU2# or
// WDU2#.  Every file lives in a temporary directory and is compared byte
// for byte with the record layout it must hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "tests/support/specifier_list.h"
#include "tests/support/temp_dir.h"

namespace {

// Checks how unformatted records lie on disk and which IOSTAT= values the statements give, by
// calling the runtime's entry points on unit 10. connect puts a handle straight into the unit
// table, write and read run a statement over it, and file closes the units and returns the bytes
// to compare with marked or a literal string. The unit table, record lengths and record counts are
// global blocks, so the fixture closes units and resets the long-record flag around each test. A
// specifier code has its number in the low byte and its kind in the high one: code(22, 2) is 22 +
// 512 = 534.
constexpr uint16_t code(int number, int kind = 0) { return static_cast<uint16_t>(number | (kind << 8)); }
const uint16_t kUnit = code(22, 2), kIostat = code(11, 2), kRec = code(17, 2);
constexpr uint32_t kSequential = 7u << 16, kDirect = (8u << 16) | OMBRA_UNIT_DIRECT;
constexpr int32_t kU = 10;

// Connects unit 10 to PATH over a read-write handle with BITS; the one
// place tests connect units.  A connection left from before is closed first,
// so no handle outlives its test.
void connect(const std::string& path, uint32_t bits, int32_t recl = 32767, int32_t records = 0) {
  CLOSE_UNITS_h();
  int16_t handle = -1, error = -1;
  OPENRW_h(path.c_str(), &handle, &error, static_cast<int32_t>(path.size()));
  ASSERT_EQ(error, 0);
  // The handle fills the low 16 bits of the entry, under the unit kind and the flags. The cast to
  // uint16_t keeps a negative handle from spreading its sign over those upper bits.
  IOF77_h_.unit_table[kU] = OMBRA_UNIT_CONNECTED | bits | static_cast<uint16_t>(handle);
  IOF77_h_.recl[kU] = recl;
  // Direct reads are checked against this count: with 5 records known, reading record 6 gives 95
  // whatever the file holds.
  IOF77_h_.record_count[kU] = records;
  IOF77_h_.record_number[kU] = 0;
}

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

std::string int_bytes(int32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

// A record as it lies on disk.
std::string marked(const std::string& data, bool long_form) {
  // The short form spends one byte on each side of the data, so "abc" takes 5 bytes. The long form
  // has 255 and a four-byte length in front and the mirror image behind, 10 bytes in addition to
  // the data.
  const auto n = static_cast<int32_t>(data.size());
  if (!long_form) return bytes({n}) + data + bytes({n});
  return bytes({255}) + int_bytes(n) + data + int_bytes(n) + bytes({255});
}

std::string pattern(size_t n, int seed = 0) {
  std::string s(n, '\0');
  // i * 7 alone repeats after 256 bytes, which would hide data shifted by that distance. The i /
  // 251 term breaks the period: with seed 0, byte 0 is 0 but byte 256 is 1792 + 1, which masks to
  // 1.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + seed + i / 251) & 0xFF);
  return s;
}

class Unformatted : public testing::Test {
 protected:
  void SetUp() override {
    INITIO_h();
    // The flag outlives a test in the runtime, so it is cleared before and after; a leftover 1
    // would give short records the long markers.
    const int16_t off = 0;
    LONG_UNF_RECORDS_h(&off);
    path_ = dir_.file("unf.dat");
  }
  void TearDown() override {
    CLOSE_UNITS_h();
    const int16_t off = 0;
    LONG_UNF_RECORDS_h(&off);
  }

  // WRITE of the ITEMS, each as CHARACTER; returns IOSTAT=.
  int32_t write(const std::vector<std::string>& items, bool direct = false, int32_t rec = 0) {
    int32_t iostat = -99;
    // The count covers the specifier codes and the pointers after them, so two pairs make 4 and
    // REC= adds a third. The runtime keeps the address of iostat for the later item calls, so it
    // must live until the statement is over.
    int16_t count = direct ? 6 : 4;
    if (direct) WDU1_hh(&count, &kUnit, &kU, &kIostat, &iostat, &kRec, &rec);
    else WSU1_hh(&count, &kUnit, &kU, &kIostat, &iostat);
    const int32_t one = 1;
    const int16_t character = 1;
    for (const auto& item : items) XSUX_h(const_cast<char*>(item.data()), &one, &character, static_cast<int32_t>(item.size()));
    // A failed statement returns here without its closing call. The items above are still passed
    // after a failure at the entry, so this also drives XSUX_h in the error state.
    if (IOF77_h_.io.error_word) return iostat;
    if (direct) WDU2_h();
    else WSU2_h();
    return iostat;
  }

  // READ of items of SIZES bytes into OUT; returns IOSTAT=.
  int32_t read(const std::vector<size_t>& sizes, std::vector<std::string>& out, bool direct = false,
               int32_t rec = 0) {
    int32_t iostat = -99;
    int16_t count = direct ? 6 : 4;
    if (direct) RDU1_hh(&count, &kUnit, &kU, &kIostat, &iostat, &kRec, &rec);
    else RSU1_hh(&count, &kUnit, &kU, &kIostat, &iostat);
    out.clear();
    const int32_t one = 1;
    const int16_t character = 1;
    for (size_t n : sizes) {
      // Stops before the next item once an error is set, so an empty out means that the entry call
      // itself failed. An item that fails is still pushed. Unlike write, a READ here has no
      // closing call.
      if (IOF77_h_.io.error_word) break;
      std::string item(n, '?');
      XSUX_h(item.data(), &one, &character, static_cast<int32_t>(n));
      out.push_back(item);
    }
    return iostat;
  }

  std::string file() {
    // The units are closed before the file is looked at, so the comparison sees the finished file.
    // A test that goes on afterwards has to connect again.
    CLOSE_UNITS_h();
    return testing_support::read_file(path_);
  }

  testing_support::TempDir dir_;
  std::string path_;
};

TEST_F(Unformatted, RecordLayoutsByteForByte) {
  struct Case {
    size_t n;
    bool flag;
    bool long_form;
  };
  // 239 is the longest record with one-byte markers and 240 the first in the long form; with the
  // flag on, even 3 bytes get long markers. The sizes above 32767 do not fit the buffer in one
  // piece.
  for (const Case c : {Case{0, false, false}, Case{3, false, false}, Case{239, false, false},
                       Case{240, false, true}, Case{32767, false, true}, Case{3, true, true},
                       Case{100000, false, true}, Case{70000, true, true}}) {
    const int16_t flag = c.flag ? 1 : 0;
    LONG_UNF_RECORDS_h(&flag);
    connect(path_, kSequential);
    const std::string data = pattern(c.n, static_cast<int>(c.n));
    const std::string second = "next";
    // The data in two items, so that the record crosses the buffer between them.
    ASSERT_EQ(write({data.substr(0, c.n / 3), data.substr(c.n / 3)}), 0) << c.n;
    ASSERT_EQ(write({second}), 0);
    // The second record has 4 bytes, so its form depends on the flag alone.
    const std::string expected = marked(data, c.long_form) + marked(second, c.flag);
    ASSERT_EQ(file(), expected) << c.n << " " << c.flag;
    // Read back whatever the flag says.
    const int16_t off = 0;
    // With the flag off again, reading a long record back proves that a READ picks the form from
    // the leading marker and not from the flag.
    LONG_UNF_RECORDS_h(&off);
    connect(path_, kSequential);
    std::vector<std::string> out;
    EXPECT_EQ(read({c.n}, out), 0) << c.n;
    EXPECT_TRUE(out.size() == 1 && out[0] == data) << c.n;
    EXPECT_EQ(read({4}, out), 0);
    EXPECT_EQ(out.at(0), second);
    // A READ without items still moves to the next record, so end of file shows at the entry call.
    // The record number stays at 2, as nothing was read.
    EXPECT_EQ(read({}, out), -1) << "past the last record";
    EXPECT_EQ(IOF77_h_.record_number[kU], 2);
  }
}

TEST_F(Unformatted, ItemsTakingPartOfARecordSkipTheRest) {
  connect(path_, kSequential);
  const std::string big = pattern(100000, 3), small = pattern(50, 9);
  ASSERT_EQ(write({big}), 0);
  ASSERT_EQ(write({small}), 0);
  CLOSE_UNITS_h();
  connect(path_, kSequential);
  std::vector<std::string> out;
  // A piece from the first buffer, one across the pieces, one from the last.
  EXPECT_EQ(read({10, 40000, 30000}, out), 0);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], big.substr(0, 10));
  EXPECT_EQ(out[1], big.substr(10, 40000));
  EXPECT_EQ(out[2], big.substr(40010, 30000));
  EXPECT_EQ(read({50}, out), 0);
  EXPECT_EQ(out.at(0), small);
  // More bytes than the record holds: 158.
  CLOSE_UNITS_h();
  connect(path_, kSequential);
  // The first item uses up the record, so it is the single byte after it that fails, with the
  // entry call long since successful.
  EXPECT_EQ(read({100000, 1}, out), 158);
}

TEST_F(Unformatted, NumbersRoundTrip) {
  connect(path_, kSequential);
  int32_t iostat = -99;
  int16_t count = 4;
  WSU1_hh(&count, &kUnit, &kU, &kIostat, &iostat);
  const double d[3] = {1.5, -2.25, 1e300};
  const int16_t i2[2] = {-7, 300};
  const int32_t three = 3, two = 2;
  // Numeric items pass their element size as the type code, negative for the INTEGER*2 array, and
  // a length of 0. CHARACTER items use code 1 and take their size from the last argument.
  const int16_t eight = 8, minus_two = -2;
  XSUX_h(const_cast<double*>(d), &three, &eight, 0);
  XSUX_h(const_cast<int16_t*>(i2), &two, &minus_two, 0);
  WSU2_h();
  EXPECT_EQ(iostat, 0);
  CLOSE_UNITS_h();
  // Three 8-byte and two 2-byte values make 28 bytes, and the short form adds two marker bytes.
  EXPECT_EQ(testing_support::read_file(path_).size(), 28u + 2);
  connect(path_, kSequential);
  double e[3] = {};
  int16_t j2[2] = {};
  RSU1_hh(&count, &kUnit, &kU, &kIostat, &iostat);
  XSUX_h(e, &three, &eight, 0);
  XSUX_h(j2, &two, &minus_two, 0);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(std::memcmp(d, e, sizeof d), 0);
  EXPECT_EQ(std::memcmp(i2, j2, sizeof i2), 0);
}

TEST_F(Unformatted, CorruptAndShortRecordsAre110) {
  const std::string good = marked("abc", false);
  struct Case {
    const char* what;
    std::string contents;
  };
  const std::vector<Case> cases = {
      {"trailing marker unlike the leading one", bytes({3}) + "abc" + bytes({4})},
      {"short record cut", bytes({3}) + "ab"},
      {"lead 240", bytes({240}) + "abc"},
      {"long length negative", bytes({255}) + int_bytes(-5) + std::string(20, 'x')},
      {"long length cut", bytes({255, 1, 0})},
      {"long tail unlike the head", bytes({255}) + int_bytes(3) + "abc" + int_bytes(4) + bytes({255})},
      {"long tail without 255", bytes({255}) + int_bytes(3) + "abc" + int_bytes(3) + bytes({254})},
      {"spanning record cut", bytes({255}) + int_bytes(40000) + std::string(35000, 'x')},
      {"spanning record huge", bytes({255}) + int_bytes(0x7FFFFFF0) + std::string(33000, 'x')},
  };
  for (const Case& c : cases) {
    // The good record in front lets the first READ succeed, so the damage is met by a statement
    // that starts in the middle of the file.
    testing_support::write_file(path_, good + c.contents);
    connect(path_, kSequential);
    std::vector<std::string> out;
    EXPECT_EQ(read({3}, out), 0) << c.what;
    // The error must come from the entry call, before an item is stored. This holds for the
    // spanning records too: 40000 bytes claimed over 35000 present is refused at once and not when
    // the data runs out.
    EXPECT_EQ(read({1}, out), 110) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    CLOSE_UNITS_h();
  }
}

TEST_F(Unformatted, AWriteAfterAReadOrABackspaceCutsTheFile) {
  connect(path_, kSequential);
  const std::string a(100, 'a'), b(100, 'b'), c(100, 'c');
  for (const auto* r : {&a, &b, &c}) ASSERT_EQ(write({*r}), 0);
  CLOSE_UNITS_h();
  connect(path_, kSequential);
  std::vector<std::string> out;
  // One byte is taken, yet the position afterwards is behind the whole record a. The WRITE that
  // follows therefore keeps a and replaces b and c.
  ASSERT_EQ(read({1}, out), 0);
  ASSERT_EQ(write({"x"}), 0);
  EXPECT_EQ(file(), marked(a, false) + marked("x", false));

  // BACKSPACE after writing leaves the direction bits saying writing and
  // sets its mark: the next WRITE still cuts.
  connect(path_, kSequential);
  for (const auto* r : {&a, &b, &c}) ASSERT_EQ(write({*r}), 0);
  ASSERT_EQ(testing_support::unit(kU).iostat().run(BACK_hh), 0);
  ASSERT_NE(IOF77_h_.unit_table[kU] & OMBRA_UNIT_BACKSPACED, 0u);
  // The backspace stepped over c, so this shorter record takes its place and nothing of c may
  // remain behind it.
  ASSERT_EQ(write({std::string(10, 'd')}), 0);
  EXPECT_EQ(IOF77_h_.unit_table[kU] & OMBRA_UNIT_BACKSPACED, 0u);
  EXPECT_EQ(file(), marked(a, false) + marked(b, false) + marked(std::string(10, 'd'), false));
}

TEST_F(Unformatted, AppendUnitsWriteAtTheEnd) {
  testing_support::write_file(path_, marked("old", false));
  connect(path_, kSequential | OMBRA_UNIT_APPEND);
  ASSERT_EQ(write({"new"}), 0);
  // The append bit is used up by the first WRITE; if it stayed set, later statements would be
  // positioned at the end again.
  EXPECT_EQ(IOF77_h_.unit_table[kU] & OMBRA_UNIT_APPEND, 0u);
  EXPECT_EQ(file(), marked("old", false) + marked("new", false));
}

TEST_F(Unformatted, TransparentUnitsHaveNoRecords) {
  // Without markers the items simply follow one another, so "ab", "c" and the 70000 bytes make one
  // run of 70003 that a READ may divide in other ways.
  connect(path_, kSequential | OMBRA_UNIT_TRANSPARENT);
  const std::string big = pattern(70000);
  ASSERT_EQ(write({"ab", "c"}), 0);
  ASSERT_EQ(write({big}), 0);
  EXPECT_EQ(file(), "abc" + big);
  connect(path_, kSequential | OMBRA_UNIT_TRANSPARENT);
  std::vector<std::string> out;
  EXPECT_EQ(read({2, 1}, out), 0);
  EXPECT_EQ(out.at(0) + out.at(1), "abc");
  EXPECT_EQ(read({70000}, out), 0);
  EXPECT_EQ(out.at(0), big);
  EXPECT_EQ(read({1}, out), -1);
}

TEST_F(Unformatted, UnitsThatRefuseTheStatement) {
  struct Case {
    uint32_t bits;
    bool output;
    int32_t iostat;
  };
  for (const Case c : {Case{0, false, 94}, Case{OMBRA_UNIT_CONNECTED | (9u << 16), true, 129},
                       Case{OMBRA_UNIT_CONNECTED | kSequential | OMBRA_UNIT_FORMATTED, false, 90},
                       Case{OMBRA_UNIT_CONNECTED | kSequential | OMBRA_UNIT_FORMATTED | OMBRA_UNIT_READONLY, true, 139},
                       Case{OMBRA_UNIT_CONNECTED | kSequential | OMBRA_UNIT_READONLY, true, 139},
                       Case{OMBRA_UNIT_CONNECTED | kSequential | OMBRA_UNIT_AT_EOF, false, 104},
                       Case{OMBRA_UNIT_CONNECTED | kDirect, false, 90}, Case{OMBRA_UNIT_CONNECTED | (3u << 16), true, 90}}) {
    // These entries are made up and have no open handle behind them, so the statement must be
    // refused from the flags alone. The order of the checks matters: a formatted, read-only unit
    // answers a WRITE with 139, not with the 90 for the wrong form.
    IOF77_h_.unit_table[kU] = c.bits;
    std::vector<std::string> out;
    EXPECT_EQ(c.output ? write({"a"}) : read({1}, out), c.iostat) << std::hex << c.bits;
  }
  IOF77_h_.unit_table[kU] = OMBRA_UNIT_CONNECTED | (9u << 16);
  EXPECT_EQ(write({"a"}, true, 1), 129);
  // Removes the made-up entry before TearDown closes the units.
  IOF77_h_.unit_table[kU] = 0;
}

// A device routine that keeps what it is given and answers reads with a
// length set by the test.
std::string device_record;
int32_t device_length = 0;
// Operation 9 asks for a record and others are taken as output. The three bytes are copied
// whatever length is reported, so a test can pair good data with a bad length.
void device(char* buffer, const int32_t* capacity, int32_t* length, const int16_t* operation, int16_t* error) {
  *error = 0;
  EXPECT_EQ(*capacity, 32767);
  if (*operation == 9) {
    std::memcpy(buffer, "xyz", 3);
    *length = device_length;
  } else {
    device_record.assign(buffer, static_cast<size_t>(*length));
  }
}

TEST_F(Unformatted, DeviceRoutinesTakeAndGiveWholeRecords) {
  IOF77_h_.unit_table[kU] = OMBRA_UNIT_CONNECTED;
  // The driver table holds the routine's address in 32 bits, so the test needs a process whose
  // code lies below 4 GB.
  IOF77_h_.driver[kU] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&device));
  ASSERT_EQ(write({"ab", "c"}), 0);
  EXPECT_EQ(device_record, "abc");
  // A record larger than the buffer has nowhere to go: 130.
  EXPECT_EQ(write({pattern(40000)}), 130);
  std::vector<std::string> out;
  // A length of 3 is accepted; -1 and 32768, one more than the capacity, must give 155 at the
  // entry call, hence no items for them.
  for (int32_t length : {3, -1, 32768}) {
    device_length = length;
    EXPECT_EQ(read({length == 3 ? size_t{3} : size_t{0}}, out), length == 3 ? 0 : 155) << length;
  }
  device_length = 3;
  EXPECT_EQ(read({2}, out), 0);
  EXPECT_EQ(out.at(0), "xy");
  IOF77_h_.unit_table[kU] = 0;
  IOF77_h_.driver[kU] = 0;
}

TEST_F(Unformatted, DirectRecordsFillerAndUnfilledBytes) {
  connect(path_, kDirect, 8, 0);
  // Writing record 5 of an empty file has to create records 1 to 4 first, filled with 0x80 bytes,
  // which brings the count to 5.
  ASSERT_EQ(write({"abc"}, true, 5), 0);
  EXPECT_EQ(IOF77_h_.record_count[kU], 5);
  EXPECT_EQ(IOF77_h_.record_number[kU], 5);
  std::vector<std::string> out;
  EXPECT_EQ(read({1}, out, true, 6), 95);
  EXPECT_EQ(read({9}, out, true, 5), 68);
  EXPECT_EQ(write({"123456789"}, true, 2), 68);
  ASSERT_EQ(write({"12345678"}, true, 2), 0);
  // The record before this one filled all 8 bytes, so the 0x80 bytes expected behind "z" show that
  // the buffer is filled anew and does not keep "2345678".
  ASSERT_EQ(write({"z"}, true, 3), 0);
  EXPECT_EQ(read({3, 5}, out, true, 5), 0);
  EXPECT_EQ(out.at(0), "abc");
  EXPECT_EQ(out.at(1), std::string(5, '\x80'));
  const std::string fill(8, '\x80');
  EXPECT_EQ(file(), fill + "12345678" + "z" + std::string(7, '\x80') + fill + "abc" + std::string(5, '\x80'));
}

TEST_F(Unformatted, DirectRecordsPastTheEnd) {
  // The count says two records, the file holds one and a half: no stale bytes.
  testing_support::write_file(path_, std::string(12, 'q'));
  connect(path_, kDirect, 8, 2);
  std::vector<std::string> out;
  // Record 2 would need bytes 8 to 15 and the file ends after 12, so a partial record counts as
  // missing even though the count admits it.
  EXPECT_EQ(read({8}, out, true, 2), 95);
  EXPECT_EQ(read({8}, out, true, 1), 0);
  EXPECT_EQ(read({8}, out, true, 0), 95);
  CLOSE_UNITS_h();
  // Far past the reach of the handle layer: 95 before any filler is written.
  connect(path_, kDirect, 32768, 0);
  // Record 131073 starts at 131072 * 32768 = 2^32, which wraps to offset 0 in 32 bits and would
  // hit record 1. Record 65537 starts at 2^31, one past the largest signed offset.
  EXPECT_EQ(write({"a"}, true, 131073), 95);
  EXPECT_EQ(write({"a"}, true, 65537), 95);
  EXPECT_EQ(file(), std::string(12, 'q'));
}

TEST_F(Unformatted, DirectRecordsOf32768BytesDoNotSpan) {
  connect(path_, kDirect, 32768, 0);
  const std::string a = pattern(32768, 1), b = pattern(32768, 2);
  ASSERT_EQ(write({a}, true, 1), 0);
  // The record length is one above 32767, and the second record arrives as 100 and 32668 bytes.
  // The file must still hold the plain 65536 bytes with no markers between.
  ASSERT_EQ(write({b.substr(0, 100), b.substr(100)}, true, 2), 0);
  std::vector<std::string> out;
  EXPECT_EQ(read({32768}, out, true, 1), 0);
  EXPECT_EQ(out.at(0), a);
  EXPECT_EQ(file(), a + b);
}

TEST_F(Unformatted, FormattedDirectRecordsShareThePositioning) {
  connect(path_, kDirect | OMBRA_UNIT_FORMATTED, 4, 0);
  const uint16_t kTextFormat = code(31, 9);
  const std::string format = "(I4)";
  const int32_t one = 1;
  int32_t iostat = -99, rec = 3, v = 33;
  int16_t count = 8;
  // The four pairs come in another order than in write and read, since the code in front tells
  // what a pointer means. The format's length trails the list and is not in the count of 8.
  WDF1_hh(&count, &kUnit, &kU, &kRec, &rec, &kTextFormat, format.data(), &kIostat, &iostat,
          static_cast<int32_t>(format.size()));
  I4_hWSF(&v, &one);
  WSF2_h();
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(IOF77_h_.record_count[kU], 3);
  v = 0;
  RDF1_hh(&count, &kUnit, &kU, &kRec, &rec, &kTextFormat, format.data(), &kIostat, &iostat,
          static_cast<int32_t>(format.size()));
  I4_hRSF(&v, &one);
  WSF2_h();
  EXPECT_EQ(v, 33);
  // NEXTREC= is one more than the record read.
  EXPECT_EQ(IOF77_h_.record_number[kU], 3);
  rec = 4;
  RDF1_hh(&count, &kUnit, &kU, &kRec, &rec, &kTextFormat, format.data(), &kIostat, &iostat,
          static_cast<int32_t>(format.size()));
  EXPECT_EQ(iostat, 95);
  // Formatted records are filled with blanks, not 0x80, and CR LF follows the 4 bytes of RECL=, so
  // a record takes 6 bytes on disk.
  EXPECT_EQ(file(), "    \r\n    \r\n  33\r\n");
}

// OPEN(10, FILE=PATH, FORM='UNFORMATTED', ACCESS=ACCESS, RECL=RECL,
// IOSTAT=...); returns IOSTAT=.
int32_t open_unformatted(const std::string& path, const std::string& access, int32_t recl) {
  static const uint16_t kFile = code(7, 9), kForm = code(9, 9), kAccess = code(1, 9), kRecl = code(18, 2);
  const std::string form = "UNFORMATTED";
  int32_t iostat = -99;
  // Six pairs make 12. The lengths of the three strings follow uncounted, in the order in which
  // the strings appear.
  int16_t count = 12;
  OPEN_hh(&count, &kUnit, &kU, &kFile, path.data(), &kForm, form.data(), &kAccess, access.data(), &kRecl, &recl,
          &kIostat, &iostat, static_cast<int32_t>(path.size()), static_cast<int32_t>(form.size()),
          static_cast<int32_t>(access.size()));
  return iostat;
}

TEST_F(Unformatted, FilesConnectedByOpen) {
  ASSERT_EQ(open_unformatted(path_, "SEQUENTIAL", 100), 0);
  ASSERT_EQ(write({"first"}), 0);
  // RECL=100 does not limit a sequential unformatted record; 50000 bytes go through.
  ASSERT_EQ(write({pattern(50000)}), 0);
  CLOSE_UNITS_h();
  ASSERT_EQ(open_unformatted(path_, "SEQUENTIAL", 100), 0);
  std::vector<std::string> out;
  EXPECT_EQ(read({5}, out), 0);
  EXPECT_EQ(out.at(0), "first");
  EXPECT_EQ(read({50000}, out), 0);
  EXPECT_EQ(out.at(0), pattern(50000));
  EXPECT_EQ(read({}, out), -1);
  CLOSE_UNITS_h();

  const std::string direct = dir_.file("direct.dat");
  ASSERT_EQ(open_unformatted(direct, "DIRECT", 8), 0);
  ASSERT_EQ(write({"abc"}, true, 5), 0);
  CLOSE_UNITS_h();
  ASSERT_EQ(open_unformatted(direct, "DIRECT", 8), 0);
  // The count comes from the file after a new OPEN: 40 bytes divided by RECL=8 gives 5.
  EXPECT_EQ(IOF77_h_.record_count[kU], 5);
  EXPECT_EQ(read({3}, out, true, 5), 0);
  EXPECT_EQ(out.at(0), "abc");
  EXPECT_EQ(read({3}, out, true, 6), 95);
  CLOSE_UNITS_h();
  EXPECT_EQ(testing_support::read_file(direct), std::string(32, '\x80') + "abc" + std::string(5, '\x80'));
}

}  // namespace
