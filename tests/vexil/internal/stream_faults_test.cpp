// Host faults under the unit streams: a write or read that fails once, keeps
// failing, is interrupted, is not ready or moves fewer bytes than asked.
// Every record whose statement returned 0 must be in the file unless a later
// statement on the unit (CLOSE included) returned an error, the file must
// hold whole records only, and transient faults must never surface.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/child.h"
#include "tests/support/host_faults.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/frame.h"
#include "vexil/positioning.h"
#include "vexil/io/unit_stream.h"
#include "vexil/read_items.h"
#include "vexil/sequential.h"
#include "vexil/unformatted.h"
#include "vexil/write_items.h"

using namespace testing_support;

namespace {

constexpr int32_t kUnit = 12;
constexpr int32_t kEvery = -1;

Injector injector;

ssize_t faulty_write(int fd, const void* data, size_t count) {
  const ssize_t n = injector.decide(count);
  return n < 0 ? n : ::write(fd, data, static_cast<size_t>(n));
}

ssize_t faulty_read(int fd, void* into, size_t count) {
  const ssize_t n = injector.decide(count);
  return n < 0 ? n : ::read(fd, into, static_cast<size_t>(n));
}

// What a run of WRITEs came to: the records acknowledged, the statements
// that failed, and the code of the CLOSE.
struct Outcome {
  std::vector<int32_t> acknowledged;
  int failures = 0;
  int32_t closed = 0;
};

class StreamFaults : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override { f90_init1(0, nullptr); }
  void TearDown() override {
    vexil::stream_calls = {::read, ::write};
    close_unit(kUnit);
  }
  void inject_writes(const Fault& f) {
    injector = {f, 0, {}};
    vexil::stream_calls.write = faulty_write;
  }
  void inject_reads(const Fault& f) {
    injector = {f, 0, {}};
    vexil::stream_calls.read = faulty_read;
  }
  void stop_faults() { vexil::stream_calls = {::read, ::write}; }
  // Writes COUNT records under fault F, going on after failures, and closes.
  Outcome write_records(const Fault& f, int32_t count, int32_t (*write_record)(int32_t)) {
    Outcome o;
    inject_writes(f);
    for (int32_t i = 0; i < count; ++i) {
      if (int32_t code = write_record(i)) {
        EXPECT_EQ(code, f.err);
        ++o.failures;
      } else {
        o.acknowledged.push_back(i);
      }
    }
    o.closed = close_unit(kUnit);
    stop_faults();
    if (transient(f)) {
      EXPECT_EQ(o.failures, 0);
      EXPECT_EQ(o.closed, 0);
    }
    return o;
  }
  int32_t open(const char* form) {
    Open o;
    o.unit = kUnit;
    o.file = path.c_str();
    o.status = "REPLACE";
    o.form = form;
    return o();
  }
  TempDir dir;
  std::string path = dir.file("records");
};

// Checks the guarantee for FILE_RECORDS (what the file holds, in order).
void expect_guarantee(const std::vector<int32_t>& file_records, const Outcome& o) {
  if (o.closed == 0) {
    EXPECT_EQ(file_records, o.acknowledged);
  } else {
    // An error came later: the file holds some first part of them.
    ASSERT_LE(file_records.size(), o.acknowledged.size());
    EXPECT_TRUE(std::equal(file_records.begin(), file_records.end(), o.acknowledged.begin()));
  }
}

constexpr int32_t kFormattedRecords = 20000;  // about four buffers

int32_t write_text_record(int32_t i) {
  static const char kFormat[] = "(A,I7)";
  if (int32_t r = f90_write(kUnit, kFormat, sizeof kFormat - 1, nullptr, 0, 1)) return r;
  if (int32_t r = write_ch("record", 6)) return r;
  if (int32_t r = write_i(i)) return r;
  return f90_endwrite();
}

// The records of a text file; a line that is not a whole record fails.
std::vector<int32_t> text_records(const std::string& contents) {
  std::vector<int32_t> out;
  size_t at = 0;
  while (at < contents.size()) {
    const size_t end = contents.find('\n', at);
    EXPECT_NE(end, std::string::npos) << "torn last record";
    if (end == std::string::npos) break;
    const std::string line = contents.substr(at, end - at);
    EXPECT_EQ(line.size(), 13u) << "torn record: " << line;
    EXPECT_EQ(line.substr(0, 6), "record");
    out.push_back(std::atoi(line.c_str() + 6));
    at = end + 1;
  }
  return out;
}

TEST_P(StreamFaults, FormattedWritesKeepEveryAcknowledgedRecord) {
  const Fault& f = GetParam();
  ASSERT_EQ(open(nullptr), 0);
  const Outcome o = write_records(f, kFormattedRecords, write_text_record);
  if (f.kind == Kind::kOnce || f.kind == Kind::kShortThenFail) {
    EXPECT_EQ(o.failures + (o.closed != 0), 1);
  }
  expect_guarantee(text_records(read_file(path)), o);
}

// Unformatted records: mostly 16 bytes, one larger than the stream buffer
// and one that takes the large-record path.
int32_t record_bytes(int32_t i) {
  if (i == 500) return 100000;
  if (i == 1500) return 3 << 19;
  return 8;
}

int32_t write_binary_record(int32_t i) {
  std::vector<int32_t> data(static_cast<size_t>(record_bytes(i) / 4), ~i);
  data[0] = i;
  if (int32_t r = f90_writeu(kUnit, 1)) return r;
  if (int32_t r = writeu(data.data(), static_cast<int32_t>(data.size() * 4))) return r;
  return f90_endwriteu();
}

