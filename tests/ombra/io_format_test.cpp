// Formatted transfers driven as compiled code drives them: the statement
// entry with a hand-built specifier list (an internal file or a unit, a
// compiled format or a format text), the item routines, then WSF2#.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr uint16_t code(int number, int kind = 0) { return static_cast<uint16_t>(number | (kind << 8)); }
const uint16_t kInternal = code(27, 9), kTextFormat = code(31, 9), kLabelFormat = code(8), kIostat = code(11, 2),
               kUnit = code(22, 2);

uint32_t word_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// A compiled format behind the short jump the compiler puts at its label.
struct Compiled {
  std::vector<int16_t> words{static_cast<int16_t>(0x02EB)};
  Compiled& element(int c, std::initializer_list<int> operands) {
    words.push_back(static_cast<int16_t>(c | ((operands.size() + 1) << 6)));
    for (int v : operands) words.push_back(static_cast<int16_t>(v));
    return *this;
  }
  Compiled& literal(const std::string& text) {
    const size_t n = (text.size() + 1) / 2;
    words.push_back(static_cast<int16_t>(13 | ((3 + n) << 6)));
    words.push_back(0);
    words.push_back(static_cast<int16_t>(text.size()));
    std::vector<int16_t> chars(n, 0);
    std::memcpy(chars.data(), text.data(), text.size());
    words.insert(words.end(), chars.begin(), chars.end());
    return *this;
  }
  // Closes a group opened DISTANCE words back (counted from this element).
  Compiled& close(int c, int start) {
    const int distance = static_cast<int>(words.size()) - start;
    return element(c, {distance});
  }
  int here() const { return static_cast<int>(words.size()); }
};

struct Outcome {
  std::string record;
  int32_t iostat;
};

