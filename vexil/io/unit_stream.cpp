/*
 * Moves a unit's bytes through either a C library stream or a bare descriptor with one buffer that
 * serves both directions. A stream over a C library file keeps its own mode at idle, so the inline
 * fast paths in the header fail their tests and each call reaches a function here that branches on
 * file_. For a descriptor, start_writing and start_reading turn the buffer around, and the offset
 * is worked out from base_, used_ and cursor_ instead of being asked of the host. Output runs
 * through flush and write_out to write_fully, and a failure on that path ends in fail_output,
 * which restores the state to the last record end. Callers flush before close, since close frees
 * the buffer with whatever it still holds.
 */
#include "vexil/io/unit_stream.h"
#include "vexil/storage.h"
#include "host/host.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <poll.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vexil {

// write_fully and read_some go through this table; seeks, cuts and closes call the host directly.
StreamCalls stream_calls = {::read, ::write};

namespace {

// A failure must not come back as 0, which callers read as success, so EIO stands in when the host
// left errno unset. This is why errno is cleared before many of the calls.
int error_number() { return errno ? errno : EIO; }

// A descriptor that is not ready (non-blocking) is waited for, not failed.
bool transient(int err, int fd, short events) {
  // An interrupted call is repeated at once, with no wait for readiness.
  if (err == EINTR) return true;
  if (err != EAGAIN && err != EWOULDBLOCK) return false;
  // The wait has no time limit. Its result is not looked at, because the caller repeats the read
  // or write and learns the state from that.
  pollfd p{fd, events, 0};
  ::poll(&p, 1, -1);
  return true;
}

// A write that keeps making no progress is given up as EIO.
constexpr int kStalledWrites = 64;

// Writes COUNT bytes at the descriptor's offset; *DONE says how many went.
int write_fully(int fd, const char* data, size_t count, size_t* done) {
  // The caller sets *done to 0 first. It stays exact on failure too, so fail_output can tell
  // whether part of the data reached the file.
  int stalled = 0;
  while (*done < count) {
    errno = 0;
    const ssize_t n = stream_calls.write(fd, data + *done, count - *done);
    if (n > 0) {
      *done += static_cast<size_t>(n);
      // Progress resets the count, so it takes 64 writes of zero bytes with no successful write
      // between them to give up.
      stalled = 0;
    } else if (n == 0 ? ++stalled >= kStalledWrites : !transient(errno, fd, POLLOUT)) {
      return n == 0 ? EIO : error_number();
    }
  }
  return 0;
}

// Up to COUNT bytes: 0 only at the end of the file, -1 with errno on error.
ssize_t read_some(int fd, char* into, size_t count) {
  // A short count is returned as it is; callers that need more call again. Returning 0 for a
  // descriptor that is merely not ready would look like the end of the file, so that case waits
  // inside transient.
  for (;;) {
    errno = 0;
    const ssize_t n = stream_calls.read(fd, into, count);
    if (n >= 0 || !transient(errno, fd, POLLIN)) return n;
  }
}

int cut_file(int fd, int64_t length) {
  // The system call itself: the library's exported ftruncate stands in for
  // the C library's and is never used here.
  const auto at = static_cast<uint64_t>(length);
  for (;;) {
    // The 64-bit length is passed as two 32-bit words, low word first. A length of 5368709120 (5
    // GiB) goes as 1073741824 and 1.
    if (syscall(SYS_ftruncate64, fd, static_cast<uint32_t>(at), static_cast<uint32_t>(at >> 32)) == 0)
      return 0;
    if (errno != EINTR) return error_number();
  }
}

int seek_descriptor(int fd, int64_t offset) {
  return ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? error_number() : 0;
}

// Placement new runs the member initializers on raw memory from Alloc, so such an object is ended
// by an explicit destructor call and DeAlloc, as close does, not by delete.
template <typename T>
T* allocate() {
  void* memory = Alloc(static_cast<int32_t>(sizeof(T)));
  return memory ? new (memory) T() : nullptr;
}

}  // namespace

UnitStream* UnitStream::over_file(FILE* stream) {
  UnitStream* s = allocate<UnitStream>();
  if (s) s->file_ = stream;
  return s;
}

