// Bounded random-input runs of the input readers: arbitrary bytes (digits,
// signs, exponent letters, delimiters, NUL, non-ASCII) must give a value or
// a reported code, never a crash, a hang or an access outside the record.
// Run under the sanitizers in CI.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/vexil/internal/memory_records.h"
#include "vexil/edit/editor_inputs.h"
#include "vexil/edit/input_editing.h"
#include "vexil/internal_io.h"
#include "vexil/io/io_state.h"
#include "vexil/list_io.h"

using vexil::io_state;

namespace {

// Runs pseudo-random text through the list-directed and the formatted readers and checks the state
// they leave, not the values they deliver. random_text supplies the characters for both tests. The
// first test makes whole internal READ statements, from f90_ireada to f90_endiread; the second
// fills io_state by hand and calls the editors directly on a MemoryInput record. The generators
// have constant seeds, so a failing round comes back on the next run.
std::string random_text(std::mt19937& rng, size_t max_length) {
  static const std::string alphabet = "0123456789+-.eEdD ,/*'\"()TtFfx\t\n\r";
  std::uniform_int_distribution<size_t> length(0, max_length);
  std::uniform_int_distribution<int> pick(0, 99);
  std::string s(length(rng), ' ');
  for (char& c : s) {
    // Values below 85 wrap over the 33 characters of the alphabet: indexes 0 to 18 (digits, signs,
    // point, exponent letters, blank, comma) are hit three times in 85, the others twice.
    int p = pick(rng);
    if (p < 85)
      c = alphabet[static_cast<size_t>(p) % alphabet.size()];
    else
      c = static_cast<char>(pick(rng) * 37 % 256);  // NUL and bytes above 127
  }
  return s;
}

TEST(InputFuzz, ListDirectedItemsOverRandomRecords) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 4000; ++round) {
    // One to three records of random text, read as an internal array.
    std::vector<std::string> lines(1 + round % 3);
    size_t width = 1 + rng() % 40;
    std::string text;
    for (auto& l : lines) {
      l = random_text(rng, width);
      l.resize(width, ' ');
      text += l;
    }
    cptr_desc d{};
    d.address = text.data();
    d.char_len = static_cast<int32_t>(width);
    d.dim[0] = dim_desc{static_cast<int32_t>(lines.size()), static_cast<int32_t>(width), 1};
    ASSERT_EQ(f90_ireada(1, &d, nullptr, 0, nullptr, -1), 0);
    int32_t code = 0;
    for (int item = 0; item < 6 && code == 0; ++item) {
      int32_t i;
      double dv;
      float c[2];
      int8_t l1;
      char ch[5];
      switch ((round + item) % 5) {
        case 0: code = lread_i(&i); break;
        case 1: code = lread_d(&dv); break;
        case 2: code = lread_c(c); break;
        case 3: code = lread_l1(&l1); break;
        default: code = lread_ch(ch, 5); break;
      }
    }
    // After a nonzero code the statement is not ended here, yet active must be 0 on both paths, so
    // a failing item has to close the statement itself.
    if (code == 0) f90_endiread();
    ASSERT_EQ(io_state.active, 0);
  }
}

TEST(InputFuzz, FormattedFieldsOverRandomText) {
  testing_support::MemoryInput memory;
  std::mt19937 rng(7);
  for (int round = 0; round < 20000; ++round) {
    io_state = vexil::IoState{};
    io_state.err_handled = 1;
    // Pad and blank repeat every 4 rounds and the editors every 7, so 28 rounds pair each editor
    // with the four mode combinations.
    io_state.pad = round % 2;
    io_state.blank = (round / 2) % 2;
    io_state.scale = static_cast<int32_t>(rng() % 7) - 3;
    memory.install({random_text(rng, 30)});
    int32_t w = static_cast<int32_t>(rng() % 40);
    int32_t i;
    double d;
    char a[8];
    namespace in = vexil::input;
    vexil::EditDescriptor edit{0, 0, w};
    const vexil::EditModes modes = vexil::statement_modes();
    in::FieldSource source = vexil::statement_source();
    switch (round % 7) {
      case 0:
        edit.d = static_cast<int32_t>(rng() % 5);
        in::input_F(edit, modes, source, &d);
        break;
      case 1: in::input_I(edit, modes, source, &i); break;
      case 2: in::input_B(edit, modes, source, &i); break;
      case 3: in::input_O(edit, modes, source, &i); break;
      case 4: in::input_Z(edit, modes, source, &i); break;
      case 5: in::input_L(edit, modes, source, &i); break;
      default: in::input_A(edit, modes, source, a, 8); break;
    }
    ASSERT_LE(io_state.pos, io_state.input_length);
  }
  // MemoryInput's sinks follow a pointer that its destructor clears; left in io_state they would
  // dereference null.
  io_state = vexil::IoState{};
}

}  // namespace
