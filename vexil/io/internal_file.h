// The record walker of an internal file: a CHARACTER variable is one
// record, a CHARACTER array a sequence of records in array element order.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "vexil/array/array_walk.h"
#include "vexil/descriptors.h"
#include "vexil/frame.h"

namespace vexil {

// The records of one internal statement, and where it stands in them.
struct InternalFile {
  arr::Cursor records;      // one record per element, in array element order
  int32_t record_length = 0;
  char* current = nullptr;
  bool exhausted = false;   // moved past the last record (or there is none)

  void describe_scalar(char* record, int32_t length) {
    std::construct_at(&records, record, nullptr, 0);
    describe(length);
  }

  void describe_array(int32_t rank, const cptr_desc* array) {
    if (arr::walked_rank(rank) != rank) crash("Invalid rank %d for internal file", rank);
    std::construct_at(&records, array->address, array->dim, rank);
    describe(array->char_len);
  }

  // The records are built in place above (a cursor is large, and this runs
  // at every statement); an empty array has no record at all.
  void describe(int32_t length) {
    record_length = length < 0 ? 0 : length;
    current = records.here();
    exhausted = records.done();
  }

  // Moves to the next record in array element order; false when there is none.
  bool advance() {
    if (exhausted) return false;
    records.advance(1);
    current = records.here();
    exhausted = records.done();
    return !exhausted;
  }

  void blank_rest(int32_t from) {
    if (!exhausted && from < record_length) std::memset(current + from, ' ', record_length - from);
  }
};

}  // namespace vexil