// WRITE to a CHARACTER*LEN internal file under FORMAT (a text, or a
// compiled format when TEXT is empty), items from BODY.
Outcome internal_write(const std::string& text, const Compiled* compiled, int32_t len,
                       const std::function<void()>& body) {
  std::string area(static_cast<size_t>(len), '#');
  int32_t iostat = -99;
  int16_t count = 6;
  std::vector<uint32_t> a = {word_of(&kInternal), word_of(area.data()),
                             word_of(compiled ? &kLabelFormat : &kTextFormat),
                             word_of(compiled ? static_cast<const void*>(compiled->words.data()) : text.data()),
                             word_of(&kIostat), word_of(&iostat), static_cast<uint32_t>(len)};
  if (!compiled) a.push_back(static_cast<uint32_t>(text.size()));
  a.resize(10, 0);
  IOF77_h_.io.io_in_progress = 0;
  WSF1_hh(&count, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
  body();
  WSF2_h();
  return {area, iostat};
}

Outcome text_write(const std::string& format, int32_t len, const std::function<void()>& body) {
  return internal_write(format, nullptr, len, body);
}

void i4(int32_t v) {
  const int32_t one = 1;
  I4_hWSF(&v, &one);
}

TEST(FormattedWrite, IntegerFieldsFollowTheirDescriptors) {
  struct Case {
    const char* format;
    int32_t value;
    const char* out;
  } cases[] = {
      {"(I3)", -5, " -5"},       {"(I3)", 1000, "***"},  {"(I5.3)", 7, "  007"}, {"(I3.0)", 0, "   "},
      {"(SP,I4)", 5, "  +5"},    {"(I11)", INT32_MIN, "-2147483648"},       {"(Z8)", -1, "FFFFFFFF"},
      {"(O11)", -1, "37777777777"}, {"(B4)", 5, " 101"}, {"(Z4.3)", 10, " 00A"},
  };
  for (const Case& c : cases) {
    const Outcome r = text_write(c.format, static_cast<int32_t>(std::strlen(c.out)), [&] { i4(c.value); });
    EXPECT_EQ(r.record, c.out) << c.format;
    EXPECT_EQ(r.iostat, 0) << c.format;
  }
  const int16_t minus_one = -1;
  const int32_t one = 1;
  EXPECT_EQ(text_write("(Z4)", 4, [&] { I2_hWSF(const_cast<int16_t*>(&minus_one), &one); }).record, "FFFF");
  EXPECT_EQ(text_write("(O6)", 6, [&] { I2_hWSF(const_cast<int16_t*>(&minus_one), &one); }).record, "177777");
}

TEST(FormattedWrite, IntegersInWords) {
  Compiled f;
  f.element(25, {0, 1});
  f.element(31, {0, 0});  // lower case, as long as needed
  f.element(32, {0, 12}); // capitalised, in 12 columns
  f.element(30, {0, 3});  // upper case, too long for 3 columns
  f.element(23, {4});
  const Outcome r = internal_write("", &f, 21, [] { i4(12); i4(7); i4(12); });
  EXPECT_EQ(r.record, "twelveSeven       ***");
  EXPECT_EQ(r.iostat, 0);
}

TEST(FormattedWrite, RealFieldsRoundHalvesAwayFromZero) {
  struct Case {
    const char* format;
    double value;
    const char* out;
  } cases[] = {
      {"(F6.2)", 3.14159, "  3.14"}, {"(F4.2)", 0.5, "0.50"},   {"(F3.2)", 0.5, ".50"},
      {"(F4.2)", 0.125, "0.13"},     {"(E10.3)", 1234.5, " 0.123E+04"}, {"(2PE10.3)", 1234.5, " 12.35E+02"},
      {"(D12.4)", -1.5e-7, " -0.1500D-06"}, {"(G10.3)", 12.5, "  12.5    "}, {"(E12.4)", 0.0, "  0.0000E+00"},
      {"(D12.4)", 1e151, "  0.1000+152"}, {"(G2.3)", 1.5, "**"}, {"(G4.1)", 0.5, "****"},
      {"(G7.2E1)", 2.5, " 2.5   "}, {"(E10.3E1)", 1234.5, "  0.123E+4"}, {"(E11.3E3)", 1234.5, " 0.123E+004"},
      {"(1PE12.3E2)", -1.5e-12, "  -1.500E-12"}, {"(E9.2E1)", 1e10, "*********"}, {"(E12.5E6)", 0.5, "************"},
      // F texts: the zero before the point only where it has room, none
      // left for the sign, no places, integer parts beyond 32 bits.
      {"(F8.3)", -0.0005, "  -0.001"}, {"(F5.3)", -0.5, "-.500"}, {"(F4.3)", -0.5, "****"},
      {"(F3.0)", 2.5, " 3."}, {"(F3.0)", 0.4, " 0."}, {"(F6.1)", 0.25, "   0.3"}, {"(F10.1)", 0.05, "       0.1"},
      {"(F6.2)", 1e-300, "  0.00"}, {"(F15.2)", 12345678901.235, " 12345678901.24"},
      {"(F20.6)", -4294967.2965, "     -4294967.296500"}, {"(F12.9)", 0.000000001, " 0.000000001"},
  };
  for (const Case& c : cases) {
    const int32_t one = 1;
    double v = c.value;
    const Outcome r = text_write(c.format, static_cast<int32_t>(std::strlen(c.out)), [&] { D8_hWSF(&v, &one); });
    EXPECT_EQ(r.record, c.out) << c.format;
  }
  uint32_t undefined = 0x80808080u;
  const int32_t one = 1;
  EXPECT_EQ(text_write("(F6.2)", 6, [&] { R4_hWSF(&undefined, &one); }).record, "??????");
}

// With the overflow-display word set, a real that overflows its field shows
// "*" and its value in 1PE17.10 form: a narrower field widens to those 18
// columns where the record has room (else asterisks as usual), a wider one
// takes them right-justified.
TEST(FormattedWrite, OverflowDisplayShowsTheValue) {
  INITIO_h();  // the word is the caller's from here on
  const int32_t one = 1;
  struct Case {
    const char* format;
    double value;
    int32_t length;
    const char* out;
  } cases[] = {
      {"(F3.0,I2)", 1e5, 20, "* 1.0000000000E+05 7"},
      {"(F3.0,I2)", -1e5, 20, "*-1.0000000000E+05 7"},
      {"(F30.2)", 1e300, 30, "            * 1.0000000000+300"},
      {"(E10.3E1)", 1.5e20, 18, "* 1.5000000000E+20"},
      {"(G5.3)", 1.5, 18, "* 1.5000000000E+00"},
      {"(F3.0,I2)", 1e5, 6, "*** 7 "},  // no room to widen
      {"(F6.1)", 1.5, 6, "   1.5"},    // fits: unchanged
  };
  for (int display : {1, 0}) {
    IOF77_h_.io.overflow_display = display;
    for (const Case& c : cases) {
      double v = c.value;
      const Outcome r = text_write(c.format, c.length, [&] {
        D8_hWSF(&v, &one);
        i4(7);
      });
      if (display) {
        EXPECT_EQ(r.record, c.out) << c.format;
      } else {
        EXPECT_EQ(r.record.find_first_not_of("* 7.15"), std::string::npos) << c.format << ": " << r.record;
      }
    }
  }
  IOF77_h_.io.overflow_display = 0;
  EXPECT_EQ(text_write("(F3.0,I2)", 5, [&] {
              double v = 1e5;
              D8_hWSF(&v, &one);
              i4(7);
            }).record,
            "*** 7");
}

TEST(FormattedWrite, BusinessPictures) {
  struct Case {
    const char* format;
    double value;
    const char* out;
    int32_t iostat;
  } cases[] = {
      {"(B'###.##')", 12.375, "012.38", 0}, {"(B'ZZZ.##')", 5.5, "  5.50", 0},   {"(B'###CR')", -12, "012CR", 0},
      {"(B'###CR')", 12, "012  ", 0},       {"(B'+###')", -12, "-012", 0},       {"(B'###')", 1234, "***", 0},
      {"(B'**##.##')", 3.14159, "**03.14", 0}, {"(B'##9')", 1, "", 166},         {"(B'#.#.#')", 1, "", 164},
      {"(B'#.Z')", 1, "", 163},             {"(B'+-#')", 1, "", 135},
  };
  for (const Case& c : cases) {
    double v = c.value;
    const int32_t one = 1;
    const Outcome r = text_write(c.format, 7, [&] { D8_hWSF(&v, &one); });
    EXPECT_EQ(r.iostat, c.iostat) << c.format;
    if (c.iostat == 0) {
      EXPECT_EQ(r.record.substr(0, std::strlen(c.out)), c.out) << c.format;
    }
  }
  uint32_t undefined = 0x80808080u;
  const int32_t one = 1;
  EXPECT_EQ(text_write("(B'###.#')", 5, [&] { R4_hWSF(&undefined, &one); }).record, "?????");
}

TEST(FormattedWrite, LiteralsColonsAndReversion) {
  // The trailing literal is written by the final call; the colon stops it.
  EXPECT_EQ(text_write("(I3,' end')", 7, [] { i4(12); }).record, " 12 end");
  EXPECT_EQ(text_write("(1X,I2,:,' no')", 6, [] { i4(12); }).record, " 12   ");
  // Reversion writes a record each time: the internal file gets three.
  EXPECT_EQ(text_write("(I3)", 3, [] { i4(1); i4(2); i4(3); }).iostat, 89);
  // A group without data descriptors after the reversion point is 59, after
  // the first record.
  const Outcome r = text_write("(I2,2('a'))", 6, [] { i4(1); i4(2); });
  EXPECT_EQ(r.iostat, 59);
  // Tabbing back keeps what was written.
  EXPECT_EQ(text_write("(A5,T2,A1)", 5, [] {
              const int32_t one = 1;
              CH_hWSF("abcde", &one, 5);
              CH_hWSF("X", &one, 1);
            }).record,
            "aXcde");
}

TEST(FormattedWrite, CompiledFormats) {
  Compiled f;
  f.element(25, {0, 1});                // (
  f.element(24, {1});                   // 1X
  const int group = f.here();
  f.element(25, {2, 2});                // 2(
  f.element(9, {0, 2});                 // I2
  f.literal(",");
  f.close(26, group);                   // )
  f.close(23, group);                   // ) reverting to the group
  const Outcome r = internal_write("", &f, 7, [] { i4(1); i4(2); });
  EXPECT_EQ(r.record, "  1, 2,");
  EXPECT_EQ(r.iostat, 0);
  Compiled bad;
  bad.words.push_back(0x0019);          // a group start of length 0
  EXPECT_EQ(internal_write("", &bad, 4, [] { i4(1); }).iostat, 83);
}

TEST(FormattedWrite, TextFormatErrors) {
  struct Case {
    const char* format;
    int32_t iostat;
  } cases[] = {
      {"I5)", 73},         {"(I5 I5)", 79},  {"(2PI5)", 79},  {"(2P,I5)", 0},   {"(2PF8.3)", 51},  // accepted: F then meets an INTEGER
      {"(F8)", 78},        {"(Q)", 74},      {"(I0)", 75},    {"(1(1(1(1(1(1(I2)))))))", 72},
      {"(I99999)", 53},    {"('abc)", 74},   {"(0I2)", 75},   {"(TR)", 77},    {"(3T2)", 76},
  };
  for (const Case& c : cases) {
    const Outcome r = text_write(c.format, 40, [] { i4(1); });
    EXPECT_EQ(r.iostat, c.iostat) << c.format;
  }
}

// A format text met again walks as it did the first time, wherever it lies,
// errors included; a text changed in place is walked anew.
TEST(FormattedWrite, TextFormatsMetAgainWalkAsBefore) {
  const int32_t one = 1;
  auto reals = [&](std::initializer_list<double> values) {
    for (double v : values) D8_hWSF(&v, &one);
  };
  struct Case {
    const char* format;
    std::function<void()> items;
    const char* out;  // null: only the IOSTAT= value is checked
    int32_t iostat;
  } cases[] = {
      {"(1PE10.3,0PF6.2,I3)", [&] { reals({1234.5, 3.14159}); i4(7); }, " 1.235E+03  3.14  7", 0},
      {"( SP, I3 ,SS,I3)", [] { i4(5); i4(6); }, " +5  6", 0},
      {"(BZ,2I3)", [] { i4(5); i4(-6); }, "  5 -6", 0},
      {"(I3,2P)", [] { i4(1); i4(2); }, "  1", 79},      // the reverted I3 follows the 2P
      {"(I2,I99999)", [] { i4(1); i4(2); }, nullptr, 53},
      {"(F5.1)", [] { i4(1); }, nullptr, 51},
      {"(I5 I5)", [] { i4(1); }, nullptr, 79},
  };
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      const std::string copy = std::string(c.format);  // a new place each time
      const Outcome r = text_write(copy, c.out ? static_cast<int32_t>(std::strlen(c.out)) : 20, c.items);
      EXPECT_EQ(r.iostat, c.iostat) << c.format << " round " << round;
      if (c.out) {
        EXPECT_EQ(r.record, c.out) << c.format << " round " << round;
      }
    }
  }
  std::string format = "(I3)";
  EXPECT_EQ(text_write(format, 3, [] { i4(5); }).record, "  5");
  format[2] = '4';
  EXPECT_EQ(text_write(format, 4, [] { i4(5); }).record, "   5");
  format[1] = 'Q';
  EXPECT_EQ(text_write(format, 4, [] { i4(5); }).iostat, 74);
}

