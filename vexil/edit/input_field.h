// One input field: hands out its characters and tells its end out of band,
// so that a NUL byte in the record is data like any other.
#pragma once

#include <cstdint>

#include "vexil/edit/edit_descriptor.h"
#include "vexil/io/io_state.h"

namespace vexil::input {

// The record an input field is read from: its position and length, and the
// sinks that take characters from it (each moves *POS past what it takes).
struct FieldSource {
  int32_t* pos = nullptr;
  int32_t length = 0;
  sink_getc_fn getc = nullptr;  // one character; reports the end of the record
  sink_gets_fn gets = nullptr;  // a run of characters inside the record
  // Set when a field ran past the end of the record and read padding.
  bool padded = false;
};

class InputField {
 public:
  InputField(int32_t width, const EditModes& modes, FieldSource& source)
      : source_(source), pad_(modes.pad), remaining_(width < 0 ? 0 : width) {}
  InputField(const InputField&) = delete;
  InputField& operator=(const InputField&) = delete;

  // The next character into *C, or *END when the field is used up.  Nonzero:
  // the sink failed (end of record with PAD='NO', end of file, I/O error).
  int32_t next(char* c, bool* end);

  // Every character left in the field is a padding blank (the record has
  // ended and PAD is in force); readers take such a run in one step.
  bool rest_is_padding() const;
  int64_t remaining() const { return remaining_; }
  // Consumes the padding blanks that make up the rest of the field.
  void take_padding();

 private:
  bool past_record_end() const;
  int32_t refill();

  FieldSource& source_;
  bool pad_;
  // The characters of the field still to be read, the first of them
  // already taken from the record in one piece.
  int64_t remaining_;
  char chunk_[64];
  int32_t chunk_length_ = 0;
  int32_t chunk_at_ = 0;
};

}  // namespace vexil::input