// On failure the result is null and FD is still open, so it remains the caller's to close.
UnitStream* UnitStream::over_descriptor(int fd) {
  auto* buffer = static_cast<char*>(Alloc(static_cast<int32_t>(kStreamBuffer)));
  UnitStream* s = buffer ? allocate<UnitStream>() : nullptr;
  if (!s) {
    DeAlloc(buffer, 0);
    return nullptr;
  }
  s->fd_ = fd;
  s->buffer_ = buffer;
  // Asking for the current offset also shows whether the descriptor can seek. A pipe cannot, and
  // its base_ then counts from 0.
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  s->seekable_ = at >= 0;
  s->base_ = s->record_start_ = at >= 0 ? at : 0;
  return s;
}

int UnitStream::close(UnitStream* stream) {
  if (!stream) return 0;
  int failed = 0;
  errno = 0;
  if (stream->file_) {
    // A standard stream keeps its FILE open and loses just this wrapper; another C library stream
    // leaves the window registry before fclose makes its pointer invalid.
    if (!stream->is_standard()) {
      host::unregister_window(stream->file_);
      if (std::fclose(stream->file_) != 0) failed = error_number();
    }
  } else if (::close(stream->fd_) != 0 && errno != EINTR) {
    // After EINTR the descriptor is closed all the same.
    failed = error_number();
  }
  DeAlloc(stream->buffer_, 0);
  stream->~UnitStream();
  DeAlloc(stream, 0);
  return failed;
}

int UnitStream::descriptor() const { return file_ ? fileno(file_) : fd_; }

bool UnitStream::is_standard() const { return file_ && host::is_standard_stream(file_); }

bool UnitStream::is_window() const { return file_ && host::is_window(file_); }