// A text met under ANSI checking and without it is walked under each as it
// was the first time: O and Z are refused only under the checking.
TEST(FormattedWrite, TextFormatsMetUnderAnsiCheckingAndWithout) {
  static const uint16_t kAnsi = code(26);
  auto write = [](const std::string& text, bool ansi) {
    std::string area(4, '#');
    int32_t iostat = -99;
    int16_t count = ansi ? 8 : 6;
    std::vector<uint32_t> a = {word_of(&kInternal), word_of(area.data()), word_of(&kTextFormat),
                               word_of(text.data()), word_of(&kIostat),   word_of(&iostat)};
    if (ansi) a.insert(a.end(), {word_of(&kAnsi), 0});
    a.insert(a.end(), {4, static_cast<uint32_t>(text.size())});
    a.resize(10, 0);
    IOF77_h_.io.io_in_progress = 0;
    WSF1_hh(&count, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    i4(15);
    WSF2_h();
    return Outcome{area, iostat};
  };
  for (int round = 0; round < 3; ++round) {
    for (bool ansi : {false, true, true, false}) {
      const Outcome r = write("(Z4)", ansi);
      EXPECT_EQ(r.iostat, ansi ? 127 : 0) << "round " << round << " ansi " << ansi;
      if (!ansi) {
        EXPECT_EQ(r.record, "   F") << "round " << round;
      }
    }
  }
}

// F fields whose scaled integer has nine digits and thirty bits: as many
// integer digits as the value has.
TEST(FormattedWrite, FixedFieldsOfNineScaledDigits) {
  struct Case {
    const char* format;
    double value;
    const char* out;
  } cases[] = {
      {"(F20.6)", 999.999, "          999.999000"}, {"(F20.6)", -536.870912, "         -536.870912"},
      {"(F12.3)", 999999.0, "  999999.000"},         {"(F12.2)", 9999999.99, "  9999999.99"},
      {"(F12.9)", 0.999999999, " 0.999999999"},      {"(F12.6)", 1073.741824, " 1073.741824"},
  };
  const int32_t one = 1;
  for (const Case& c : cases) {
    double v = c.value;
    const Outcome r = text_write(c.format, static_cast<int32_t>(std::strlen(c.out)), [&] { D8_hWSF(&v, &one); });
    EXPECT_EQ(r.iostat, 0) << c.format << " " << c.value;
    EXPECT_EQ(r.record, c.out) << c.format << " " << c.value;
  }
}

// Blanks fill every record length and every position a field starts at,
// in the short runs and the long ones alike.
TEST(FormattedWrite, RecordsOfEveryShortLengthAreBlankFilled) {
  const std::string stale(140, 'x');  // left in the record buffer by a record before
  const int32_t one = 1;
  for (int32_t length = 1; length <= 140; ++length) {
    for (int32_t column : {1, length / 2 + 1, length}) {
      text_write("(A)", 140, [&] { CH_hWSF(stale.data(), &one, 140); });
      const std::string format = "(T" + std::to_string(column) + ",I1)";
      const Outcome r = text_write(format, length, [] { i4(7); });
      std::string expected(static_cast<size_t>(length), ' ');
      expected[static_cast<size_t>(column - 1)] = '7';
      EXPECT_EQ(r.iostat, 0) << format << " in " << length;
      EXPECT_EQ(r.record, expected) << format << " in " << length;
    }
  }
}

// Texts that share a prefix or a length, met in turn at one place and at
// many, each statement walking several descriptors: every statement walks
// its own text, also when more texts are met than are kept.
TEST(FormattedWrite, TextFormatsSharingPrefixesStayApart) {
  struct Case {
    const char* format;
    int items;
    const char* record;
  } cases[] = {
      {"(I3,I4)", 2, "  1   2"},   {"(I3,I5)", 2, "  1    2"},      {"(I3)", 1, "  1"},
      {"(I3,I4,I2)", 3, "  1   2 3"}, {"(I3,SP,I4)", 2, "  1  +2"}, {"(I3,2X,I4)", 2, "  1     2"},
      {"(I3,I6)", 2, "  1     2"}, {"(I3,I7)", 2, "  1      2"},    {"(I3,I8)", 2, "  1       2"},
      {"(I3,1X,I3)", 2, "  1   2"},
  };
  std::string same_place;
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      same_place.assign(c.format);
      const std::string copy = c.format;
      for (const std::string* text : {static_cast<const std::string*>(&same_place), &copy}) {
        const Outcome r = text_write(*text, static_cast<int32_t>(std::strlen(c.record)), [&] {
          for (int k = 1; k <= c.items; ++k) i4(k);
        });
        EXPECT_EQ(r.iostat, 0) << c.format << " round " << round;
        EXPECT_EQ(r.record, c.record) << c.format << " round " << round;
      }
    }
  }
}

