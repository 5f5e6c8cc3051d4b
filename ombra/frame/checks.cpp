// Checks of code compiled with checking: argument lists, array-argument
// sizes, overlapping character assignment, undefined variables.
#include <algorithm>
#include <cstring>

#include "ombra/blocks.h"
#include "ombra/character.h"
#include "ombra/errors.h"
#include "ombra/frame/character_areas.h"
#include "ombra/frame/errors.h"

namespace {

constexpr int kTooFewElements = 19;
constexpr uint32_t kMissingArgument = 0x7FFFFFF0u;
constexpr int32_t kMaxTypeCodes = 1024;  // bounds a corrupt inline count

uint32_t address_of(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

void too_few_elements(const int16_t* k) { ombra::special_fail(kTooFewElements, static_cast<uint32_t>(*k), 0, 0, 0); }

// The data after the call of CHECK#: jmp rel32 (6 + E), a 16-bit count of
// argument words, a 32-bit word, E type codes.
struct InlineData {
  int32_t words;
  int32_t codes;
  const uint8_t* types;
};

InlineData read_inline(const uint8_t* r) {
  int32_t disp;
  uint16_t words;
  std::memcpy(&disp, r + 1, 4);
  std::memcpy(&words, r + 5, 2);
  return {words, std::clamp(disp - 6, 0, kMaxTypeCodes), r + 11};
}

}  // namespace

extern "C" {

RT_API void SUPPRESS_ARGUMENT_TYPE_CHECKS_h(void) { LIB_h_.type_checks_suppressed = 1; }

// R: the inline data; frame: the checked routine's frame (its return address
// at frame + 4).  Returns 0 when the caller passed a checked list, otherwise
// the size in bytes of the substitute argument area.
uint32_t ombra_check_body(const uint8_t* r, const uint8_t* frame) {
  LIB_h_.argument_list_start = 0;
  const InlineData expected = read_inline(r);
  const uint8_t* mark;
  std::memcpy(&mark, frame + 4, 4);
  if (mark[0] != 0x90 || mark[1] != 0xE9)
    return static_cast<uint32_t>(expected.words + expected.codes) * 4u;
  int32_t actual;
  std::memcpy(&actual, mark + 2, 4);
  const uint8_t* actual_types = mark + 6;
  LIB_h_.argument_list_start = address_of(actual_types);
  if (actual != expected.codes) {
    ombra::special_fail(6, static_cast<uint32_t>(actual), static_cast<uint32_t>(expected.codes),
                        address_of(actual_types), address_of(expected.types));
    return 0;
  }
  if (LIB_h_.type_checks_suppressed & 1) return 0;
  for (int32_t k = 0; k < actual; ++k) {
    if (((actual_types[k] ^ expected.types[k]) & 15) != 0) {
      ombra::special_fail(6, static_cast<uint32_t>(actual), static_cast<uint32_t>(expected.codes),
                          address_of(actual_types + k), address_of(expected.types + k));
      return 0;
    }
  }
  return 0;
}

// Fills the substitute area: the routine's argument words, then a word of
// 0x7FFFFFF0 per type code.  Returns the area.
uint32_t* ombra_check_fill(uint32_t* area, const uint8_t* frame, const uint8_t* r) {
  const InlineData expected = read_inline(r);
  std::memcpy(area, frame + 8, static_cast<size_t>(expected.words) * 4);
  for (int32_t i = 0; i < expected.codes; ++i) area[expected.words + i] = kMissingArgument;
  return area;
}

RT_API void ARR1_h(uint32_t p, const int32_t* n, const uint32_t* limit, const int16_t* s, const int16_t* k) {
  const uint64_t end = uint64_t{p} + uint64_t{static_cast<uint32_t>(*n)} * static_cast<uint16_t>(*s);
  if (end > *limit) too_few_elements(k);
}

// A zero element count or size asks for nothing: TOTAL 0 and an empty range.
RT_API void ARR2_h(uint32_t p, const int32_t* n, const uint32_t* limit, const int16_t* s,
                   const int32_t* low, int32_t* total, int32_t* high, const int16_t* k) {
  const uint64_t count = static_cast<uint32_t>(*n);
  const uint64_t chunk = count * static_cast<uint16_t>(*s);
  if (chunk == 0) {
    *total = 0;
    *high = static_cast<int32_t>(static_cast<uint32_t>(*low) - 1u);
    return;
  }
  if (*limit < p || *limit - p < chunk) {
    too_few_elements(k);
    return;
  }
  const uint64_t q = (*limit - p) / chunk;
  *high = static_cast<int32_t>(static_cast<uint32_t>(q) + static_cast<uint32_t>(*low) - 1u);
  *total = static_cast<int32_t>(static_cast<uint32_t>(q * count));
}

RT_API void ARR3_h(uint32_t p, const int32_t*, const uint32_t* limit, const int16_t* s, const int32_t*,
                   int32_t* total, int32_t* high, const int16_t* k) {
  const uint64_t size = static_cast<uint16_t>(*s);
  if (size == 0) {
    *total = 0;
    *high = 0;
    return;
  }
  const uint64_t c = *limit < p ? 0 : (*limit - p) / size;
  if (c < 1) {
    too_few_elements(k);
    return;
  }
  *total = *high = static_cast<int32_t>(static_cast<uint32_t>(c));
}

// Operands in the order of CCOPY#.  An overlap is error 13; when the report
// returns nothing is copied.
RT_API void CHECK_CCOPY_h(const char* src, int32_t src_len, char* dst, int32_t dst_len) {
  if (ombra::areas_overlap(src, src_len, dst, dst_len)) {
    ombra::fail(13);
    return;
  }
  ombra::copy_characters(src, src_len, dst, dst_len);
}

// UNDEF#: true when the variable of type TYPE holds the undefined pattern.
int32_t ombra_undef_body(const uint8_t* var, uint32_t type) {
  auto word = [&](int at) {
    uint32_t w;
    std::memcpy(&w, var + at, 4);
    return w;
  };
  auto half = [&]() {
    uint16_t h;
    std::memcpy(&h, var, 2);
    return h;
  };
  constexpr uint32_t u = 0x80808080u;
  bool undefined = false;
  switch (type) {
    case 1: undefined = half() == 0x8080; break;
    case 2: case 3: undefined = word(0) == u; break;
    case 4: undefined = word(0) == u && word(4) == u; break;
    case 5: undefined = word(0) == u || word(4) == u; break;
    case 6: undefined = (word(0) == u && word(4) == u) || (word(8) == u && word(12) == u); break;
    case 7: undefined = (half() & ~1u) != 0; break;
    case 8: undefined = (word(0) & ~1u) != 0; break;
    case 9: undefined = var[0] == 0x80; break;
    case 10: undefined = (var[0] & ~1u) != 0; break;
    default: break;
  }
  if (undefined) ombra::fail(112);
  return static_cast<int32_t>(type);
}

const uint32_t* ombra_saved_caller(void) { return IOF77_h_.saved_caller; }

}  // extern "C"
