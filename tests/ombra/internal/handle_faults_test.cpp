// Host faults under the raw file handles of regular files: a write that
// fails once, keeps failing, is interrupted, is not ready or moves fewer
// bytes than asked.  Every call whose ERROR was 0 must be in the file
// unless a later call on the handle (CLOSEF# included) returned an error,
// the file must hold whole calls only, and transient faults must never
// surface.  The host calls are also counted: a record read at random costs
// one read of its own size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "ombra/lib/handle_streams.h"
#include "tests/support/host_faults.h"
#include "tests/support/specifier_list.h"
#include "tests/support/temp_dir.h"

using namespace testing_support;
using ombra::handles::host_calls;

namespace {

Injector& injector() {
  static Injector i;
  return i;
}

ssize_t faulty_pwrite(int fd, const void* data, size_t count, off_t at) {
  const ssize_t n = injector().decide(count);
  return n < 0 ? n : ::pwrite(fd, data, static_cast<size_t>(n), at);
}

ssize_t counted_pread(int fd, void* into, size_t count, off_t at) {
  const ssize_t n = injector().decide(count);
  return n < 0 ? n : ::pread(fd, into, static_cast<size_t>(n), at);
}

// The file at PATH holds records "record NNNNNNN" CR LF, whole only: all
// those ACKNOWLEDGED when nothing failed later (CLOSED_CLEANLY), else a
// first part of them.
void expect_guarantee(const std::string& path, const std::vector<int32_t>& acknowledged, bool closed_cleanly) {
  const std::string contents = read_file(path);
  ASSERT_EQ(contents.size() % 15, 0u) << "a torn record";
  std::vector<int32_t> in_file;
  for (size_t at = 0; at < contents.size(); at += 15) {
    ASSERT_EQ(contents.substr(at, 6), "record");
    ASSERT_EQ(contents.substr(at + 13, 2), "\r\n");
    in_file.push_back(std::atoi(contents.c_str() + at + 6));
  }
  if (closed_cleanly) {
    EXPECT_EQ(in_file, acknowledged);
  } else {
    ASSERT_LE(in_file.size(), acknowledged.size());
    EXPECT_TRUE(std::equal(in_file.begin(), in_file.end(), acknowledged.begin()));
  }
}

// After a run under fault F with FAILURES refused writes and CLOSED the
// close's error: transient faults never surface, a single fault surfaces
// once, and the file keeps the guarantee.
void expect_outcome(const Fault& f, const std::string& path, const std::vector<int32_t>& acknowledged, int failures,
                    int32_t closed) {
  if (transient(f)) {
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(closed, 0);
  }
  if (f.kind == Kind::kOnce || f.kind == Kind::kShortThenFail) {
    EXPECT_EQ(failures + (closed != 0), 1);
  }
  expect_guarantee(path, acknowledged, closed == 0);
}

std::string record_text(int32_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "record%7d", i);
  return text;
}

class HandleFaults : public ::testing::TestWithParam<Fault> {
 protected:
  void TearDown() override { host_calls() = {::read, ::write, ::pread, ::pwrite}; }
  int16_t open_file() {
    int16_t h = -1, e = -1;
    OPENRW_h(path.c_str(), &h, &e, static_cast<int32_t>(path.size()));
    EXPECT_EQ(e, 0);
    return h;
  }
  TempDir dir;
  std::string path = dir.file("records");
};

constexpr int32_t kRecords = 20000;  // about five buffers

// Writes the records "record NNNNNNN" CR LF under fault F, going on after
// failures, then closes; checks the guarantee on what the file holds.
TEST_P(HandleFaults, WritesKeepEveryAcknowledgedRecord) {
  const Fault& f = GetParam();
  int16_t h = open_file();
  injector() = {f, 0, {}};
  host_calls().pwrite = faulty_pwrite;
  std::vector<int32_t> acknowledged;
  int failures = 0;
  for (int32_t i = 0; i < kRecords; ++i) {
    const std::string text = record_text(i);
    int16_t e = -1;
    const int32_t n = 13;
    WRITEFA1_h(text.data(), &n, &h, &e, n);
    if (e == 0) {
      acknowledged.push_back(i);
    } else {
      EXPECT_EQ(e, f.err) << i;
      ++failures;
    }
  }
  int16_t closed = -1;
  CLOSEF_h(&h, &closed);
  host_calls().pwrite = ::pwrite;
  expect_outcome(f, path, acknowledged, failures, closed);
}