// Texts of one length that differ in one character, wherever it stands:
// each statement walks its own.
TEST(FormattedWrite, TextFormatsDifferingInOneCharacterStayApart) {
  for (int before = 0; before <= 10; ++before) {
    for (int after = 0; after <= 10; ++after) {
      for (int round = 0; round < 2; ++round) {
        for (char width : {'2', '3'}) {
          const std::string format = "(" + std::string(before, ' ') + "I" + width + std::string(after, ' ') + ")";
          const Outcome r = text_write(format, 3, [] { i4(7); });
          EXPECT_EQ(r.record, width == '2' ? " 7 " : "  7") << '"' << format << '"';
        }
      }
    }
  }
}

TEST(FormattedRead, FieldsFollowTheBlankMode) {
  const uint16_t kInternalFile = kInternal;
  struct Case {
    const char* format;
    const char* record;
    int32_t value, iostat;
  } cases[] = {
      {"(BZ,I5)", "  12 ", 120, 0}, {"(BN,I5)", "  12 ", 12, 0}, {"(I3)", " -7", -7, 0},  {"(I3)", "1-2", 0, 52},
      {"(I3)", "   ", 0, 0},        {"(Z2)", "FF", 255, 0},       {"(Z2)", "ff", 0, 51},
      {"(I12)", " 99999999999", 0, 53},
  };
  // A one-byte item takes B, O and Z values up to FF.
  {
    std::string record = "FF";
    const std::string format = "(Z2)";
    int8_t small = 0;
    int32_t iostat = -99;
    const int32_t one = 1;
    int16_t count = 6;
    RSF1_hh(&count, &kInternalFile, record.data(), &kTextFormat, format.data(), &kIostat, &iostat, 2, 4);
    I1_hRSF(&small, &one);
    WSF2_h();
    EXPECT_EQ(iostat, 0);
    EXPECT_EQ(small, -1);
  }
  for (const Case& c : cases) {
    std::string record = c.record;
    int32_t iostat = -99, value = 0;
    const int32_t one = 1;
    int16_t count = 6;
    const std::string format = c.format;
    RSF1_hh(&count, &kInternalFile, record.data(), &kTextFormat, format.data(), &kIostat, &iostat,
            static_cast<int32_t>(record.size()), static_cast<int32_t>(format.size()));
    I4_hRSF(&value, &one);
    WSF2_h();
    EXPECT_EQ(iostat, c.iostat) << c.format << " " << c.record;
    if (c.iostat == 0) {
      EXPECT_EQ(value, c.value) << c.format << " " << c.record;
    }
  }
}

