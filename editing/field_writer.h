// Writes the characters of one output field into the record: the output
// editors of both run times lay their fields out through it.  What fits in
// the record is written in place; the rest goes to the record sink, which
// places what it can and reports the failure (a full record), so the sink
// keeps every check it makes.  Counts are 64-bit: a run of blanks, zeros or
// asterisks as long as a huge width asks for is handed over in pieces and
// ends at the first failure, never by overrunning a buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace editing {

// The record an output editor writes into.  PUT places a run of characters
// at *POS the sink's way (moving *POS past what it placed) and returns 0, or
// reports why it could not and returns that status.  RECORD, when the sink
// gives it, is the record itself, LIMIT characters long: characters at
// positions 0 to LIMIT - 1 may be written there directly.
struct RecordSink {
  int32_t (*put)(const char* text, int32_t count) = nullptr;
  char* record = nullptr;
  int32_t* pos = nullptr;
  int32_t limit = 0;
};

// Short runs are moved by a few overlapping fixed-size stores, not by a call
// to the C library: fields are mostly a handful of characters.
constexpr size_t kShortRun = 16;

// Longer runs; out of line, so that the compiler's bounds checks do not
// meet the length of a short field's buffer on a path it never takes.
[[gnu::noinline]] inline void copy_long(char* to, const char* from, size_t n) { std::memcpy(to, from, n); }
[[gnu::noinline]] inline void fill_long(char* to, char c, size_t n) { std::memset(to, c, n); }

// N bytes, N from sizeof(Word) to twice that: the first and the last Word.
template <typename Word>
void copy_ends(char* to, const char* from, size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof head);
  std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
  std::memcpy(to, &head, sizeof head);
  std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}

// N bytes, N from 1 to 3: the first, the middle and the last.
inline void copy_few(char* to, const char* from, size_t n) {
  const char first = from[0], middle = from[n / 2], last = from[n - 1];
  to[0] = first;
  to[n / 2] = middle;
  to[n - 1] = last;
}

inline void copy_bytes(char* to, const char* from, size_t n) {
  if (n > kShortRun) {
    copy_long(to, from, n);
  } else if (n >= 8) {
    copy_ends<uint64_t>(to, from, n);
  } else if (n >= 4) {
    copy_ends<uint32_t>(to, from, n);
  } else if (n > 0) {
    copy_few(to, from, n);
  }
}

// N bytes from FROM to TO, which may overlap: the short copies above read
// every byte before they store one.
inline void move_bytes(char* to, const char* from, size_t n) {
  if (n > kShortRun)
    std::memmove(to, from, n);
  else
    copy_bytes(to, from, n);
}

inline void fill_bytes(char* to, char c, size_t n) {
  if (n > kShortRun) {
    fill_long(to, c, n);
    return;
  }
  const uint64_t pattern = 0x0101010101010101ull * static_cast<unsigned char>(c);
  if (n >= 8) {
    std::memcpy(to, &pattern, 8);
    std::memcpy(to + n - 8, &pattern, 8);
  } else if (n >= 4) {
    std::memcpy(to, &pattern, 4);
    std::memcpy(to + n - 4, &pattern, 4);
  } else if (n > 0) {
    to[0] = c;
    to[n / 2] = c;
    to[n - 1] = c;
  }
}

class FieldWriter {
 public:
  explicit FieldWriter(const RecordSink& sink) : sink_(sink) {}
  FieldWriter(const FieldWriter&) = delete;
  FieldWriter& operator=(const FieldWriter&) = delete;

  void put(char c) {
    if (rc_ == 0 && room() > 0) {
      sink_.record[(*sink_.pos)++] = c;
      return;
    }
    hand_over(&c, 1);
  }

  void put(const char* text, int64_t count) {
    if (rc_ != 0 || count <= 0) return;
    const int32_t n = in_place(count);
    if (n > 0) {
      copy_bytes(sink_.record + *sink_.pos, text, static_cast<size_t>(n));
      *sink_.pos += n;
    }
    if (n < count) hand_over(text + n, count - n);
  }

  void repeat(char c, int64_t count) {
    if (rc_ != 0 || count <= 0) return;
    const int32_t n = in_place(count);
    if (n > 0) {
      fill_bytes(sink_.record + *sink_.pos, c, static_cast<size_t>(n));
      *sink_.pos += n;
      count -= n;
    }
    if (count <= 0) return;
    char run[kRun];
    std::memset(run, c, sizeof run);
    while (count > 0 && rc_ == 0) {
      const int64_t k = std::min<int64_t>(count, kRun);
      rc_ = sink_.put(run, static_cast<int32_t>(k));
      count -= k;
    }
  }

  // 0, or the status of the failed sink.
  int32_t finish() const { return rc_; }

 private:
  static constexpr int32_t kRun = 64;

  // Characters that may still be written in place.
  int32_t room() const {
    if (!sink_.record) return 0;
    const int32_t at = *sink_.pos;
    return at < 0 || at >= sink_.limit ? 0 : sink_.limit - at;
  }
  // How many of COUNT (> 0) characters go in place.
  int32_t in_place(int64_t count) const {
    const int32_t r = room();
    return count < r ? static_cast<int32_t>(count) : r;
  }

  // What the record cannot take in place: the sink places it or fails.
  void hand_over(const char* text, int64_t count) {
    while (count > 0 && rc_ == 0) {
      const int64_t k = std::min<int64_t>(count, INT32_MAX);
      rc_ = sink_.put(text, static_cast<int32_t>(k));
      text += k;
      count -= k;
    }
  }

  const RecordSink& sink_;
  int32_t rc_ = 0;
};

}  // namespace editing
