// The editors of formatted items: each reads the descriptor and modes of
// the statement fields, converts one element and moves the position past
// its field.  Each raises its own errors (the statement's error word is
// then set and nothing more is transferred).
#pragma once

#include <cstdint>
#include <string>

namespace ombra::io {

// Output.
void write_integer(int64_t value, int size);
void write_real(double value, const void* element, int size);
void write_logical(int64_t value, int size);
void write_list_complex(const void* element, int size);
// The business picture at the current position filled with X (BED#I, BED#DP).
void write_picture(double x, bool defined);
void write_characters(const char* item, int32_t length);
void write_bytes_as_characters(const char* item, int size);  // AWRIT#

// Input: false after an error (the element is then unchanged).
bool read_integer(int64_t& value, int size);
bool read_real(double& value, float& single, int size);
bool read_logical(int64_t& value);
void read_characters(char* item, int32_t length);
void read_bytes_as_characters(char* item, int size);          // AREAD#
bool read_based_integer(int64_t& value, int size);            // OREAD#

// CVD#: the decimal digits of |X| rounded half away from zero: N > 0
// significant digits, N <= 0 -N digits after the point; EXP is the place of
// the point relative to the first digit.  At most 18 digits are exact.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exp = 0;
};
Decimal decimal(double x, int n);

}  // namespace ombra::io