TEST(FormattedRead, RealsAreCorrectlyRounded) {
  struct Case {
    const char* format;
    const char* record;
    double value;
  } cases[] = {
      {"(BN,E10.3)", "1.5+3     ", 1500.0}, {"(F5.2)", "123  ", 1.23},  {"(F5.2)", "12300", 123.0},
      {"(D25.17)", "0.10000000000000001D+00", 0.1}, {"(E20.0)", "1E4294967297", HUGE_VAL},
  };
  for (const Case& c : cases) {
    std::string record = c.record;
    record.resize(std::max<size_t>(record.size(), 25), ' ');
    int32_t iostat = -99;
    double value = 0;
    const int32_t one = 1;
    int16_t count = 6;
    const std::string format = c.format;
    RSF1_hh(&count, &kInternal, record.data(), &kTextFormat, format.data(), &kIostat, &iostat,
            static_cast<int32_t>(record.size()), static_cast<int32_t>(format.size()));
    D8_hRSF(&value, &one);
    EXPECT_EQ(iostat, 0) << c.format;
    EXPECT_EQ(value, c.value) << c.format << " " << c.record;
  }
}

// Writes RECORDS, one statement each under (A), to unit 10 connected to a
// new file with ENTRY's other bits; returns the file's bytes.
std::string unit_file(uint32_t entry, const std::vector<std::string>& records, int32_t recl = 0,
                      const std::string& format = "(A)") {
  testing_support::TempDir dir;
  const std::string name = dir.file("unit.txt");
  int16_t handle = -1, error = -1;
  OPENRW_h(name.c_str(), &handle, &error, static_cast<int32_t>(name.size()));
  INITIO_h();
  IOF77_h_.unit_table[10] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | entry | static_cast<uint16_t>(handle);
  IOF77_h_.recl[10] = recl;
  const int32_t unit = 10, one = 1;
  for (const std::string& r : records) {
    int16_t count = 4;
    WSF1_hh(&count, &kUnit, &unit, &kTextFormat, format.data(), static_cast<int32_t>(format.size()));
    CH_hWSF(r.data(), &one, static_cast<int32_t>(r.size()));
    WSF2_h();
  }
  CLOSE_UNITS_h();
  return testing_support::read_file(name);
}

