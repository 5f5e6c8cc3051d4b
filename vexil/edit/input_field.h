// One input field: hands out its characters and tells its end out of band,
// so that a NUL byte in the record is data like any other.
#pragma once

#include <cstdint>
#include <string_view>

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
  sink_take_fn take = nullptr;  // optional: the same run in place, not copied
  // Optional, with take: the record's characters, which take hands over
  // from *POS, counting them in *TRANSFERRED (see IoState::input_record).
  const char* record = nullptr;
  int32_t* transferred = nullptr;
  // Set when a field ran past the end of the record and read padding.
  bool padded = false;
};

// The whole field of WIDTH characters, when it lies in the record and the
// source hands it over in place: taken into *WHOLE by the call of the sink
// that the field's first character would make; left empty otherwise.
// Nonzero: the sink failed, as that character would report.
inline int32_t take_whole_field(FieldSource& source, int32_t width, std::string_view* whole) {
  const int32_t pos = *source.pos;
  if (!source.take || width <= 0 || pos < 0 || pos >= source.length || source.length - pos < width) return 0;
  if (source.record) {  // what take would do
    *whole = {source.record + pos, static_cast<size_t>(width)};
    *source.pos = pos + width;
    *source.transferred += width;
    return 0;
  }
  const char* text = nullptr;
  if (int32_t code = source.take(width, &text)) return code;
  *whole = {text, static_cast<size_t>(width)};
  return 0;
}

// The part of the field that lies in the record is taken in one piece, in
// place when the source allows it; its characters are then handed out one
// by one without a call to the sink.
class InputField {
 public:
  // TAKEN: the field's characters already taken from the record in one
  // piece by take_whole_field, if any.
  InputField(int32_t width, const EditModes& modes, FieldSource& source, std::string_view taken = {})
      : source_(source),
        pad_(modes.pad),
        remaining_(width < 0 ? 0 : width),
        at_(taken.data()),
        end_(taken.data() + taken.size()) {}
  InputField(const InputField&) = delete;
  InputField& operator=(const InputField&) = delete;

  // The next character into *C, or *END when the field is used up.  Nonzero:
  // the sink failed (end of record with PAD='NO', end of file, I/O error).
  int32_t next(char* c, bool* end) {
    *end = remaining_ == 0;
    if (*end) return 0;
    if (at_ < end_) {
      --remaining_;
      *c = *at_++;
      return 0;
    }
    return next_beyond_piece(c);
  }

  // The run of characters that satisfy IS_PART and follow in the part
  // already taken from the record (within the field), consumed: its start
  // into *RUN, its length.
  template <typename IsPart>
  int64_t take_run(IsPart is_part, const char** run) {
    const int64_t in_piece = end_ - at_;
    const char* limit = at_ + (remaining_ < in_piece ? remaining_ : in_piece);
    const char* p = at_;
    while (p < limit && is_part(*p)) ++p;
    *run = at_;
    const int64_t n = p - at_;
    at_ = p;
    remaining_ -= n;
    return n;
  }

  // Every character left in the field is a padding blank (the record has
  // ended and PAD is in force); readers take such a run in one step.
  bool rest_is_padding() const { return remaining_ > 0 && at_ == end_ && pad_ && past_record_end(); }
  int64_t remaining() const { return remaining_; }
  // Consumes the padding blanks that make up the rest of the field.
  void take_padding();

 private:
  bool past_record_end() const { return *source_.pos < 0 || *source_.pos >= source_.length; }
  int32_t next_beyond_piece(char* c);
  int32_t take_piece();

  FieldSource& source_;
  bool pad_;
  // The characters of the field still to be handed out, those in [at_,
  // end_) already taken from the record.
  int64_t remaining_;
  const char* at_ = nullptr;
  const char* end_ = nullptr;
  // The piece, when the source can only copy it: up to 64 at a time.
  char chunk_[64];
};

}  // namespace vexil::input
