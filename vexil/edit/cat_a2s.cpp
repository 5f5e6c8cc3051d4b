// A format given as a CHARACTER array: its elements joined in array element
// order into one text.
#include "vexil/format.h"
#include "vexil/frame/fatal.h"
#include "vexil/storage.h"

#include <climits>
#include <cstring>

extern "C" RT_API format_text* cat_a2s(format_text* result, int32_t rank, const cptr_desc* array) {
  if (rank < 0) rank = 0;
  if (rank > MAX_RANK) rank = MAX_RANK;
  int64_t count = 1;
  for (int32_t k = 0; k < rank; ++k) {
    int32_t extent = array->dim[k].extent;
    count = extent > 0 ? count * extent : 0;
    if (count > INT32_MAX) vexil::fatal("Out of memory in FORMAT processing");
  }
  int64_t len = array->char_len > 0 ? array->char_len : 0;
  int64_t bytes = count * len;
  char* text = bytes <= INT32_MAX ? static_cast<char*>(Alloc(static_cast<int32_t>(bytes))) : nullptr;
  if (!text) vexil::fatal("Out of memory in FORMAT processing");
  int32_t index[MAX_RANK] = {};
  for (int64_t n = 0; n < count; ++n) {
    intptr_t offset = 0;
    for (int32_t k = 0; k < rank; ++k) offset += static_cast<intptr_t>(index[k]) * array->dim[k].multiplier;
    std::memcpy(text + n * len, array->address + offset, static_cast<size_t>(len));
    for (int32_t k = 0; k < rank && ++index[k] == array->dim[k].extent; ++k) index[k] = 0;
  }
  result->address = text;
  result->length = static_cast<int32_t>(bytes);
  return result;
}
