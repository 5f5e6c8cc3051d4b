// The stream of a connected unit.  Units 0, 5 and 6 (and window streams)
// stay on the C library's streams, so their output keeps its order with the
// program's own C output.  A file connected by OPEN is read and written by
// this layer on its descriptor: one buffer of kStreamBuffer bytes, a running
// offset (no position query per record), lines found with memchr, and every
// read and write retried through EINTR, EAGAIN and short counts.
//
// Output and failures: a write the host refuses leaves the bytes not yet in
// the file in the buffer, and the next write or flush (at the latest the
// close) tries them again.  The writer marks where each record ends
// (end_record); after a failure the file is cut back to the last record
// end, so it holds whole records only, and the bytes of the record that was
// being written when the failure came are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/types.h>

namespace vexil {

constexpr size_t kStreamBuffer = size_t{1} << 16;

// The host calls the layer makes for data, replaceable by tests that inject
// faults; they are the C library's read and write otherwise.
struct StreamCalls {
  ssize_t (*read)(int fd, void* into, size_t count);
  ssize_t (*write)(int fd, const void* data, size_t count);
};
extern StreamCalls stream_calls;

enum class LineStatus { kRecord, kEndOfFile, kTooLong, kError };

class UnitStream {
 public:
  // A stream over the C library's STREAM, or over the open descriptor FD
  // (null when memory is exhausted).  The stream owns what it is given.
  static UnitStream* over_file(FILE* stream);
  static UnitStream* over_descriptor(int fd);

  // Closes the file (never a standard stream) and frees the stream: 0 or the
  // host error number.  Pending output is not written: flush first.
  static int close(UnitStream* stream);

  // The C library stream, or null for a descriptor stream.
  FILE* c_stream() const { return file_; }
  int descriptor() const;
  // Standard input, output or error: flushed and detached, never closed.
  bool is_standard() const;
  bool is_window() const;
  bool is_regular_file() const;

  // ---- output: 0, or the host error number ------------------------------
  // Bytes of the record being written.
  int put(const void* data, size_t count) {
    if (mode_ == Mode::kWriting && !failed_ && count <= kStreamBuffer - used_ && count < kStreamBuffer) {
      std::memcpy(buffer_ + used_, data, count);
      used_ += count;
      return 0;
    }
    return put_beyond_buffer(data, count);
  }
  // Room for a whole record of COUNT bytes in the buffer, where put would
  // copy them without writing anything out; null when put would take its
  // slow path.  The caller fills it and ends it with put_in_room.
  char* room(size_t count) {
    if (mode_ == Mode::kWriting && !failed_ && count <= kStreamBuffer - used_ && count < kStreamBuffer)
      return buffer_ + used_;
    return nullptr;
  }
  // The COUNT bytes filled in at room(COUNT) are the record just written.
  void put_in_room(size_t count) {
    used_ += count;
    end_record();
  }
  // The record written since the last end is complete.
  void end_record() {
    if (!file_ && mode_ == Mode::kWriting) record_start_ = base_ + static_cast<int64_t>(used_);
  }
  int put_record(const void* data, size_t count) {
    const int failed = put(data, count);
    if (!failed) end_record();
    return failed;
  }
  // Writes COUNT bytes at OFFSET, inside the record being written, and
  // comes back to where the stream was.
  int patch(int64_t offset, const void* data, size_t count);
  // Writes everything buffered.
  int flush();
  // Drops buffered output (the file is about to be deleted).
  void discard_output();
  // Cuts back to the last record end: the buffered part of the record being
  // written is dropped and the file cut where it began.
  void drop_record();

  // ---- input --------------------------------------------------------------
  // The next text line: LF or CR LF ends it (the CR is not part of it), a
  // last line without a newline is a record, a NUL byte is data.  A line
  // longer than RECL is consumed and kTooLong; *LENGTH is what BUFFER got.
  // kError leaves the host error in errno.
  LineStatus read_line(char* buffer, int32_t recl, int32_t* length);
  // The next byte, left unread; false at the end of the file or on error.
  bool peek(char* c);
  // Up to COUNT bytes; the number read.  A short count is the end of the
  // file, or an error (error() is then its number).
  size_t read(void* into, size_t count) {
    if (mode_ == Mode::kReading && count <= used_ - cursor_) {
      std::memcpy(into, buffer_ + cursor_, count);
      cursor_ += count;
      return count;
    }
    return read_beyond_buffer(into, count);
  }
  // The next COUNT bytes where they stand in the buffer, taken as read, when
  // read would copy them without a host call; null otherwise (nothing is
  // taken, and read serves them).  They stay valid until the next call.
  const char* read_in_place(size_t count) {
    if (mode_ != Mode::kReading || count > used_ - cursor_) return nullptr;
    const char* at = buffer_ + cursor_;
    cursor_ += count;
    return at;
  }
  int error() const { return error_; }
  void clear_error();

  // ---- position -----------------------------------------------------------
  // The offset from the start, or -1 (errno set) for a file without one.
  int64_t offset();
  // 0, or the host error number.
  int seek(int64_t offset);
  int seek_end();
  // After reading, ready for writing at the same offset: 0 or the host error.
  int reposition();
  // Bytes from the offset to the end of a regular file, -1 for others.
  int64_t bytes_left();
  // Flushes and cuts a regular file at the offset (never a standard
  // stream): 0, or -1 with errno set.
  int cut();
  // Flushes and cuts the file at the offset, whatever the file.
  int cut_here();

 private:
  enum class Mode { kIdle, kReading, kWriting };

  // The slow paths of put and read: the buffer's first use, a change of
  // direction, a buffer to write out or to fill, a C library stream.
  int put_beyond_buffer(const void* data, size_t count);
  size_t read_beyond_buffer(void* into, size_t count);
  int write_out(const char* data, size_t count);
  int fail_output(size_t written, int err);
  int start_writing();
  int start_reading();
  ssize_t fill();
  // Nothing buffered; the descriptor is at OFFSET.
  void stand_at(int64_t offset);

  FILE* file_ = nullptr;
  int fd_ = -1;
  bool seekable_ = false;
  Mode mode_ = Mode::kIdle;
  char* buffer_ = nullptr;
  // Writing: the kernel's offset is base_ and used_ bytes wait in the buffer.
  // Reading: the buffer holds used_ bytes read from base_, cursor_ is next.
  int64_t base_ = 0;
  size_t used_ = 0;
  size_t cursor_ = 0;
  int64_t record_start_ = 0;  // where the record being written begins
  int failed_ = 0;            // a write failed; the buffer still holds output
  int error_ = 0;             // a read failed
};

}  // namespace vexil