TEST(FormattedWrite, PrinterCarriageControl) {
  EXPECT_EQ(unit_file(9u << 16, {" A", "1B", " C"}), "A\r\n\fB\r\nC\r\n");
  EXPECT_EQ(unit_file(9u << 16, {" A", "+B"}), "A\rB\r\n");
}

TEST(FormattedWrite, SkipsAtTheRecordsEndWriteNothing) {
  EXPECT_EQ(unit_file((7u << 16) | OMBRA_UNIT_TRANSPARENT, {"ab"}, 0, "(A,3X)"), "ab");
  EXPECT_EQ(unit_file((7u << 16) | OMBRA_UNIT_TRANSPARENT, {"ab"}, 0, "(A,3X,'c')"), "ab   c");
}

// A TRANSPARENT unit gives each field its characters straight from the
// file, the same format text met again or not; A without a width takes the
// item's length.
TEST(FormattedRead, TransparentFieldsComeFromTheFile) {
  testing_support::TempDir dir;
  const std::string name = dir.file("unit.txt");
  testing_support::write_file(name, "abcdefghijklmnop");
  int16_t handle = -1, error = -1;
  OPENRW_h(name.c_str(), &handle, &error, static_cast<int32_t>(name.size()));
  INITIO_h();
  IOF77_h_.unit_table[10] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | OMBRA_UNIT_TRANSPARENT | (7u << 16) |
                            static_cast<uint16_t>(handle);
  const int32_t unit = 10, one = 1;
  struct Case {
    const char* format;
    const char* item;  // null: the end of the file comes first
  } cases[] = {{"(A3)", "abc "}, {"(A3)", "def "}, {"(A)", "ghij"}, {"(A3)", "klm "}, {"(A)", nullptr}};
  for (const Case& c : cases) {
    const std::string format = c.format;
    std::string item(4, ' ');
    int32_t iostat = -99;
    int16_t count = 6;
    RSF1_hh(&count, &kUnit, &unit, &kTextFormat, format.data(), &kIostat, &iostat,
            static_cast<int32_t>(format.size()));
    CH_hRSF(item.data(), &one, 4);
    WSF2_h();
    EXPECT_EQ(iostat, c.item ? 0 : -1) << c.format;
    if (c.item) {
      EXPECT_EQ(item, c.item) << c.format;
    }
  }
  CLOSE_UNITS_h();
}

