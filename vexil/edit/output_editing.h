// The editing routines that lay one value out as one output field through
// the record sinks.  Each returns 0, or the status of a failed sink or of
// the condition it reported.  Formatted WRITE, list-directed output and the
// relaxed item routines share them.
#pragma once

#include <cstdint>

namespace vexil {

int32_t stars(int64_t w);

int32_t format_F(double x, int32_t w, int32_t d);
int32_t format_E(double x, int32_t w, int32_t d, int32_t e);
int32_t format_D(double x, int32_t w, int32_t d, int32_t e);
int32_t etype_format(double x, int32_t w, int32_t d, int32_t e, char letter);
int32_t format_EN(double x, int32_t w, int32_t d, int32_t e);
int32_t real_format_G(double x, int32_t w, int32_t d, int32_t e);

int32_t format_I(int32_t v, int32_t w, int32_t m);
int32_t format_B(uint32_t v, int32_t w, int32_t m);
int32_t format_O(uint32_t v, int32_t w, int32_t m);
int32_t format_Z(uint32_t v, int32_t w, int32_t m);
int32_t boz_write(const char* digits, int32_t n, int32_t w, int32_t m);

int32_t format_L(int32_t v, int32_t w);
int32_t format_A(const char* s, int32_t w, int32_t len);

}  // namespace vexil
