// Relaxed item editing: A over the storage bytes of numeric and logical
// items on output and input, bit patterns kept whole, and every other
// descriptor giving exactly what the standard item routine gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "vexil/internal_io.h"
#include "vexil/read_items.h"
#include "vexil/relaxed_items.h"
#include "vexil/write_items.h"

namespace {

// Checks the relaxed item routines by running each one inside a single internal WRITE or READ and
// comparing the record, the returned code or the bytes stored. The item routines take no statement
// handle, so the statement in progress is state shared behind the calls: open, items and end must
// run in that order, and write_under and read_under skip the later steps once a code is nonzero.
// Descriptors other than A are checked largely by running the standard routine on the same value
// in a second statement. The expected strings assume little-endian storage.
int32_t abcd() {
  int32_t v;
  std::memcpy(&v, "ABCD", 4);
  return v;
}

struct Written {
  int32_t code;
  std::string record;
};

// One internal WRITE of ITEM into a record of WIDTH characters under FORMAT
// (IOSTAT= given); the statement blank-pads the record.
Written write_under(const std::string& format, const std::function<int32_t()>& item, int32_t width = 12) {
  // Dots rather than blanks, so a column the statement fails to blank-pad shows up in the
  // comparison.
  std::string record(static_cast<size_t>(width), '.');
  int32_t code = f90_iwrites(record.data(), width, format.data(), static_cast<int32_t>(format.size()), 1);
  // The first nonzero code is kept and ends the sequence: after a failed item the end call is not
  // made.
  if (code == 0) code = item();
  if (code == 0) code = f90_endiwrite();
  return {code, record};
}

// One internal READ of RECORD under FORMAT, every condition returned.
int32_t read_under(const std::string& format, const std::string& record, const std::function<int32_t()>& item) {
  int32_t code = f90_ireads(record.data(), static_cast<int32_t>(record.size()), format.data(),
                            static_cast<int32_t>(format.size()), nullptr, -1);
  if (code == 0) code = item();
  if (code == 0) code = f90_endiread();
  return code;
}

TEST(RelaxedWrite, IntegerBytesUnderA) {
  EXPECT_EQ(write_under("(A4)", [] { return dusty_write_i(abcd()); }).record, "ABCD        ");
  EXPECT_EQ(write_under("(A6)", [] { return dusty_write_i(abcd()); }).record, "  ABCD      ");
  EXPECT_EQ(write_under("(A2)", [] { return dusty_write_i(abcd()); }).record, "AB          ");
  EXPECT_EQ(write_under("(A)", [] { return dusty_write_i(abcd()); }).record, "ABCD        ");
  EXPECT_EQ(write_under("(A3)", [] { return dusty_write_i1('Q'); }).record, "  Q         ");
  // The || runs the second item only if the first returned 0. 0x5958 is stored as 58 59, giving
  // XY; 0x5A is stored as 5A 00, and A1 takes the first byte, Z.
  EXPECT_EQ(write_under("(A,A1)", [] { return dusty_write_i2(0x5958) || dusty_write_i2(0x5A); }).record,
            "XYZ         ");
  // A pending ":" is resolved first, as the standard routines resolve it.
  EXPECT_EQ(write_under("(A2,:,A2)", [] { return dusty_write_i2(0x4241) || dusty_write_i2(0x4443); }).record,
            "ABCD        ");
}

TEST(RelaxedWrite, LogicalBytesUnderA) {
  // The explicit length 12 is needed because a string built from the literal alone would end at
  // the first zero byte.
  EXPECT_EQ(write_under("(A4)", [] { return dusty_write_l(1); }).record, std::string("\1\0\0\0        ", 12));
  EXPECT_EQ(write_under("(A2,A1)", [] { return dusty_write_l2(-1) || dusty_write_l1('T'); }).record,
            "\xff\xffT         ");
  // Under L the short kinds are sign-extended, so any nonzero byte is true.
  EXPECT_EQ(write_under("(2L2)", [] { return dusty_write_l1(-128) || dusty_write_l2(0); }).record, " T F        ");
}

// Compiled code passes the REAL's bits on the stack: a pattern that is a
// signalling NaN must reach the field unchanged.
TEST(RelaxedWrite, RealBytesKeepTheirBits) {
  // Integer parameter types keep the caller from loading the pattern into a floating-point
  // register, where a signalling NaN may be made quiet. This depends on float and uint32_t
  // arguments sharing the same stack slot.
  auto write_r_bits = reinterpret_cast<int32_t (*)(uint32_t)>(reinterpret_cast<void (*)()>(dusty_write_r));
  auto write_d_bits = reinterpret_cast<int32_t (*)(uint64_t)>(reinterpret_cast<void (*)()>(dusty_write_d));
  auto write_c_bits = reinterpret_cast<int32_t (*)(uint32_t, uint32_t)>(reinterpret_cast<void (*)()>(dusty_write_c));
  // In 0x7FA00001 the exponent is all ones, the fraction is nonzero and its top bit is clear,
  // which makes it signalling. Quieting would set that bit and turn the third byte from a0 into
  // e0.
  EXPECT_EQ(write_under("(A4)", [&] { return write_r_bits(0x7FA00001); }).record,
            std::string("\x01\x00\xa0\x7f        ", 12));
  EXPECT_EQ(write_under("(A8)", [&] { return write_d_bits(0x7FF0000000000001ull); }).record,
            std::string("\x01\0\0\0\0\0\xf0\x7f    ", 12));
  EXPECT_EQ(write_under("(A4,A4)", [&] { return write_c_bits(0x44434241, 0x48474645); }).record, "ABCDEFGH    ");
  // 1.0 is 3FF0000000000000 in hex, stored low byte first. The second part would need columns 9 to
  // 16 of a 12-column record, so only the first eight are compared.
  EXPECT_EQ(write_under("(A,A)", [] { return dusty_write_dc(1.0, 2.0); }).record.substr(0, 8),
            std::string("\0\0\0\0\0\0\xf0\x3f", 8));
}

struct SameAsStandard {
  const char* name;
  const char* format;
  std::function<int32_t()> relaxed, standard;
};

class RelaxedEqualsStandard : public ::testing::TestWithParam<SameAsStandard> {};

// The same field and the same code (134, 135 and 136 included).
TEST_P(RelaxedEqualsStandard, SameFieldAndCode) {
  const SameAsStandard& c = GetParam();
  // The relaxed statement is complete before the standard one opens, since the initialisers run
  // from left to right.
  Written relaxed = write_under(c.format, c.relaxed), standard = write_under(c.format, c.standard);
  EXPECT_EQ(relaxed.record, standard.record);
  EXPECT_EQ(relaxed.code, standard.code);
}

// Some rows are meant to fail on both sides, such as a real under I. Short logicals are paired
// with write_l on the sign-extended value; 256 has a zero low byte, so a conversion using that
// byte alone would pass on 0 instead. HugeA asks for a field far wider than the record.
const SameAsStandard kSame[] = {
    {"DoubleF", "(F10.3)", [] { return dusty_write_d(3.14159); }, [] { return write_d(3.14159); }},
    {"DoubleE", "(ES12.4)", [] { return dusty_write_d(-1e-300); }, [] { return write_d(-1e-300); }},
    {"RealG", "(G12.5)", [] { return dusty_write_r(2.5f); }, [] { return write_r(2.5f); }},
    {"Complex", "(2F6.2)", [] { return dusty_write_c(1.5f, -2); }, [] { return write_c(1.5f, -2); }},
    {"DoubleComplex", "(2E11.3)", [] { return dusty_write_dc(7, 8); }, [] { return write_dc(7, 8); }},
    {"Integer", "(I6.4)", [] { return dusty_write_i(-42); }, [] { return write_i(-42); }},
    {"Integer1Hex", "(Z4)", [] { return dusty_write_i1(-1); }, [] { return write_i1(-1); }},
    {"Integer2Octal", "(O8)", [] { return dusty_write_i2(-2); }, [] { return write_i2(-2); }},
    {"Logical", "(L3)", [] { return dusty_write_l(0); }, [] { return write_l(0); }},
    {"Logical2", "(L3)", [] { return dusty_write_l2(256); }, [] { return write_l(256); }},
    {"RealUnderI", "(I5)", [] { return dusty_write_r(1); }, [] { return write_r(1); }},
    {"IntegerUnderF", "(F5.1)", [] { return dusty_write_i(1); }, [] { return write_i(1); }},
    {"LogicalUnderI", "(I5)", [] { return dusty_write_l1(1); }, [] { return write_l(1); }},
    {"HugeA", "(A2000000000)", [] { return dusty_write_i(abcd()); }, [] { return write_ch("ABCD", 4); }},
};

INSTANTIATE_TEST_SUITE_P(Descriptors, RelaxedEqualsStandard, ::testing::ValuesIn(kSame),
                         [](const auto& info) { return std::string(info.param.name); });

// The code follows the type of the item, not the descriptor: 134 for a real, 135 for an integer,
// 136 for a logical.
TEST(RelaxedWrite, InvalidDescriptorCodes) {
  EXPECT_EQ(write_under("(I5)", [] { return dusty_write_d(1); }).code, 134);
  EXPECT_EQ(write_under("(L5)", [] { return dusty_write_i2(1); }).code, 135);
  EXPECT_EQ(write_under("(F5.1)", [] { return dusty_write_l(1); }).code, 136);
}

TEST(RelaxedRead, BytesUnderA) {
  int32_t i = 0;
  EXPECT_EQ(read_under("(A4)", "ABCD", [&] { return dusty_read_i(&i); }), 0);
  EXPECT_EQ(i, abcd());
  i = 0;
  EXPECT_EQ(read_under("(A)", "ABCDEF", [&] { return dusty_read_i(&i); }), 0);
  EXPECT_EQ(i, abcd());
  EXPECT_EQ(read_under("(A6)", "xyABCD", [&] { return dusty_read_i(&i); }), 0);
  EXPECT_EQ(i, abcd());  // the rightmost four
  EXPECT_EQ(read_under("(A2)", "ABCD", [&] { return dusty_read_i(&i); }), 0);
  EXPECT_EQ(std::memcmp(&i, "AB  ", 4), 0);  // blank-padded
  int16_t i2 = 0;
  int8_t i1 = 0, l1 = 0;
  int32_t l = 0;
  // Each bare A takes the size of its item, so the seven characters split as XY, Z and LOGI.
  EXPECT_EQ(read_under("(A,A,A)", "XYZLOGI", [&] { return dusty_read_i2(&i2) || dusty_read_i1(&i1) || dusty_read_l(&l); }), 0);
  EXPECT_EQ(std::memcmp(&i2, "XY", 2), 0);
  EXPECT_EQ(i1, 'Z');
  EXPECT_EQ(std::memcmp(&l, "LOGI", 4), 0);
  EXPECT_EQ(read_under("(A1)", "T", [&] { return dusty_read_l1(&l1); }), 0);
  EXPECT_EQ(l1, 'T');
}

TEST(RelaxedRead, RealBytesKeepTheirBits) {
  float r = 0;
  const std::string snan("\x01\x00\xa0\x7f", 4);
  EXPECT_EQ(read_under("(A4)", snan, [&] { return dusty_read_r(&r); }), 0);
  // Compared as bytes because a NaN is unequal even to itself.
  EXPECT_EQ(std::memcmp(&r, snan.data(), 4), 0);
  double d[2] = {};
  EXPECT_EQ(read_under("(A8,A)", "ABCDEFGHIJKLMNOP", [&] { return dusty_read_dc(d); }), 0);
  EXPECT_EQ(std::memcmp(d, "ABCDEFGHIJKLMNOP", 16), 0);
  float c[2] = {};
  EXPECT_EQ(read_under("(2A4)", "WXYZwxyz", [&] { return dusty_read_c(c); }), 0);
  EXPECT_EQ(std::memcmp(c, "WXYZwxyz", 8), 0);
  EXPECT_EQ(read_under("(A)", "12345678", [&] { return dusty_read_d(d); }), 0);
  EXPECT_EQ(std::memcmp(d, "12345678", 8), 0);
}

TEST(RelaxedRead, OtherDescriptorsAsStandard) {
  int8_t i1 = 0;
  // 300 is 12C in hex, and the low byte 2C is 44.
  EXPECT_EQ(read_under("(I4)", " 300", [&] { return dusty_read_i1(&i1); }), 0);
  EXPECT_EQ(i1, 44);  // the low-order bits
  int16_t i2 = 0;
  EXPECT_EQ(read_under("(Z4)", "FFFE", [&] { return dusty_read_i2(&i2); }), 0);
  EXPECT_EQ(i2, -2);
  double d = 0;
  // The field has no decimal point, so F6.2 takes the last two digits as the fraction: 1234 reads
  // as 12.34.
  EXPECT_EQ(read_under("(F6.2)", "  1234", [&] { return dusty_read_d(&d); }), 0);
  EXPECT_EQ(d, 12.34);
  int8_t l1 = 0;
  int32_t l = 0;
  EXPECT_EQ(read_under("(2L2)", " T F", [&] { return dusty_read_l1(&l1) || dusty_read_l(&l); }), 0);
  EXPECT_EQ(l1, 1);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(read_under("(I4)", "1", [&] { float r; return dusty_read_r(&r); }), 134);
  EXPECT_EQ(read_under("(L4)", "T", [&] { return dusty_read_i(&l); }), 135);
  EXPECT_EQ(read_under("(F4.1)", "1", [&] { return dusty_read_l(&l); }), 136);
}

// The second part is not read when the first fails.
TEST(RelaxedRead, ComplexStopsAtTheFirstFailure) {
  // The 9 is a marker. The second field, 1.0, is readable, so a routine that went on after the bad
  // first field would replace it.
  float c[2] = {0, 9};
  float s[2] = {0, 9};
  int32_t relaxed = read_under("(2F4.1)", "abcd 1.0", [&] { return dusty_read_c(c); });
  int32_t standard = read_under("(2F4.1)", "abcd 1.0", [&] { return read_c(s); });
  EXPECT_NE(relaxed, 0);
  EXPECT_EQ(relaxed, standard);
  EXPECT_EQ(c[1], 9);
}

}  // namespace
