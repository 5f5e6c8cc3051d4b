// Correctly rounded decimal digits of doubles, and the field of a value that
// has no digits (infinity, NaN).
#pragma once

#include <cmath>
#include <cstdint>

#include "vexil/edit/edit_descriptor.h"
#include "vexil/edit/output_editing.h"

namespace vexil {

// The digits of a double in scientific form: DIGITS holds COUNT significant
// digits (no point, no sign) and the value is 0.d1d2... * 10^(EXPONENT + 1).
struct ScientificDigits {
  const char* digits;
  int32_t count;
  int32_t exponent;
};

// Buffer for up to kMaxScientificPrecision + 1 significant digits.
constexpr int32_t kMaxScientificPrecision = 770;
constexpr int32_t kScientificBuffer = kMaxScientificPrecision + 16;

// |X| (finite) rounded to PRECISION + 1 significant digits, written into
// BUFFER (kScientificBuffer characters).
ScientificDigits scientific_digits(double x, int32_t precision, char* buffer);

// Infinity or NaN right-justified in W positions, after the sign of a
// negative infinity (or a plus under SP); W asterisks when it does not fit.
int32_t nonfinite_field(double x, bool negative, int64_t w, const EditModes& modes,
                        const RecordSink& sink);

// X < 0, without an ordered comparison: a NaN raises no invalid-operation
// flag, so editing traps on nothing even when the caller unmasked it.
inline bool is_negative(double x) { return std::signbit(x) && !std::isnan(x) && x != 0; }

// X * 10; for finite X a product beyond the largest double is infinity
// without an overflow flag.
double times_ten(double x);

// The sign of an output field: '-', '+' (under SP) or 0 for none.
inline char field_sign(bool negative, const EditModes& modes) {
  return negative ? '-' : modes.plus_sign ? '+' : 0;
}

}  // namespace vexil