const Fault kFaults[] = {
    {"none", Kind::kNone, 0, 0},
    {"first_write_fails", Kind::kOnce, 1, ENOSPC},
    {"third_write_fails", Kind::kOnce, 3, EIO},
    {"disk_full_from_the_second", Kind::kFrom, 2, ENOSPC},
    {"file_too_large_from_the_first", Kind::kFrom, 1, EFBIG},
    {"interrupted", Kind::kTransient, 1, EINTR},
    {"not_ready", Kind::kTransient, 2, EAGAIN},
    {"short_counts", Kind::kShort, 1, 0},
    {"short_then_disk_full", Kind::kShortThenFail, 2, ENOSPC},
    {"short_then_disk_full_for_good", Kind::kShortThenStop, 2, ENOSPC},
};

INSTANTIATE_TEST_SUITE_P(Faults, HandleFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& p) { return std::string(p.param.name); });

// The same through a Fortran 77 unit: every record whose WRITE returned
// IOSTAT 0 is in the file unless a later statement (CLOSE included) gave
// an error, which is the handle's error as IOPER# gives it (67 for a full
// disk).
TEST_P(HandleFaults, UnitRecordsKeepTheGuarantee) {
  const Fault& f = GetParam();
  INITIO_h();
  ASSERT_EQ(unit(12).text(7, path).iostat().run(OPEN_hh), 0);
  injector() = {f, 0, {}};
  host_calls().pwrite = faulty_pwrite;
  const int32_t expected = f.err == ENOSPC ? 67 + 50 : f.err + 210;
  std::vector<int32_t> acknowledged;
  int failures = 0;
  for (int32_t i = 0; i < kRecords; ++i) {
    if (int32_t code = write_line(12, record_text(i))) {
      EXPECT_EQ(code, expected) << i;
      ++failures;
    } else {
      acknowledged.push_back(i);
    }
  }
  const int32_t closed = unit(12).iostat().run(CLOS_hh);
  host_calls().pwrite = ::pwrite;
  if (closed) {
    EXPECT_EQ(closed, expected);
  }
  expect_outcome(f, path, acknowledged, failures, closed);
  CLOSE_UNITS_h();
}

// A refused write keeps the bytes of earlier calls: the next call on the
// handle writes them first, nothing acknowledged is lost.
TEST_F(HandleFaults, ARefusedWriteKeepsEarlierCallsForTheNext) {
  int16_t h = open_file(), e = -1;
  const int32_t n = 5;
  WRITEF_h("first", &h, &n, &e);
  ASSERT_EQ(e, 0);
  injector() = {{"once", Kind::kOnce, 1, ENOSPC}, 0, {}};
  host_calls().pwrite = faulty_pwrite;
  int32_t at = -1;
  const int32_t zero = 0;
  FPOS_h(&h, &zero, &at, &e);  // needs the bytes in the file: refused
  EXPECT_EQ(e, ENOSPC);
  RFPOS_h(&h, &at, &e);
  EXPECT_EQ(at, 5);  // the position did not move
  EXPECT_EQ(read_file(path), "");
  WRITEF_h("again", &h, &n, &e);
  EXPECT_EQ(e, 0);
  CLOSEF_h(&h, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(read_file(path), "firstagain");
}

// A record read at a random position is one host read of its own size;
// reading on from there goes by blocks again.
TEST_F(HandleFaults, RandomReadsTakeWhatTheyAsk) {
  std::string data(64 * 100, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('A' + (i / 64) % 26);
  write_file(path, data);
  int16_t h = open_file(), e = -1;
  injector() = {};
  host_calls().pread = counted_pread;
  char record[64];
  const int32_t recl = 64;
  int32_t got = 0, at = 0;
  for (int32_t rec : {57, 3, 99, 12}) {
    const int32_t to = rec * 64;
    FPOS_h(&h, &to, &at, &e);
    READF_h(record, &h, &recl, &got, &e);
    ASSERT_EQ(got, 64);
    EXPECT_EQ(std::string(record, 64), data.substr(static_cast<size_t>(to), 64));
  }
  EXPECT_EQ(injector().asked, (std::vector<size_t>{64, 64, 64, 64}));
  READF_h(record, &h, &recl, &got, &e);
  READF_h(record, &h, &recl, &got, &e);
  EXPECT_EQ(injector().asked.back(), 1024u);
  EXPECT_EQ(injector().asked.size(), 5u);
  EXPECT_EQ(std::string(record, 64), data.substr(14 * 64, 64));
  CLOSEF_h(&h, &e);
}

}  // namespace
