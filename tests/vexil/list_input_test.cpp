// READ * from internal files: separators, null values, repeat counts, the
// slash, every constant form and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/child.h"
#include "vexil/frame.h"
#include "vexil/internal_io.h"
#include "vexil/list_io.h"

namespace {

// Records of equal length, as a CHARACTER array of one dimension.
struct Records {
  // Pads each line with blanks to the longest and lays them end to end, so {"1 2", "3", "", "4"}
  // becomes four elements of width 3 in 12 characters. The descriptor points into this object's
  // own text, so a copy would still refer to the original's storage; keep the object in place
  // until the statement ends.
  explicit Records(std::vector<std::string> lines) {
    for (auto& l : lines) width = std::max(width, l.size());
    for (auto& l : lines) text += l + std::string(width - l.size(), ' ');
    desc = cptr_desc{};
    desc.address = text.data();
    desc.char_len = static_cast<int32_t>(width);
    desc.dim[0] = dim_desc{static_cast<int32_t>(lines.size()), static_cast<int32_t>(width), 1};
  }
  int32_t start(int32_t flags = -1) { return f90_ireada(1, &desc, nullptr, 0, nullptr, flags); }
  std::string text;
  size_t width = 0;
  cptr_desc desc;
};

// The record of the running statement; it must outlive the statement.
std::string current_record;

// Callers pass literals, whose temporary strings die when this function returns, so the text is
// copied to a global first. The next call overwrites it, which allows one running statement at a
// time.
int32_t start_scalar(const std::string& record, int32_t flags = -1) {
  current_record = record;
  return f90_ireads(current_record.data(), static_cast<int32_t>(current_record.size()), nullptr, 0,
                    nullptr, flags);
}

// Items start at -99, so a null value, which stores nothing, shows up as -99 in the result.
// Reading stops at the first nonzero code, and the statement is ended only if every item
// succeeded; after an error the next start begins a new one.
std::vector<int32_t> read_integers(const std::string& input, int n, int32_t* last_code = nullptr) {
  std::vector<int32_t> v(n, -99);
  EXPECT_EQ(start_scalar(input), 0);
  int32_t code = 0;
  for (int i = 0; i < n && code == 0; ++i) code = lread_i(&v[i]);
  if (code == 0) f90_endiread();
  if (last_code) *last_code = code;
  return v;
}

using V = std::vector<int32_t>;

TEST(ListInput, SeparatorsAndNullValues) {
  EXPECT_EQ(read_integers("1,,3", 3), (V{1, -99, 3}));
  EXPECT_EQ(read_integers("1 , 2", 2), (V{1, 2}));
  EXPECT_EQ(read_integers(",2", 2), (V{-99, 2}));
  // Blanks next to a comma belong to that separator, but a second comma makes a null value, even
  // with only blanks between the two.
  EXPECT_EQ(read_integers("1,  ,3", 3), (V{1, -99, 3}));
  EXPECT_EQ(read_integers("  4   5  ", 2), (V{4, 5}));
}

TEST(ListInput, RepeatCountsAndSlash) {
  EXPECT_EQ(read_integers("3*7 8", 4), (V{7, 7, 7, 8}));
  EXPECT_EQ(read_integers("3* 8", 4), (V{-99, -99, -99, 8}));
  // The slash ends the list: items three and four keep -99, and the 4 behind the slash is not
  // taken.
  EXPECT_EQ(read_integers("1 2 / 4", 4), (V{1, 2, -99, -99}));
  // The comma closes the two repeated nulls and adds no third one, so 5 goes to the third item.
  EXPECT_EQ(read_integers("2*,5", 3), (V{-99, -99, 5}));
  int32_t code;
  read_integers("0*7", 1, &code);
  EXPECT_EQ(code, 105);
  // One more than the largest 32-bit integer, so the count overflows with 109, while a zero count
  // is refused with 105. The 20-digit count below exceeds 64 bits as well and must still give 109
  // instead of wrapping to some valid count.
  read_integers("2147483648*7", 1, &code);
  EXPECT_EQ(code, 109);
  read_integers("99999999999999999999*7", 1, &code);
  EXPECT_EQ(code, 109);
}

TEST(ListInput, IntegerLimitsAndErrors) {
  // The lowest integer has a magnitude one above the highest, so the range check must take account
  // of the sign: 2147483648 without a minus gives 110.
  EXPECT_EQ(read_integers("-2147483648 2147483647", 2), (V{INT32_MIN, INT32_MAX}));
  int32_t code;
  read_integers("2147483648", 1, &code);
  EXPECT_EQ(code, 110);
  read_integers("1.5", 1, &code);
  EXPECT_EQ(code, 106);
  read_integers("-", 1, &code);
  EXPECT_EQ(code, 106);
  read_integers("x", 1, &code);
  EXPECT_EQ(code, 106);

  int8_t small = 5;
  // 200 does not fit in a signed byte, so the item receives 200 - 256 = -56 along with code 107.
  ASSERT_EQ(start_scalar("200"), 0);
  EXPECT_EQ(lread_i1(&small), 107);
  EXPECT_EQ(small, -56);  // the low-order bits are stored first
  int16_t mid = 5;
  ASSERT_EQ(start_scalar("-32768"), 0);
  EXPECT_EQ(lread_i2(&mid), 0);
  f90_endiread();
  EXPECT_EQ(mid, -32768);
}

double read_double(const std::string& input, int32_t* code = nullptr) {
  double d = -1;
  EXPECT_EQ(start_scalar(input), 0);
  int32_t c = lread_d(&d);
  if (code) *code = c;
  if (c == 0) f90_endiread();
  return d;
}

TEST(ListInput, RealForms) {
  EXPECT_EQ(read_double("7"), 7.0);
  EXPECT_EQ(read_double(".5"), 0.5);
  EXPECT_EQ(read_double("5."), 5.0);
  EXPECT_EQ(read_double("5E2"), 500.0);
  EXPECT_EQ(read_double("-1.5D-3"), -1.5 / 1000.0);
  EXPECT_EQ(read_double("1.25e+1"), 12.5);
  // Huge exponents end quickly at infinity or zero.
  EXPECT_EQ(read_double("1E2147483647"), std::numeric_limits<double>::infinity());
  // This exponent is 2**32 + 1. Wrapped to 32 bits it would be 1 and the value would read as 10,
  // so infinity shows that the digits do not wrap.
  EXPECT_EQ(read_double("1E4294967297"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(read_double("1E-99999999999"), 0.0);
  // A zero must stay zero whatever the exponent; scaling it by an infinite power of ten would give
  // a NaN.
  EXPECT_EQ(read_double("0E999999999"), 0.0);
  for (const char* bad : {"1.5+3", ".", "1E", "+", "INF", "NAN", "1.5x"}) {
    int32_t code;
    read_double(bad, &code);
    EXPECT_EQ(code, 111) << bad;
  }
}

TEST(ListInput, RealItemIsRoundedOnceToSingle) {
  float f = 0;
  ASSERT_EQ(start_scalar("0.1"), 0);
  ASSERT_EQ(lread_r(&f), 0);
  f90_endiread();
  EXPECT_EQ(f, static_cast<float>(0.0 + 1.0 / 10.0));
}

TEST(ListInput, NullValueLeavesEveryKindOfItemUnchanged) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  float denormal = std::numeric_limits<float>::denorm_min();
  int8_t l1 = 7;
  int16_t l2 = 9;
  float c[2] = {1.5f, 2.5f};
  char text[4] = {'a', 'b', 'c', 'd'};
  // Six commas give six null values, one for each item read. The complex item uses up just one,
  // which must keep both of its parts. The NaN and the denormal check that nothing is stored back
  // in a changed form.
  ASSERT_EQ(start_scalar(",,,,,,"), 0);
  EXPECT_EQ(lread_r(&nan), 0);
  EXPECT_EQ(lread_r(&denormal), 0);
  EXPECT_EQ(lread_l1(&l1), 0);
  EXPECT_EQ(lread_l2(&l2), 0);
  EXPECT_EQ(lread_c(c), 0);
  EXPECT_EQ(lread_ch(text, 4), 0);
  f90_endiread();
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_EQ(denormal, std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(l1, 7);
  EXPECT_EQ(l2, 9);
  EXPECT_EQ(c[0], 1.5f);
  EXPECT_EQ(c[1], 2.5f);
  EXPECT_EQ(std::string(text, 4), "abcd");
}

TEST(ListInput, RepeatedValueMustSuitTheItem) {
  // A negative integral real becomes an integer: the integer item takes it.
  float r = 0;
  int32_t i = 0;
  ASSERT_EQ(start_scalar("2*-5.0"), 0);
  EXPECT_EQ(lread_r(&r), 0);
  EXPECT_EQ(lread_i(&i), 0);
  f90_endiread();
  EXPECT_EQ(r, -5.0f);
  EXPECT_EQ(i, -5);
  // Without the minus sign the real item still takes the value, but the integer item that follows
  // is refused with 106.
  ASSERT_EQ(start_scalar("2*5.0"), 0);
  EXPECT_EQ(lread_r(&r), 0);
  EXPECT_EQ(lread_i(&i), 106);
}

TEST(ListInput, ComplexAcrossRecords) {
  // The first record ends after the comma inside the constant, and Records pads it with blanks.
  // Both the blanks and the record end must be passed over before the second part is read.
  Records recs({"( 1.0 ,", " 2.0 ) (3,4)"});
  double dc[2] = {};
  float c[2] = {};
  ASSERT_EQ(recs.start(), 0);
  EXPECT_EQ(lread_dc(dc), 0);
  EXPECT_EQ(lread_c(c), 0);
  f90_endiread();
  EXPECT_EQ(dc[0], 1.0);
  EXPECT_EQ(dc[1], 2.0);
  EXPECT_EQ(c[0], 3.0f);
  EXPECT_EQ(c[1], 4.0f);
  // In turn: no parentheses, no comma between the parts, a wrong closing character, and text
  // directly after the constant.
  for (const char* bad : {"1.0", "(1.0 2.0)", "(1.0,2.0 ]", "(1.0,2.0)x"}) {
    ASSERT_EQ(start_scalar(bad), 0);
    EXPECT_EQ(lread_dc(dc), 113) << bad;
  }
}

TEST(ListInput, Logicals) {
  // The items start at 5, so that storing either 0 or 1 is visible.
  int32_t a = 5, b = 5, c = 5;
  ASSERT_EQ(start_scalar(".TRUE. FALSE t"), 0);
  EXPECT_EQ(lread_l(&a), 0);
  EXPECT_EQ(lread_l(&b), 0);
  EXPECT_EQ(lread_l(&c), 0);
  f90_endiread();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 1);
  ASSERT_EQ(start_scalar("X"), 0);
  EXPECT_EQ(lread_l(&a), 112);
}

// The item starts as question marks, so any position the runtime fails to fill shows up. Values
// shorter than the item are expected to be padded with blanks, and longer ones to be cut at its
// length.
std::string read_text(const std::vector<std::string>& lines, int32_t length) {
  Records recs(lines);
  std::string item(length, '?');
  EXPECT_EQ(recs.start(), 0);
  EXPECT_EQ(lread_ch(item.data(), length), 0);
  f90_endiread();
  return item;
}

TEST(ListInput, CharacterConstants) {
  EXPECT_EQ(read_text({"'IT''S'"}, 6), "IT'S  ");
  EXPECT_EQ(read_text({"ABCDEFGH"}, 4), "ABCD");
  EXPECT_EQ(read_text({"AB CD"}, 4), "AB  ");
  // Inside quotation marks a doubled mark stands for one, so the value has 8 characters and two
  // blanks follow.
  EXPECT_EQ(read_text({"\"say \"\"hi\"\"\""}, 10), "say \"hi\"  ");
  // A record end inside a constant contributes nothing.
  EXPECT_EQ(read_text({"'ABC", "DEF'"}, 6), "ABCDEF");
  // Elements that each hold a quoted value are separate values.
  EXPECT_EQ(read_text({"'IT'", "'S'"}, 4), "IT  ");
  // A constant that ends a record is complete.
  EXPECT_EQ(read_text({"'AB'", "X"}, 4), "AB  ");
}

TEST(ListInput, RepeatedCharacterValue) {
  char a[3], b[3], c[3];
  ASSERT_EQ(start_scalar("2*'xy' 'z'"), 0);
  EXPECT_EQ(lread_ch(a, 3), 0);
  EXPECT_EQ(lread_ch(b, 3), 0);
  EXPECT_EQ(lread_ch(c, 3), 0);
  f90_endiread();
  EXPECT_EQ(std::string(a, 3), "xy ");
  EXPECT_EQ(std::string(b, 3), "xy ");
  EXPECT_EQ(std::string(c, 3), "z  ");
  // An unfinished repeat is released by the next statement.
  ASSERT_EQ(start_scalar("3*'ABC'"), 0);
  EXPECT_EQ(lread_ch(a, 3), 0);
  f90_endiread();
  ASSERT_EQ(start_scalar("1"), 0);
  int32_t i = 0;
  EXPECT_EQ(lread_i(&i), 0);
  f90_endiread();
  EXPECT_EQ(i, 1);
}

TEST(ListInput, ValuesContinueAcrossRecords) {
  // The empty element is all blanks once padded. It only separates values and makes no null, so
  // the fourth item gets 4.
  Records recs({"1 2", "3", "", "4"});
  int32_t v[4] = {};
  ASSERT_EQ(recs.start(), 0);
  for (auto& x : v) ASSERT_EQ(lread_i(&x), 0);
  f90_endiread();
  EXPECT_EQ(V(v, v + 4), (V{1, 2, 3, 4}));
}

TEST(ListInput, RepeatAsteriskOnTheNextRecordIsNoRepeat) {
  // The record end already separates the values, so 3 is complete and the second item starts at
  // the asterisk, which is no integer.
  Records recs({"3", "*7"});
  int32_t a = 0, b = 0;
  ASSERT_EQ(recs.start(), 0);
  EXPECT_EQ(lread_i(&a), 0);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(lread_i(&b), 106);
}

TEST(ListInput, EndOfFileIsTheSinksCondition) {
  int32_t a = 0, b = 0;
  ASSERT_EQ(start_scalar("1", 1), 0);
  EXPECT_EQ(lread_i(&a), 0);
  EXPECT_EQ(lread_i(&b), -1);

  // With flags 0 no code comes back: the second read ends the program, so it runs in a child whose
  // error output and abort can be checked.
  auto r = testing_support::run_in_child([] {
    int32_t x, y;
    f90_ireads("5", 1, nullptr, 0, nullptr, 0);
    lread_i(&x);
    lread_i(&y);
  });
  EXPECT_EQ(r.err, "Error: End of internal file\n\nProgram terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
}

}  // namespace
