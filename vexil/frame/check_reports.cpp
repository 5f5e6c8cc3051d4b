// The reports of failed pointer, substring and subscript checks: each ends
// the program through crash with its own text.
#include "vexil/checks.h"
#include "vexil/frame/fatal.h"

#include <cstdint>

namespace vexil {

namespace {

constexpr const char* kSubscript = "Subscript %d of %s (value %d) is out of range (%d:%d)";
constexpr const char* kSubscriptAt = "Subscript %d of %s (value %d) is out of range (%d:%d)\n       (File %s, line %d)";
constexpr const char* kAssumedSize = "Subscript %d of %s (value %d) is out of range (%d:*)";
constexpr const char* kAssumedSizeAt = "Subscript %d of %s (value %d) is out of range (%d:*)\n       (File %s, line %d)";

// A name the compiled code passes, printed as the C library prints a null one.
const char* shown(const char* name) { return name ? name : "(null)"; }

// A + B in the 32-bit arithmetic of the compiled code, wrapping.
int32_t wrapped_sum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The value and the upper bound of an offset from LOWER within EXTENT.
struct OffsetBounds {
  int32_t value, upper;
};
OffsetBounds from_offset(int32_t offset, int32_t lower, int32_t extent) {
  return {wrapped_sum(offset, lower), wrapped_sum(wrapped_sum(lower, extent), -1)};
}

}  // namespace

}  // namespace vexil

using namespace vexil;

extern "C" {

RT_API void badptr0(int32_t uninitialised) {
  fatal(uninitialised ? "Reference to uninitialised POINTER" : "Reference to POINTER which is not ASSOCIATED");
}

RT_API void badptr1(const char* name, int32_t uninitialised) {
  if (uninitialised) crash("Reference to uninitialised POINTER %s", shown(name));
  crash("Reference to POINTER %s which is not ASSOCIATED", shown(name));
}

RT_API void badss1(int32_t start) { crash("Out of range: substring starting position %d is less than 1", start); }

RT_API void badss2(int32_t end, int32_t length) {
  crash("Out of range: substring ending position %d is greater than length %d", end, length);
}

RT_API void badsub1(int32_t subscript, const char* array, int32_t value, int32_t lower, int32_t upper) {
  crash(kSubscript, subscript, shown(array), value, lower, upper);
}

RT_API void badsub1a(int32_t subscript, const char* array, int32_t value, int32_t lower, int32_t upper,
                     const char* file, int32_t line) {
  crash(kSubscriptAt, subscript, shown(array), value, lower, upper, shown(file), line);
}

RT_API void badsub2(int32_t subscript, const char* array, int32_t value, int32_t lower) {
  crash(kAssumedSize, subscript, shown(array), value, lower);
}

RT_API void badsub2a(int32_t subscript, const char* array, int32_t value, int32_t lower, const char* file,
                     int32_t line) {
  crash(kAssumedSizeAt, subscript, shown(array), value, lower, shown(file), line);
}

RT_API void badsub3(int32_t subscript, const char* array, int32_t offset, int32_t lower, int32_t extent) {
  OffsetBounds b = from_offset(offset, lower, extent);
  badsub1(subscript, array, b.value, lower, b.upper);
}

RT_API void badsub3a(int32_t subscript, const char* array, int32_t offset, int32_t lower, int32_t extent,
                     const char* file, int32_t line) {
  OffsetBounds b = from_offset(offset, lower, extent);
  badsub1a(subscript, array, b.value, lower, b.upper, file, line);
}

}  // extern "C"