TEST(FormattedWrite, SequentialRecordsLoseTrailingBlanksFixedOnesKeepThem) {
  EXPECT_EQ(unit_file(7u << 16, {"ab  ", "   "}), "ab\r\n \r\n");
  EXPECT_EQ(unit_file((8u << 16) | OMBRA_UNIT_RECL_GIVEN, {"ab"}, 4), "ab  \r\n");
}

// A device routine that keeps what it is given and answers reads with a
// count set by the test.
std::string device_text;
int32_t device_answer = 0;
void device(char* buffer, const int32_t*, int32_t* length, const int16_t* operation, int16_t* error) {
  *error = 0;
  if (*operation == 1) {
    std::memcpy(buffer, "123", 3);
    *length = device_answer;
  } else {
    device_text.assign(buffer, static_cast<size_t>(*length));
  }
}

TEST(FormattedTransfer, DeviceRoutinesTakeAndGiveRecords) {
  INITIO_h();
  IOF77_h_.unit_table[11] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | OMBRA_UNIT_BLANK_NULL;
  IOF77_h_.driver[11] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&device));
  const int32_t unit = 11, one = 1;
  int32_t iostat = -99, v = 42;
  const std::string format = "(I4)";
  int16_t count = 6;
  WSF1_hh(&count, &kUnit, &unit, &kTextFormat, format.data(), &kIostat, &iostat, static_cast<int32_t>(format.size()));
  I4_hWSF(&v, &one);
  WSF2_h();
  EXPECT_EQ(device_text, "  42");
  for (int32_t answer : {3, -1, 40000}) {
    device_answer = answer;
    RSF1_hh(&count, &kUnit, &unit, &kTextFormat, format.data(), &kIostat, &iostat, static_cast<int32_t>(format.size()));
    v = 0;
    I4_hRSF(&v, &one);
    WSF2_h();
    EXPECT_EQ(iostat, answer == 3 ? 0 : 155) << answer;
    if (answer == 3) {
      EXPECT_EQ(v, 123);
    }
  }
  IOF77_h_.unit_table[11] = 0;
  IOF77_h_.driver[11] = 0;
}

