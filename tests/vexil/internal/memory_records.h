// Record sinks in memory for editing tests.  MemoryRecords: what a statement
// writes lands in RECORDS (one string per ended record); ending more than
// MAX_RECORDS records is 101 and writing at LIMIT is 100, as an internal file
// reports.  MemoryInput: a READ takes its characters from one record after
// another.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vexil/edit/transfer_start.h"
#include "vexil/frame.h"
#include "vexil/io/io_state.h"

namespace testing_support {

class MemoryRecords {
 public:
  // Starts an output statement on records of LIMIT characters.
  explicit MemoryRecords(int32_t limit = 80, bool handled = true, size_t max_records = 1000)
      : limit_(limit), max_records_(max_records) {
    current() = this;
    buffer_.assign(static_cast<size_t>(limit), '~');
    vexil::IoState& s = vexil::io_state;
    s = vexil::IoState{};
    s.active = 1;
    s.err_handled = handled;
    s.limit = limit;
    s.sink_putc = putc;
    s.sink_puts = puts;
    s.sink_endrec = endrec;
    s.sink_getc = getc;
    vexil::io_state.high_water = 0;
  }
  ~MemoryRecords() { current() = nullptr; vexil::io_state.active = 0; }

  // The statement's end: the record is ended at the furthest position.
  int32_t finish() {
    if (vexil::io_state.high_water > vexil::io_state.pos) vexil::io_state.pos = vexil::io_state.high_water;
    int32_t rc = endrec();
    vexil::io_state.active = 0;
    return rc;
  }

  // The records joined with '|'.
  std::string text() const {
    std::string out;
    for (size_t i = 0; i < records.size(); ++i) out += (i ? "|" : "") + records[i];
    return out;
  }

  // The characters of the record in progress up to POS.
  std::string pending() const { return buffer_.substr(0, static_cast<size_t>(vexil::io_state.pos)); }

  std::vector<std::string> records;
  std::string input;  // the record that getc reads

 private:
  static MemoryRecords*& current() {
    static MemoryRecords* self = nullptr;
    return self;
  }
  static int32_t putc(char c) {
    MemoryRecords& m = *current();
    vexil::IoState& s = vexil::io_state;
    if (m.records.size() >= m.max_records_) return ioerr(101);
    if (s.pos >= s.limit) return ioerr(100);
    m.buffer_[static_cast<size_t>(s.pos++)] = c;
    return 0;
  }
  static int32_t puts(const char* text, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
      if (int32_t rc = putc(text[i])) return rc;
    return 0;
  }
  static int32_t getc(char* c) {
    MemoryRecords& m = *current();
    vexil::IoState& s = vexil::io_state;
    if (s.pos >= static_cast<int32_t>(m.input.size())) return ioerr(-2, -1);
    *c = m.input[static_cast<size_t>(s.pos++)];
    return 0;
  }
  static int32_t endrec() {
    MemoryRecords& m = *current();
    vexil::IoState& s = vexil::io_state;
    if (m.records.size() >= m.max_records_) return ioerr(101);
    m.records.push_back(m.buffer_.substr(0, static_cast<size_t>(s.pos)));
    m.buffer_.assign(static_cast<size_t>(m.limit_), '~');
    s.pos = 0;
    s.left_tab_limit = 0;
    return 0;
  }

  int32_t limit_;
  size_t max_records_;
  std::string buffer_;
};

// The input sink of a READ over RECORDS in memory: reading past the end of
// the record is 207, ending the last record is -1 (the codes are returned as
// they are, whatever the statement handles).  install() goes after the
// statement's io_state is set up.  IN_PLACE also installs a take sink that
// hands fields over in the record, as the files' record layers do; VIEW
// also shows the record to the readers (IoState::input_record), as a
// formatted READ on a file does.
class MemoryInput {
 public:
  ~MemoryInput() {
    if (current() == this) current() = nullptr;
  }

  void install(std::vector<std::string> records, bool in_place = false, bool view = false) {
    records_ = std::move(records);
    if (records_.empty()) records_.emplace_back();
    index_ = 0;
    current() = this;
    vexil::IoState& s = vexil::io_state;
    s.pos = 0;
    s.input_length = static_cast<int32_t>(records_[0].size());
    s.sink_getc = getc;
    s.sink_gets = gets;
    s.sink_endrec = endrec;
    s.sink_take = in_place ? take : nullptr;
    view_ = in_place && view;
    s.input_record = view_ ? records_[0].data() : nullptr;
  }

  const std::string& record() const { return records_[index_]; }

 private:
  static MemoryInput*& current() {
    static MemoryInput* self = nullptr;
    return self;
  }
  static int32_t getc(char* c) {
    const std::string& r = current()->record();
    vexil::IoState& s = vexil::io_state;
    if (s.pos >= static_cast<int32_t>(r.size())) return 207;
    *c = r[static_cast<size_t>(s.pos++)];
    ++s.transferred;
    return 0;
  }
  static int32_t gets(char* text, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
      if (int32_t code = getc(text + i)) return code;
    return 0;
  }
  static int32_t take(int32_t n, const char** text) {
    const std::string& r = current()->record();
    vexil::IoState& s = vexil::io_state;
    const int32_t left = std::max(0, static_cast<int32_t>(r.size()) - s.pos);
    *text = r.data() + std::min(s.pos, static_cast<int32_t>(r.size()));
    s.pos += std::min(n, left);
    s.transferred += std::min(n, left);
    return n <= left ? 0 : 207;
  }
  static int32_t endrec() {
    MemoryInput& m = *current();
    if (m.index_ + 1 >= m.records_.size()) return -1;
    vexil::IoState& s = vexil::io_state;
    s.pos = 0;
    s.input_length = static_cast<int32_t>(m.records_[++m.index_].size());
    if (m.view_) s.input_record = m.records_[m.index_].data();
    return 0;
  }

  std::vector<std::string> records_;
  size_t index_ = 0;
  bool view_ = false;
};

}  // namespace testing_support
