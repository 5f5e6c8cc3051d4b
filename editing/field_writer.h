// Collects the characters of one output field and hands them to the record
// sink in runs: the output editors of both run times lay their fields out
// through it.  Counts are 64-bit: a run of blanks, zeros or asterisks as
// long as a huge width asks for is written in pieces and ends at the first
// failure of the sink (a full record), never by overrunning a buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace editing {

// The record an output editor writes into: PUT places a run of characters
// at the record's position, moves the position past them and returns 0, or
// reports the failure (a full record) and returns its status.
struct RecordSink {
  int32_t (*put)(const char* text, int32_t count) = nullptr;
};

class FieldWriter {
 public:
  explicit FieldWriter(const RecordSink& sink) : sink_(sink) {}
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void put(char c) {
    if (len_ == kSize) flush();
    buf_[len_++] = c;
  }

  void put(const char* text, int64_t count) {
    while (count > 0 && rc_ == 0) {
      if (len_ == kSize) flush();
      int32_t n = static_cast<int32_t>(std::min<int64_t>(count, kSize - len_));
      std::memcpy(buf_ + len_, text, static_cast<size_t>(n));
      len_ += n;
      text += n;
      count -= n;
    }
  }

  void repeat(char c, int64_t count) {
    while (count > 0 && rc_ == 0) {
      if (len_ == kSize) flush();
      int32_t n = static_cast<int32_t>(std::min<int64_t>(count, kSize - len_));
      std::memset(buf_ + len_, c, static_cast<size_t>(n));
      len_ += n;
      count -= n;
    }
  }

  // Hands over what is left; 0, or the status of the failed sink.
  int32_t finish() {
    flush();
    return rc_;
  }

 private:
  static constexpr int32_t kSize = 256;

  void flush() {
    if (rc_ == 0 && len_ > 0) rc_ = sink_.put(buf_, len_);
    len_ = 0;
  }

  const RecordSink& sink_;
  char buf_[kSize];
  int32_t len_ = 0;
  int32_t rc_ = 0;
};

}  // namespace editing