std::vector<int32_t> binary_records(const std::string& contents) {
  std::vector<int32_t> out;
  size_t at = 0;
  while (at < contents.size()) {
    int32_t n = 0, tail = -1, first = 0;
    if (contents.size() - at < 4) break;
    std::memcpy(&n, contents.data() + at, 4);
    if (n < 4 || contents.size() - at < 8u + static_cast<size_t>(n)) {
      ADD_FAILURE() << "torn record at " << at;
      return out;
    }
    std::memcpy(&first, contents.data() + at + 4, 4);
    std::memcpy(&tail, contents.data() + at + 4 + n, 4);
    EXPECT_EQ(tail, n) << "record at " << at;
    EXPECT_EQ(n, record_bytes(first));
    out.push_back(first);
    at += 8u + static_cast<size_t>(n);
  }
  EXPECT_EQ(at, contents.size()) << "torn last record";
  return out;
}

TEST_P(StreamFaults, UnformattedWritesKeepEveryAcknowledgedRecord) {
  const Fault& f = GetParam();
  ASSERT_EQ(open("UNFORMATTED"), 0);
  expect_guarantee(binary_records(read_file(path)), write_records(f, 12000, write_binary_record));
}

// Reading back: transient faults never show; a failed read is the host's
// error, never the end of the file or a short record.
TEST_P(StreamFaults, FormattedReads) {
  const Fault& f = GetParam();
  ASSERT_EQ(open(nullptr), 0);
  for (int32_t i = 0; i < kFormattedRecords; ++i) ASSERT_EQ(write_text_record(i), 0);
  ASSERT_EQ(f90_rewind(kUnit, 1), 0);
  inject_reads(f);
  static const char kFormat[] = "(A6,I7)";
  int32_t i = 0;
  int32_t code = 0;
  for (;; ++i) {
    char word[6];
    int32_t n = -1;
    if ((code = f90_read(kUnit, kFormat, sizeof kFormat - 1, nullptr, 0, nullptr, kEvery))) break;
    if ((code = read_ch(word, 6)) || (code = read_i(&n))) break;
    f90_endread();
    ASSERT_EQ(std::string(word, 6), "record");
    ASSERT_EQ(n, i);
  }
  stop_faults();
  if (f.kind == Kind::kNone || transient(f)) {
    EXPECT_EQ(code, -1);
    EXPECT_EQ(i, kFormattedRecords);
  } else {
    EXPECT_EQ(code, f.err);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StreamFaults,
    ::testing::Values(Fault{"none", Kind::kNone, 0, 0}, Fault{"nospace_first", Kind::kOnce, 1, ENOSPC},
                      Fault{"nospace_third", Kind::kOnce, 3, ENOSPC}, Fault{"eio_second", Kind::kOnce, 2, EIO},
                      Fault{"eio_from_second", Kind::kFrom, 2, EIO},
                      Fault{"nospace_from_fourth", Kind::kFrom, 4, ENOSPC},
                      Fault{"interrupted", Kind::kTransient, 1, EINTR},
                      Fault{"not_ready", Kind::kTransient, 2, EAGAIN}, Fault{"short", Kind::kShort, 1, 0},
                      Fault{"short_then_nospace", Kind::kShortThenFail, 2, ENOSPC},
                      Fault{"short_then_eio", Kind::kShortThenFail, 5, EIO}),
    [](const auto& info) { return std::string(info.param.name); });

// A file-size limit: the write fails with EFBIG and the statement says so,
// the process is not killed; the file ends with a whole record.
TEST(FileSizeLimit, IsReportedAsFileTooLarge) {
  TempDir dir;
  const std::string path = dir.file("limited");
  auto r = run_in_child([&] {
    rlimit limit{100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    f90_init1(0, nullptr);
    Open o;
    o.unit = kUnit;
    o.file = path.c_str();
    o.status = "REPLACE";
    o.err = 0;
    o();
    for (int32_t i = 0; i < kFormattedRecords; ++i) {
      if (int32_t code = write_text_record(i)) {
        std::printf("%d at %d|", code, i);
        break;
      }
    }
    close_unit(kUnit, nullptr, 0);
  });
  EXPECT_TRUE(r.out.rfind(std::to_string(EFBIG) + " at ", 0) == 0) << r.out;
  // CLOSE without IOSTAT= meets the limit again with the records still buffered.
  EXPECT_EQ(r.err, "Error: I/O error on unit 12: File too large\n\nProgram terminated by fatal I/O error\n\n");
  const std::string contents = read_file(path);
  ASSERT_FALSE(contents.empty());
  EXPECT_EQ(contents.back(), '\n');
  EXPECT_EQ(contents.size() % 14, 0u);
}

}  // namespace

namespace {

// Records still buffered when the program ends are written then; when they
// cannot be, the end of the program says so.
TEST(ProgramEnd, RecordsThatCannotBeWrittenAreReported) {
  auto r = run_in_child([] {
    f90_init1(0, nullptr);
    Open o;
    o.unit = kUnit;
    o.file = "/dev/full";
    o();
    std::printf("%d", write_text_record(1));
    std::fflush(stdout);
    f90_finish(0);
  });
  EXPECT_EQ(r.out, "0");
  EXPECT_EQ(r.err, "Error: I/O error on unit 12: No space left on device\n\nProgram terminated by fatal I/O error\n\n");
  EXPECT_TRUE(r.aborted());
}

}  // namespace

namespace {

// Standard output that cannot be written ends the program as C output
// does: quietly, with its status.
TEST(ProgramEnd, StandardOutputEndsQuietly) {
  auto r = run_in_child([] {
    freopen("/dev/full", "w", stdout);
    f90_init1(0, nullptr);
    static const char kFormat[] = "(A)";
    f90_write(6, kFormat, sizeof kFormat - 1, nullptr, 0, 1);
    write_ch("lost", 4);
    f90_endwrite();
    f90_finish(3);
  });
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.exited(3));
}

}  // namespace
