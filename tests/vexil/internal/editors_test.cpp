// The editors called directly: each field follows from the value, the
// descriptor, the modes and the record it is given, whatever the running
// statement holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "vexil/edit/input_editing.h"
#include "vexil/edit/output_editing.h"
#include "vexil/io/io_state.h"

namespace {

using vexil::EditDescriptor;
using vexil::EditModes;
using vexil::RecordSink;

// A record of ten characters; a longer field fills it and fails with 100.
std::string record;

int32_t put(const char* text, int32_t count) {
  const size_t room = 10 - record.size();
  record.append(text, std::min<size_t>(room, static_cast<size_t>(count)));
  return static_cast<size_t>(count) <= room ? 0 : 100;
}

// State a statement might have left behind: no editor may read it.
void scramble_statement() {
  vexil::io_state = vexil::IoState{};
  vexil::io_state.scale = 3;
  vexil::io_state.plus_sign = 1;
  vexil::io_state.blank = 1;
  vexil::io_state.pad = 0;
}

using Editor = std::function<int32_t(const EditDescriptor&, const EditModes&, const RecordSink&)>;

struct OutputCase {
  const char* name;
  Editor editor;
  EditDescriptor edit;
  EditModes modes;
  std::string field;
  int32_t code;
};

Editor real(int32_t (*editor)(double, const EditDescriptor&, const EditModes&, const RecordSink&), double x) {
  return [=](auto& e, auto& m, auto& s) { return editor(x, e, m, s); };
}

template <typename T>
Editor word(int32_t (*editor)(T, const EditDescriptor&, const EditModes&, const RecordSink&), T v) {
  return [=](auto& e, auto& m, auto& s) { return editor(v, e, m, s); };
}

Editor text(const char* s, int32_t len) {
  return [=](auto& e, auto& m, auto& sink) { return vexil::output_A(s, len, e, m, sink); };
}

const EditModes kPlain{};
const EditModes kScaled{2, false, false, true};
const EditModes kPlus{0, true, false, true};

TEST(Editors, AreFunctionsOfTheirInputs) {
  const OutputCase cases[] = {
      {"F", real(vexil::output_F, 1.5), {'F', 0, 8, 3}, kPlain, "   1.500", 0},
      {"2P F", real(vexil::output_F, 1.5), {'F', 0, 8, 3}, kScaled, " 150.000", 0},
      {"SP F", real(vexil::output_F, 1.5), {'F', 0, 6, 2}, kPlus, " +1.50", 0},
      {"E", real(vexil::output_E, 1.5), {'E', 0, 10, 3}, kPlain, " 0.150E+01", 0},
      {"2P E", real(vexil::output_E, 12345.678), {'E', 0, 10, 3}, kScaled, " 12.35E+03", 0},
      {"D", real(vexil::output_E, 1.5), {'D', 0, 10, 3, 4}, kPlain, " 0.150D+01", 0},
      {"EN", real(vexil::output_EN, 12345.678), {'E', 'N', 10, 2}, kPlain, " 12.35E+03", 0},
      {"G fixed", real(vexil::output_G, 1.5), {'G', 0, 10, 3}, kScaled, "  1.50    ", 0},
      {"G exponent", real(vexil::output_G, 1.5e9), {'G', 0, 10, 3}, kPlain, " 0.150E+10", 0},
      {"I", word<int32_t>(vexil::output_I, 42), {'I', 0, 6, 0, -1, 4}, kPlus, " +0042", 0},
      {"I stars", word<int32_t>(vexil::output_I, -1234), {'I', 0, 4}, kPlain, "****", 0},
      {"B", word<uint32_t>(vexil::output_B, 5), {'B', 0, 6, 0, -1, 4}, kPlus, "  0101", 0},
      {"O", word<uint32_t>(vexil::output_O, 8), {'O', 0, 3}, kPlain, " 10", 0},
      {"Z", word<uint32_t>(vexil::output_Z, 0xBEEFu), {'Z', 0, 5}, kPlain, " BEEF", 0},
      {"L", word<int32_t>(vexil::output_L, 1), {'L', 0, 3}, kPlain, "  T", 0},
      {"A", text("abc", 3), {'A', 0, 5}, kPlain, "  abc", 0},
      {"A narrow", text("abc", 3), {'A', 0, 2}, kPlain, "ab", 0},
      {"full record", word<int32_t>(vexil::output_I, 7), {'I', 0, 12}, kPlain, "          ", 100},
  };
  for (const OutputCase& c : cases) {
    scramble_statement();
    record.clear();
    const RecordSink sink{put};
    EXPECT_EQ(c.editor(c.edit, c.modes, sink), c.code) << c.name;
    EXPECT_EQ(record, c.field) << c.name;
  }
  vexil::io_state = vexil::IoState{};
}

// A record the editors write into in place; the sink is asked only for what
// does not fit, and reports 100 as a full record does.
struct InPlace {
  static inline char text[8];
  static inline int32_t pos = 0;
  static inline int32_t calls = 0;
  static int32_t put(const char*, int32_t count) {
    ++calls;
    return count > 0 ? 100 : 0;
  }
  static RecordSink start(int32_t at) {
    std::memset(text, '~', sizeof text);
    pos = at;
    calls = 0;
    return {put, text, &pos, 8};
  }
};

TEST(Editors, WriteInPlaceAndLeaveTheOverflowToTheSink) {
  scramble_statement();
  RecordSink sink = InPlace::start(2);
  EXPECT_EQ(vexil::output_I(-42, {'I', 0, 5}, kPlain, sink), 0);
  EXPECT_EQ(std::string(InPlace::text, 8), "~~  -42~");
  EXPECT_EQ(InPlace::pos, 7);
  EXPECT_EQ(InPlace::calls, 0);
  // What fits is written, the rest fails once with the sink's code.
  sink = InPlace::start(2);
  EXPECT_EQ(vexil::output_A("abcdefgh", 8, {'A', 0, 8}, kPlain, sink), 100);
  EXPECT_EQ(std::string(InPlace::text, 8), "~~abcdef");
  EXPECT_EQ(InPlace::pos, 8);
  EXPECT_EQ(InPlace::calls, 1);
  // A huge run of asterisks stops at the first failure.
  sink = InPlace::start(0);
  EXPECT_EQ(vexil::output_stars(int64_t{1} << 40, sink), 100);
  EXPECT_EQ(std::string(InPlace::text, 8), "********");
  EXPECT_EQ(InPlace::calls, 1);
  // A position outside the record goes to the sink, which decides.
  sink = InPlace::start(-1);
  EXPECT_EQ(vexil::output_L(1, {'L', 0, 2}, kPlain, sink), 100);
  EXPECT_EQ(std::string(InPlace::text, 8), "~~~~~~~~");
  // E and F fields that end at the record's end go in place whole; one a
  // character longer goes as far as the record and fails.
  sink = InPlace::start(0);
  EXPECT_EQ(vexil::output_E(-1.5, {'E', 0, 8, 1, 2}, kPlain, sink), 0);
  EXPECT_EQ(std::string(InPlace::text, 8), "-0.2E+01");
  EXPECT_EQ(InPlace::calls, 0);
  sink = InPlace::start(1);
  EXPECT_EQ(vexil::output_F(2.25, {'F', 0, 8, 2}, kPlain, sink), 100);
  EXPECT_EQ(std::string(InPlace::text, 8), "~    2.2");
  EXPECT_EQ(InPlace::calls, 1);
  vexil::io_state = vexil::IoState{};
}

// Input: the record comes through the source, the modes through their value.
std::string input;

int32_t get(char* c) {
  if (vexil::io_state.pos >= static_cast<int32_t>(input.size())) return 207;
  *c = input[static_cast<size_t>(vexil::io_state.pos++)];
  return 0;
}

int32_t gets(char* text, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (int32_t code = get(text + i)) return code;
  return 0;
}

// The same record handed out in place.
int32_t take(int32_t n, const char** text) {
  *text = input.data() + vexil::io_state.pos;
  vexil::io_state.pos += n;
  return 0;
}

struct InputCase {
  std::string text;
  EditDescriptor edit;
  EditModes modes;
  double value;
  bool padded;
  bool in_place = false;
};

TEST(Editors, ReadFromTheirSourceUnderTheirModes) {
  const InputCase cases[] = {
      {"1 5", {'F', 0, 3, 1}, kPlain, 1.5, false},
      {"1 5", {'F', 0, 3, 1}, {0, false, true, true}, 10.5, false},
      {"15", {'F', 0, 4, 1}, kScaled, 0.015, true},
      {"1.5E1", {'F', 0, 5, 1}, kScaled, 15.0, false},
      {"15", {'F', 0, 4, 1}, kScaled, 0.015, true, true},
      {std::string(100, ' ') + "2.5" + std::string(100, ' '), {'F', 0, 250, 0}, kPlain, 2.5, true, true},
      {std::string(100, ' ') + "2.5" + std::string(100, ' '), {'F', 0, 250, 0}, kPlain, 2.5, true},
  };
  for (const InputCase& c : cases) {
    scramble_statement();
    input = c.text;
    vexil::input::FieldSource source{&vexil::io_state.pos, static_cast<int32_t>(input.size()), get, gets,
                                     c.in_place ? take : nullptr};
    double v = -1;
    EXPECT_EQ(vexil::input::input_F(c.edit, c.modes, source, &v), 0) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    EXPECT_EQ(source.padded, c.padded) << c.text;
    EXPECT_EQ(vexil::io_state.pos, static_cast<int32_t>(input.size())) << c.text;
  }
  vexil::io_state = vexil::IoState{};
}

}  // namespace
