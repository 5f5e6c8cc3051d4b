// The record walker of an internal file: a CHARACTER variable is one
// record, a CHARACTER array a sequence of records in array element order.
#pragma once

#include <cstdint>
#include <cstring>

#include "vexil/descriptors.h"
#include "vexil/frame.h"

namespace vexil {

// The records of one internal statement, and where it stands in them.
struct InternalFile {
  char* first = nullptr;
  int32_t record_length = 0;
  int32_t extent[MAX_RANK] = {};
  int32_t multiplier[MAX_RANK] = {};
  int32_t counter[MAX_RANK] = {};
  char* current = nullptr;
  bool exhausted = false;   // moved past the last record (or there is none)

  void describe_scalar(char* record, int32_t length) {
    *this = InternalFile{};
    first = current = record;
    record_length = length < 0 ? 0 : length;
    for (int32_t d = 0; d < MAX_RANK; ++d) extent[d] = 1;
  }

  void describe_array(int32_t rank, const cptr_desc* array) {
    if (rank < 0 || rank > MAX_RANK) crash("Invalid rank %d for internal file", rank);
    describe_scalar(array->address, array->char_len);
    for (int32_t d = 0; d < rank; ++d) {
      extent[d] = array->dim[d].extent;
      multiplier[d] = array->dim[d].multiplier;
      // An empty array has no record at all.
      if (extent[d] <= 0) exhausted = true;
    }
  }

  // Moves to the next record in array element order; false when there is none.
  bool advance() {
    for (int32_t d = 0; d < MAX_RANK; ++d) {
      if (++counter[d] < extent[d]) {
        locate();
        return true;
      }
      counter[d] = 0;
    }
    exhausted = true;
    return false;
  }

  void locate() {
    uintptr_t at = reinterpret_cast<uintptr_t>(first);
    for (int32_t d = 0; d < MAX_RANK; ++d)
      at += static_cast<uintptr_t>(counter[d]) * static_cast<uintptr_t>(multiplier[d]);
    current = reinterpret_cast<char*>(at);
  }

  void blank_rest(int32_t from) {
    if (!exhausted && from < record_length) std::memset(current + from, ' ', record_length - from);
  }
};

}  // namespace vexil
