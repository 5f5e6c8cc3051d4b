// The list-directed reader: the value forms of list-directed input (constants,
// null values, repeat counts, the slash) in a stream of characters that runs
// on across records.  Namelist input reads its values through it too.
#pragma once

#include <cstdint>

namespace vexil::list_input {

enum Kind : int32_t {
  kInteger = 1, kReal = 2, kComplex = 3, kLogical = 4, kCharacter = 5, kNull = 666,
};

// The value an item receives: freshly read, or again under a repeat count.
struct Value {
  Kind kind = kNull;
  int32_t integer = 0;      // also the logical value 0 or 1
  double real = 0;          // for complex: the imaginary part
  double real_part = 0;     // complex: the real part
  float single = 0;         // real, rounded once to REAL
  float single_part = 0;    // real_part, rounded once to REAL
  const char* text = nullptr;
  int32_t length = 0;
};

// Reads the value for the next item whose constants have kind WANTED.  On
// success *VALUE is set (kind kNull: leave the item unchanged) and 0 is
// returned; otherwise the code of the condition reported.
int32_t next_value(Kind wanted, Value* value);

// Namelist input: records join with no separator, so the reader asks the
// sink for the next character even at the end of a record.
void join_records(bool joined);

// Namelist input hands over its current character before the values of one
// object: a comma standing there is a null value.
void start_values(char c);

// Whether further items take the current value again.
bool repeat_running();

// Releases the character buffer once no repeat needs it any more.
void release_text();

}  // namespace vexil::list_input