TEST(FormattedTransfer, DirectRecordsLieAtTheirNumbers) {
  testing_support::TempDir dir;
  const std::string name = dir.file("direct.dat");
  int16_t handle = -1, error = -1;
  OPENRW_h(name.c_str(), &handle, &error, static_cast<int32_t>(name.size()));
  INITIO_h();
  IOF77_h_.unit_table[12] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | OMBRA_UNIT_DIRECT | (8u << 16) |
                            static_cast<uint16_t>(handle);
  IOF77_h_.recl[12] = 4;
  const uint16_t kRec = code(17, 2);
  const int32_t unit = 12, one = 1;
  const std::string format = "(I4)";
  int32_t iostat = -99;
  for (int32_t rec : {3, 1, 2}) {
    int32_t v = rec * 11;
    int16_t count = 8;
    WDF1_hh(&count, &kUnit, &unit, &kRec, &rec, &kTextFormat, format.data(), &kIostat, &iostat,
            static_cast<int32_t>(format.size()));
    I4_hWSF(&v, &one);
    WSF2_h();
    EXPECT_EQ(iostat, 0);
  }
  int32_t rec = 2, v = 0;
  int16_t count = 8;
  RDF1_hh(&count, &kUnit, &unit, &kRec, &rec, &kTextFormat, format.data(), &kIostat, &iostat,
          static_cast<int32_t>(format.size()));
  I4_hRSF(&v, &one);
  WSF2_h();
  EXPECT_EQ(v, 22);
  CLOSE_UNITS_h();
  EXPECT_EQ(testing_support::read_file(name), "  11\r\n  22\r\n  33\r\n");
}

TEST(FormattedRead, LongFieldsKeepTheirRounding) {
  // 900 significant digits: those past the kept ones still decide a tie.
  for (const std::string& digits : {std::string(900, '3'), "5" + std::string(898, '0') + "1"}) {
    std::string record = "0." + digits;
    const std::string format = "(F" + std::to_string(record.size()) + ".0)";
    double value = 0;
    int32_t iostat = -99;
    const int32_t one = 1;
    int16_t count = 6;
    RSF1_hh(&count, &kInternal, record.data(), &kTextFormat, format.data(), &kIostat, &iostat,
            static_cast<int32_t>(record.size()), static_cast<int32_t>(format.size()));
    D8_hRSF(&value, &one);
    EXPECT_EQ(iostat, 0);
    double expected = 0;
    std::from_chars(record.data(), record.data() + record.size(), expected);
    EXPECT_EQ(value, expected) << record.substr(0, 12);
  }
}

TEST(FormattedWrite, FileRecordsEndInCrLf) {
  testing_support::TempDir dir;
  const std::string name = dir.file("out.txt");
  int16_t handle = -1, error = -1;
  OPENRW_h(name.c_str(), &handle, &error, static_cast<int32_t>(name.size()));
  ASSERT_EQ(error, 0);
  INITIO_h();
  IOF77_h_.unit_table[10] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | (7u << 16) | static_cast<uint16_t>(handle);
  const int32_t unit = 10, one = 1;
  int32_t iostat = -99;
  const std::string format = "(I4,'  '/1X)";
  int16_t count = 6;
  WSF1_hh(&count, &kUnit, &unit, &kTextFormat, format.data(), &kIostat, &iostat, static_cast<int32_t>(format.size()));
  int32_t v = 42;
  I4_hWSF(&v, &one);
  WSF2_h();
  EXPECT_EQ(iostat, 0);
  // List-directed: a leading blank and I12.
  count = 4;
  WSF1_hh(&count, &kUnit, &unit, &kIostat, &iostat);
  I4_hWSF(&v, &one);
  WSF2_h();
  // A list-directed complex value: its parts narrowed, in parentheses.
  float z[2] = {1.5f, -2.0f};
  WSF1_hh(&count, &kUnit, &unit, &kIostat, &iostat);
  C8_hWSF(z, &one);
  WSF2_h();
  CLOSE_UNITS_h();
  EXPECT_EQ(testing_support::read_file(name), "  42\r\n \r\n           42\r\n  (1.50000,-2.00000)\r\n");
}

}  // namespace