bool UnitStream::is_regular_file() const {
  struct stat st;
  return fstat(descriptor(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- output -------------------------------------------------------------------

int UnitStream::start_writing() {
  if (mode_ == Mode::kWriting) return 0;
  if (mode_ == Mode::kReading) {
    // What was read ahead is given back to the file.
    base_ += static_cast<int64_t>(cursor_);
    // While reading, the kernel stands at base_ + used_, past what the program has consumed. With
    // 4096 bytes read ahead and 100 consumed, the descriptor goes back 3996 bytes, or the next
    // write would land too far on. When all was consumed the two offsets agree already.
    if (seekable_ && cursor_ != used_)
      if (int failed = seek_descriptor(fd_, base_)) return failed;
  }
  mode_ = Mode::kWriting;
  used_ = cursor_ = 0;
  record_start_ = base_;
  return 0;
}

// WRITTEN bytes of an output that failed with ERR are in the file after
// base_.  Everything up to the last record end stays (in the file or the
// buffer, to be tried again); the file is cut back to where whole records
// end and the descriptor put there.
int UnitStream::fail_output(size_t written, int err) {
  // Torn means the file holds bytes after the last record end: either this write got partly
  // through, or an earlier flush sent out the start of the unfinished record.
  const bool torn = written > 0 || record_start_ < base_;
  if (record_start_ < base_) {
    // The unfinished record began in the file, so no complete record is waiting in the buffer and
    // all of it can go.
    base_ = record_start_;
    used_ = 0;
  } else {
    // Complete records still stand at the front of the buffer. With base_ 1000, record_start_ 1200
    // and 300 bytes buffered, a failed write keeps 200 bytes and drops 100. If 50 had reached a
    // seekable file, it is cut back to 1000 and the next flush writes the 200 from there.
    used_ = static_cast<size_t>(record_start_ - base_);
  }
  if (torn && seekable_) {
    cut_file(fd_, base_);
    seek_descriptor(fd_, base_);
  }
  // While this is set the inline put and room refuse, so the next output goes through flush and
  // retries the kept bytes first.
  failed_ = err;
  return err;
}

int UnitStream::write_out(const char* data, size_t count) {
  size_t done = 0;
  if (int err = write_fully(fd_, data, count, &done)) return fail_output(done, err);
  // base_ moves only after the whole count is written; fail_output relies on it still marking
  // where this write began.
  base_ += static_cast<int64_t>(count);
  return 0;
}

int UnitStream::flush() {
  if (file_) {
    errno = 0;
    return std::fflush(file_) == 0 ? 0 : error_number();
  }
  // With nothing pending there is nothing to retry, so an earlier failure is forgotten here.
  if (mode_ != Mode::kWriting || used_ == 0) {
    failed_ = 0;
    return 0;
  }
  const size_t pending = used_;
  // The buffer is marked empty before the write; on failure fail_output sets used_ again from
  // record_start_, and the bytes themselves have not been touched.
  used_ = 0;
  if (int failed = write_out(buffer_, pending)) {
    // The bytes that stay were put back by fail_output.
    return failed;
  }
  failed_ = 0;
  return 0;
}

int UnitStream::put_beyond_buffer(const void* data, size_t count) {
  errno = 0;
  if (file_) return count == 0 || std::fwrite(data, 1, count, file_) == count ? 0 : error_number();
  if (int failed = start_writing()) return failed;
  if (failed_ || used_ + count > kStreamBuffer)
    if (int failed = flush()) return failed;
  // Data of a full buffer or more skips the copy. The flush above has already emptied the buffer,
  // so the order of bytes in the file is kept.
  if (count >= kStreamBuffer) return write_out(static_cast<const char*>(data), count);
  std::memcpy(buffer_ + used_, data, count);
  used_ += count;
  return 0;
}

int UnitStream::patch(int64_t offset, const void* data, size_t count) {
  if (file_) {
    const int64_t here = ftello(file_);
    errno = 0;
    if (here < 0 || fseeko(file_, offset, SEEK_SET) != 0 || std::fwrite(data, 1, count, file_) != count ||
        fseeko(file_, here, SEEK_SET) != 0)
      return error_number();
    return 0;
  }
  // The bytes to be patched may still be in the buffer, where a write at a file offset would miss
  // them and a later flush would overwrite the patch.
  if (int failed = flush()) return failed;
  // The record's bytes are all in the file now; a failure cuts it back.
  const int64_t here = base_;
  size_t done = 0;
  int err = seek_descriptor(fd_, offset);
  if (!err) err = write_fully(fd_, static_cast<const char*>(data), count, &done);
  if (!err) err = seek_descriptor(fd_, here);
  if (err) {
    // The descriptor goes back to base_ first. When the record began exactly there, fail_output
    // sees nothing torn and does not seek itself.
    seek_descriptor(fd_, here);
    return fail_output(0, err);
  }
  return 0;
}

void UnitStream::discard_output() {
  if (file_) {
    __fpurge(file_);
  } else if (mode_ == Mode::kWriting) {
    used_ = 0;
    failed_ = 0;
  }
}

void UnitStream::drop_record() {
  if (file_ || mode_ != Mode::kWriting) return;
  // Passing failed_ back in leaves the error state as it was; only the unfinished record is
  // removed.
  fail_output(0, failed_);
}

// ---- input ---------------------------------------------------------------------

int UnitStream::start_reading() {
  // Pending output has to be written before the buffer is reused for input. If that flush fails,
  // the mode stays at writing and the kept records are not lost.
  if (mode_ == Mode::kReading) return 0;
  if (mode_ == Mode::kWriting)
    if (int failed = flush()) return failed;
  mode_ = Mode::kReading;
  used_ = cursor_ = 0;
  return 0;
}

// Moves the buffer on and reads what follows: the bytes got, 0 at the end of
// the file, -1 with error_ set.
ssize_t UnitStream::fill() {
  if (int failed = start_reading()) {
    error_ = failed;
    return -1;
  }
  // The old contents are passed over as a whole, so callers come here only with cursor_ at used_
  // or from another mode. After a change of direction used_ is 0 and base_ stays put.
  base_ += static_cast<int64_t>(used_);
  used_ = cursor_ = 0;
  const ssize_t got = read_some(fd_, buffer_, kStreamBuffer);
  if (got < 0) {
    error_ = error_number();
    return -1;
  }
  used_ = static_cast<size_t>(got);
  return got;
}

namespace {

// A CR is dropped only directly before LF; in "ab" CR "c" LF it is data and the record has 4
// bytes. Characters past RECL are read and discarded, so the next call starts on the next line.
// *LENGTH is not set on end of file or error.
LineStatus read_file_line(FILE* stream, char* buffer, int32_t recl, int32_t* length) {
  int32_t n = 0;
  bool any = false, too_long = false;
  for (;;) {
    int c = getc_unlocked(stream);
    if (c == EOF) {
      if (ferror(stream)) return LineStatus::kError;
      if (!any) return LineStatus::kEndOfFile;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      int next = getc_unlocked(stream);
      if (next == '\n') break;
      if (next != EOF) ungetc(next, stream);
    }
    if (n < recl)
      buffer[n++] = static_cast<char>(c);
    else
      too_long = true;
  }
  *length = n;
  return too_long ? LineStatus::kTooLong : LineStatus::kRecord;
}

}  // namespace

LineStatus UnitStream::read_line(char* buffer, int32_t recl, int32_t* length) {
  if (file_) {
    errno = 0;
    const LineStatus status = read_file_line(file_, buffer, recl, length);
    // A terminal can deliver more after an end of file.
    if (status != LineStatus::kRecord && status != LineStatus::kTooLong) {
      // errno is saved around clearerr because the caller takes the host error from it.
      const int err = error_number();
      std::clearerr(file_);
      errno = err;
    }
    return status;
  }
  const size_t room = recl > 0 ? static_cast<size_t>(recl) : 0;
  // The usual case, a line that stands whole in the buffer: one search and
  // one copy, with the results of the loop below.
  if (mode_ == Mode::kReading && cursor_ < used_) {
    const char* from = buffer_ + cursor_;
    if (const auto* end = static_cast<const char*>(std::memchr(from, '\n', used_ - cursor_))) {
      const size_t take = static_cast<size_t>(end - from);
      std::memcpy(buffer, from, std::min(take, room));
      cursor_ += take + 1;
      const size_t line = take > 0 && from[take - 1] == '\r' ? take - 1 : take;
      *length = static_cast<int32_t>(std::min(line, room));
      return line > room ? LineStatus::kTooLong : LineStatus::kRecord;
    }
  }
  size_t stored = 0;
  uint64_t total = 0;  // the line's length, CR included
  char last = 0;
  bool any = false, ended = false;
  // Each turn handles one stretch of the buffer, so a line may span many fills. Bytes beyond room
  // are counted in total but not stored.
  while (!ended) {
    if (mode_ != Mode::kReading || cursor_ == used_) {
      const ssize_t got = fill();
      if (got < 0) {
        errno = error_;
        // The error is handed over in errno, so it is cleared here and a later read does not
        // report it again.
        error_ = 0;
        return LineStatus::kError;
      }
      // End of file after some bytes still yields a record; with none, any is false and the result
      // is kEndOfFile.
      if (got == 0) break;
    }
    const char* from = buffer_ + cursor_;
    const size_t available = used_ - cursor_;
    const auto* end = static_cast<const char*>(std::memchr(from, '\n', available));
    const size_t take = end ? static_cast<size_t>(end - from) : available;
    const size_t copy = std::min(take, room - stored);
    std::memcpy(buffer + stored, from, copy);
    stored += copy;
    total += take;
    // The last byte is remembered across fills, because a CR can end one buffer while its LF
    // starts the next.
    if (take) last = from[take - 1];
    cursor_ += take + (end ? 1 : 0);
    any = true;
    ended = end != nullptr;
  }
  if (!any) return LineStatus::kEndOfFile;
  if (ended && total > 0 && last == '\r') {
    --total;
    // Drops the CR if it was stored. If the line had already overrun room, total is still at least
    // stored and nothing changes.
    stored = std::min<uint64_t>(stored, total);
  }
  *length = static_cast<int32_t>(stored);
  return total > room ? LineStatus::kTooLong : LineStatus::kRecord;
}

bool UnitStream::peek(char* c) {
  if (file_) {
    int next = getc_unlocked(file_);
    if (next == EOF) {
      std::clearerr(file_);
      return false;
    }
    ungetc(next, file_);
    *c = static_cast<char>(next);
    return true;
  }
  if (mode_ != Mode::kReading || cursor_ == used_) {
    if (fill() <= 0) {
      // A failed peek leaves no trace; a read that follows meets the condition itself and reports
      // it.
      error_ = 0;
      return false;
    }
  }
  *c = buffer_[cursor_];
  return true;
}

size_t UnitStream::read_beyond_buffer(void* into, size_t count) {
  if (count == 0) return 0;
  if (file_) {
    errno = 0;
    const size_t got = std::fread(into, 1, count, file_);
    if (got < count && std::ferror(file_)) error_ = error_number();
    return got;
  }
  auto* out = static_cast<char*>(into);
  size_t done = 0;
  if (int failed = start_reading()) {
    error_ = failed;
    return 0;
  }
  while (done < count) {
    if (cursor_ == used_) {
      // With 1000 bytes buffered and 200000 wanted, the 1000 are copied and 199000 asked for
      // directly. Once less than 65536 is missing, the rest comes through the buffer.
      if (count - done >= kStreamBuffer) {
        // Straight into the caller's memory.
        base_ += static_cast<int64_t>(used_);
        used_ = cursor_ = 0;
        const ssize_t got = read_some(fd_, out + done, count - done);
        if (got < 0) error_ = error_number();
        // Zero is the end of the file and leaves error_ alone, which is how callers tell it from a
        // failure.
        if (got <= 0) break;
        base_ += got;
        done += static_cast<size_t>(got);
        continue;
      }
      if (fill() <= 0) break;
    }
    const size_t n = std::min(count - done, used_ - cursor_);
    std::memcpy(out + done, buffer_ + cursor_, n);
    cursor_ += n;
    done += n;
  }
  return done;
}

void UnitStream::clear_error() {
  error_ = 0;
  if (file_) std::clearerr(file_);
}

// ---- position -------------------------------------------------------------------

int64_t UnitStream::offset() {
  if (file_) return ftello(file_);
  if (!seekable_) {
    errno = ESPIPE;
    return -1;
  }
  switch (mode_) {
    case Mode::kReading: return base_ + static_cast<int64_t>(cursor_);
    case Mode::kWriting: return base_ + static_cast<int64_t>(used_);
    case Mode::kIdle: break;
  }
  return base_;
}

void UnitStream::stand_at(int64_t offset) {
  mode_ = Mode::kIdle;
  base_ = record_start_ = offset;
  used_ = cursor_ = 0;
}

int UnitStream::seek(int64_t offset) {
  errno = 0;
  if (file_) return fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 ? 0 : error_number();
  if (!seekable_) return ESPIPE;
  // A target inside the bytes already read just moves the cursor: with base_ 65536, offset 70000
  // sets cursor_ to 4464. A target equal to the end of the buffer is allowed too, and the next
  // read then fills.
  if (mode_ == Mode::kReading && offset >= base_ && offset <= base_ + static_cast<int64_t>(used_)) {
    cursor_ = static_cast<size_t>(offset - base_);
    return 0;
  }
  if (int failed = flush()) return failed;
  if (int failed = seek_descriptor(fd_, offset)) return failed;
  stand_at(offset);
  return 0;
}

int UnitStream::seek_end() {
  errno = 0;
  if (file_) return fseeko(file_, 0, SEEK_END) == 0 ? 0 : error_number();
  if (int failed = flush()) return failed;
  const off_t end = ::lseek(fd_, 0, SEEK_END);
  if (end < 0) return error_number();
  stand_at(end);
  return 0;
}

int UnitStream::reposition() {
  if (file_) {
    const int64_t here = ftello(file_);
    // A stream without a position, such as a pipe, has nothing to reposition and counts as
    // success.
    if (here < 0) return 0;
    errno = 0;
    // Seeking to the same place looks idle, but C requires a positioning call between input and
    // output on one stream.
    return fseeko(file_, static_cast<off_t>(here), SEEK_SET) == 0 ? 0 : error_number();
  }
  // start_writing does the work of giving back what was read ahead. A stream that is idle or
  // already writing stands at the right place.
  return mode_ == Mode::kReading && seekable_ ? start_writing() : 0;
}

int64_t UnitStream::bytes_left() {
  struct stat st;
  if (fstat(descriptor(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int64_t here = offset();
  if (here < 0) return -1;
  // An offset beyond the end gives 0, not a negative number, since -1 means the size is unknown.
  return here >= st.st_size ? 0 : st.st_size - here;
}

int UnitStream::cut() {
  if (!is_standard() && is_regular_file()) return cut_here();
  if (int failed = flush()) {
    errno = failed;
    return -1;
  }
  return 0;
}

int UnitStream::cut_here() {
  if (int failed = flush()) {
    errno = failed;
    return -1;
  }
  // Taken after the flush and before stand_at, while cursor_ still tells how far the program has
  // read.
  const int64_t here = offset();
  if (here < 0) return -1;
  if (file_) {
    if (int failed = cut_file(fileno(file_), here)) {
      errno = failed;
      return -1;
    }
    return fseeko(file_, static_cast<off_t>(here), SEEK_SET) == 0 ? 0 : -1;
  }
  // Nothing read ahead of the cut stays readable.
  stand_at(here);
  int failed = cut_file(fd_, here);
  // Read-ahead may have left the descriptor beyond the new end, and a write from there would leave
  // a gap of zero bytes.
  if (!failed) failed = seek_descriptor(fd_, here);
  if (failed) {
    errno = failed;
    return -1;
  }
  return 0;
}

}  // namespace vexil
