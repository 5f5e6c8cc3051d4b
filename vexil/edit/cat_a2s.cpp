// A format given as a CHARACTER array: its elements joined in array element
// order into one text.
#include "vexil/format.h"
#include "vexil/array/array_walk.h"
#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

#include <climits>
#include <cstring>

// Counts the elements, allocates count times element length and packs them with no separator or
// closing NUL, so the returned length alone marks the end of the text.
extern "C" RT_API format_text* cat_a2s(format_text* result, int32_t rank, const cptr_desc* array) {
  rank = vexil::arr::walked_rank(rank);
  int64_t count = 1;
  for (int32_t k = 0; k < rank; ++k) {
    int32_t extent = array->dim[k].extent;
    count = extent > 0 ? count * extent : 0;
    // Testing after each factor keeps count within 32 bits before the next multiplication, so the
    // 64-bit product cannot overflow, nor can count * len below.
    if (count > INT32_MAX) vexil::fatal("Out of memory in FORMAT processing");
  }
  int64_t len = array->char_len > 0 ? array->char_len : 0;
  int64_t bytes = count * len;
  char* text = bytes <= INT32_MAX ? static_cast<char*>(Alloc(static_cast<int32_t>(bytes))) : nullptr;
  if (!text) vexil::fatal("Out of memory in FORMAT processing");
  char* out = text;
  vexil::arr::for_each_element(vexil::arr::Cursor(array->address, array->dim, rank), [&](const char* element) {
    std::memcpy(out, element, static_cast<size_t>(len));
    out += len;
  });
  result->address = text;
  result->length = static_cast<int32_t>(bytes);
  return result;
}
