// Raw file handles: the read cache, text lines, writes after reads,
// positioning, truncation, closing and names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ombra/blocks.h"
#include "ombra/errors.h"
#include "ombra/files.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "ombra/process.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

namespace {

using OpenFn = void (*)(const char*, int16_t*, int16_t*, int32_t);

int16_t open_file(OpenFn fn, const std::string& path) {
  int16_t h = -5, e = -5;
  fn(path.data(), &h, &e, static_cast<int32_t>(path.size()));
  EXPECT_EQ(e, 0) << path;
  return h;
}

int16_t close_file(int16_t h) {
  int16_t e = -5;
  CLOSEF_h(&h, &e);
  return e;
}

int32_t position(int16_t h) {
  int32_t p = -5;
  int16_t e = -5;
  RFPOS_h(&h, &p, &e);
  EXPECT_EQ(e, 0);
  return p;
}

std::string read_bytes(int16_t h, int32_t n, int32_t* nread) {
  std::string buffer(static_cast<size_t>(std::max(n, 0)), '\0');
  int16_t e = -5;
  READF_h(buffer.data(), &h, &n, nread, &e);
  EXPECT_EQ(e, 0);
  return buffer.substr(0, static_cast<size_t>(std::max(*nread, 0)));
}

std::string pattern(size_t n) {
  std::string s(n, ' ');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
  return s;
}

TEST(Handles, ReadCacheSizesAndPositions) {
  TempDir dir;
  const std::string path = dir.file("data");
  const std::string data = pattern(5000);
  write_file(path, data);
  int16_t h = open_file(OPENR_h, path);
  int32_t nread = 0;
  EXPECT_EQ(read_bytes(h, 10, &nread), data.substr(0, 10));
  EXPECT_EQ(nread, 10);
  EXPECT_EQ(LIB_h_.handles.cache_length[h], 1024u);
  EXPECT_EQ(position(h), 10);
  // Across the end of the cache: the cache moves on by 1024.
  EXPECT_EQ(read_bytes(h, 1100, &nread), data.substr(10, 1100));
  EXPECT_EQ(LIB_h_.handles.cache_position[h], 1024u);
  EXPECT_EQ(position(h), 1110);
  // More than a block beyond the cache: read directly, the cache is gone.
  EXPECT_EQ(read_bytes(h, 3000, &nread), data.substr(1110, 3000));
  EXPECT_EQ(LIB_h_.handles.cache_buffer[h], 0u);
  EXPECT_EQ(position(h), 4110);
  EXPECT_EQ(read_bytes(h, 2000, &nread), data.substr(4110));
  EXPECT_EQ(nread, 890);
  // End of file, cached or direct: NREAD -1, ERROR 0.
  read_bytes(h, 10, &nread);
  EXPECT_EQ(nread, -1);
  read_bytes(h, 4000, &nread);
  EXPECT_EQ(nread, -1);
  // Nothing asked, nothing read.
  read_bytes(h, 0, &nread);
  EXPECT_EQ(nread, 0);

  int32_t newpos = -1;
  int16_t e = -5;
  const int32_t one = 1;
  FPOS_h(&h, &one, &newpos, &e);
  EXPECT_EQ(newpos, 1);
  // Right after a positioning a small read fills the cache with what it
  // asks only; reading on refills it by blocks.
  EXPECT_EQ(read_bytes(h, 3, &nread), "bcd");
  EXPECT_EQ(LIB_h_.handles.cache_length[h], 3u);
  EXPECT_EQ(read_bytes(h, 5, &nread), "efghi");
  EXPECT_EQ(LIB_h_.handles.cache_position[h], 4u);
  EXPECT_EQ(LIB_h_.handles.cache_length[h], 1024u);
  EXPECT_EQ(position(h), 9);
  FPOS_EOF_h(&h, &newpos, &e);
  EXPECT_EQ(newpos, 5000);
  EXPECT_EQ(close_file(h), 0);
}

TEST(Handles, TextLines) {
  TempDir dir;
  const std::string path = dir.file("text");
  write_file(path, std::string("AB\r\nC\tD\r\n\tX\nYZ\x1a\r\r\nlast"));
  int16_t h = open_file(OPENR_h, path);
  struct Line {
    std::string text;
    int32_t nread;
  } expected[] = {
      {"AB", 2}, {"C       D", 9}, {"        X", 9}, {"YZ", 2}, {"", 0}, {"last", 4}, {"", -1},
  };
  for (const auto& line : expected) {
    std::string s(12, '?');
    int32_t nread = -9;
    int16_t e = -5;
    READFA_h(s.data(), &h, &nread, &e, 12);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(nread, line.nread) << line.text;
    if (nread >= 0) {
      EXPECT_EQ(s, line.text + std::string(12 - line.text.size(), '?'));
    }
  }
  // Room for fewer characters: the rest of the line is dropped.
  const int32_t zero = 0;
  int32_t at = -1, nread = 0, room = 3;
  int16_t e = 0;
  FPOS_h(&h, &zero, &at, &e);
  std::string s(4, '?');
  READFA1_h(s.data(), &room, &h, &nread, &e, 4);
  EXPECT_EQ(nread, 2);
  READFA1_h(s.data(), &room, &h, &nread, &e, 4);
  EXPECT_EQ(nread, 3);
  EXPECT_EQ(s, "C  ?");
  // A room beyond the string's length is cut at the string's end.
  std::string guarded(12, '?');
  room = 10;
  READFA1_h(guarded.data(), &room, &h, &nread, &e, 4);
  EXPECT_EQ(nread, 4);
  EXPECT_EQ(guarded, "    ????????");
  close_file(h);

  write_file(path, "");
  h = open_file(OPENR_h, path);
  READFA_h(s.data(), &h, &nread, &e, 4);
  EXPECT_EQ(nread, -1);
  close_file(h);

  // Lines across cache blocks: a tab's column counts from the line's start,
  // what exceeds the room is dropped.
  write_file(path, std::string(1500, 'a') + "\tb\r\n" + std::string(3000, 'c') + "\n");
  h = open_file(OPENR_h, path);
  std::string big(2000, '?');
  READFA_h(big.data(), &h, &nread, &e, 2000);
  EXPECT_EQ(nread, 1505);
  EXPECT_EQ(big.substr(0, 1506), std::string(1500, 'a') + "    b?");
  READFA_h(big.data(), &h, &nread, &e, 2000);
  EXPECT_EQ(nread, 2000);
  EXPECT_EQ(big, std::string(2000, 'c'));
  READFA_h(big.data(), &h, &nread, &e, 2000);
  EXPECT_EQ(nread, -1);
  close_file(h);
}

TEST(Handles, StandardInputThroughHandleZero) {
  auto r = testing_support::run_in_child(
      [] {
        unsetenv("OMBRAPRECON");
        OMBRAINIT__();
        const int16_t h = 0;
        for (int i = 0; i < 3; ++i) {
          char s[8];
          int32_t nread = 0;
          int16_t e = 0;
          READFA_h(s, &h, &nread, &e, 8);
          std::printf("%d %d [%.*s]\n", nread, e, nread > 0 ? nread : 0, s);
        }
      },
      "first\r\nsecond line\n");
  EXPECT_EQ(r.out, "5 0 [first]\n8 0 [second l]\n-1 0 []\n");
}

// A pipe that delivers the data in pieces: READF# reads on to the count, and
// only the writer's end is the end of the data.
TEST(Handles, ReadsFromAPipeGoOnToTheCount) {
  TempDir dir;
  const std::string fifo = dir.file("pipe");
  const std::string data = pattern(2500);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (::write(fd, data.data(), 1500) != 1500) _exit(1);
    usleep(100000);  // the reader has taken the first piece by now
    if (::write(fd, data.data() + 1500, 1000) != 1000) _exit(1);
    _exit(0);
  }
  const int16_t h = open_file(OPENR_h, fifo);
  int32_t n = 0;
  EXPECT_EQ(read_bytes(h, 2000, &n), data.substr(0, 2000));
  EXPECT_EQ(read_bytes(h, 2000, &n), data.substr(2000));
  read_bytes(h, 6, &n);
  EXPECT_EQ(n, -1);
  close_file(h);
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_EQ(status, 0);
}

TEST(Handles, WritesLandAtTheProgramsPosition) {
  TempDir dir;
  const std::string path = dir.file("rw");
  write_file(path, "0123456789");
  int16_t h = open_file(OPENRW_h, path);
  int32_t nread = 0;
  EXPECT_EQ(read_bytes(h, 3, &nread), "012");
  int16_t e = -5;
  const int32_t two = 2;
  WRITEF_h("AB", &h, &two, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(position(h), 5);
  EXPECT_EQ(read_bytes(h, 2, &nread), "56");
  // Cut at the program's position; the next write follows without a gap.
  FILE_TRUNCATE_h(&h, &e);
  EXPECT_EQ(e, 0);
  WRITEFA_h("XY ", &h, &e, 3);
  const int32_t one = 1;
  WRITEFA1_h("Zq", &one, &h, &e, 2);
  EXPECT_EQ(close_file(h), 0);
  EXPECT_EQ(read_file(path), "012AB56XY \r\nZ\r\n");

  h = open_file(OPENR_h, path);
  FILE_TRUNCATE_h(&h, &e);
  EXPECT_EQ(e, 9);
  WRITEF_h("AB", &h, &two, &e);
  EXPECT_EQ(e, EBADF);
  close_file(h);

  h = open_file(OPENW_h, dir.file("new"));
  WRITEFA_h("AB   ", &h, &e, 5);
  close_file(h);
  EXPECT_EQ(read_file(dir.file("new")), "AB   \r\n");
}

TEST(Handles, PositionsBeyondInteger4AreError75) {
  TempDir dir;
  const std::string path = dir.file("sparse");
  write_file(path, "");
  ASSERT_EQ(truncate(path.c_str(), 3'000'000'000LL), 0);
  int16_t h = open_file(OPENRW_h, path);
  int32_t at = 0;
  int16_t e = 0;
  FPOS_EOF_h(&h, &at, &e);
  EXPECT_EQ(e, 75);
  RFPOS_h(&h, &at, &e);
  EXPECT_EQ(e, 75);
  // The handle is still usable.
  const int32_t start = 0;
  FPOS_h(&h, &start, &at, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(at, 0);
  close_file(h);
}

TEST(Handles, BadHandlesAreError9) {
  for (int16_t h : {int16_t{-1}, int16_t{57}, int16_t{100}, int16_t{2000}}) {
    int16_t e = 0;
    int32_t p = 0, n = 4;
    char buffer[8];
    CLOSEF_h(&h, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    CLOSEFD_h(&h, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    FPOS_h(&h, &p, &p, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    FPOS_EOF_h(&h, &p, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    RFPOS_h(&h, &p, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    FILE_TRUNCATE_h(&h, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    READF_h(buffer, &h, &n, &p, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    WRITEF_h(buffer, &h, &n, &e);
    EXPECT_EQ(e, 9) << h;
    e = 0;
    GET_PATH_h(&h, buffer, &e, 8);
    EXPECT_EQ(e, 9) << h;
  }
  int16_t h = -5, e = -5;
  OPENR_h("/no/such/file", &h, &e, 13);
  EXPECT_EQ(e, ENOENT);
}

TEST(Handles, NamesAndClosing) {
  TempDir dir;
  const std::string path = dir.file("named");
  write_file(path, "x");
  char full[PATH_MAX];
  ASSERT_NE(realpath(path.c_str(), full), nullptr);
  // Opened by a relative name, recorded by its full name.
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  int16_t h = open_file(OPENR_h, "named  ");
  ASSERT_EQ(chdir(cwd), 0);

  std::string name(300, '?');
  int16_t e = -5;
  GET_PATH_h(&h, name.data(), &e, 300);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(name, std::string(full) + std::string(300 - std::strlen(full), ' '));
  GET_PATH_h(&h, name.data(), &e, 3);
  EXPECT_EQ(e, 34);

  int16_t found = 0;
  const std::string padded = std::string(full) + "   ";
  GET_HANDLE_h(padded.data(), &found, static_cast<int32_t>(padded.size()));
  EXPECT_EQ(found, h);
  GET_HANDLE_h("named", &found, 5);
  EXPECT_EQ(found, -1);

  CLOSEFD_h(&h, &e);
  EXPECT_EQ(e, 0);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  EXPECT_EQ(LIB_h_.handles.path_record[h], 0u);
  GET_HANDLE_h(full, &found, static_cast<int32_t>(std::strlen(full)));
  EXPECT_EQ(found, -1);
}

TEST(Handles, HandleOfAHundredIsError116) {
  TempDir dir;
  const std::string path = dir.file("many");
  write_file(path, "x");
  auto run = [&](bool debugger) {
    return testing_support::run_in_child([&] {
      unsetenv("OMBRAPRECON");
      if (debugger) setenv("OMBRARUN77", "YES", 1);
      OMBRAINIT__();
      // Occupy every descriptor below 100.
      for (int fd = 3; fd < 100; ++fd)
        if (fcntl(fd, F_GETFD) < 0) dup2(0, fd);
      int16_t h = 0, e = 0;
      OPENR_h(path.data(), &h, &e, static_cast<int32_t>(path.size()));
      std::printf("%d %d %d\n", h, e, fcntl(100, F_GETFD) < 0);
    });
  };
  auto fatal = run(false);
  EXPECT_EQ(fatal.err, "Error: Too many files open\n");
  EXPECT_TRUE(fatal.exited(1));
  auto returned = run(true);
  EXPECT_EQ(returned.out, "-1 24 1\n");
}

}  // namespace

namespace {

// Failures that leave no descriptor and no record behind: a resolved name
// too long for its record, and a close the host refuses.
TEST(Handles, FailuresReleaseDescriptorAndRecord) {
  TempDir dir;
  std::string deep = dir.path();
  while (deep.size() <= 256) {
    deep += "/" + std::string(40, 'd');
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  const std::string path = deep + "/f";
  write_file(path, "x");
  const int spare = dup(0);  // the lowest free descriptor, which the open would take
  ASSERT_GE(spare, 0);
  close(spare);
  int16_t h = -5, e = -5;
  OPENR_h(path.data(), &h, &e, static_cast<int32_t>(path.size()));
  EXPECT_EQ(e, 34);
  EXPECT_EQ(h, -1);
  EXPECT_LT(fcntl(spare, F_GETFD), 0);
  EXPECT_EQ(LIB_h_.handles.path_record[spare], 0u);

  write_file(dir.file("short"), "x");
  h = open_file(OPENR_h, dir.file("short"));
  int32_t nread = 0;
  EXPECT_EQ(read_bytes(h, 1, &nread), "x");  // a read cache to release
  ASSERT_EQ(close(h), 0);
  EXPECT_EQ(close_file(h), EBADF);
  EXPECT_EQ(LIB_h_.handles.path_record[h], 0u);
  EXPECT_EQ(LIB_h_.handles.cache_buffer[h], 0u);
}

}  // namespace

// Bytes a regular file's handle has taken wait in its buffer; every reader
// of the file sees them: the handle itself, another handle, a size asked
// by name and a program started meanwhile.
TEST(WrittenBytes, ReachEveryReader) {
  TempDir dir;
  const std::string path = dir.file("out"), copy = dir.file("copy");
  int16_t h = open_file(OPENRW_h, path), e = -5;
  auto write = [&](std::string_view text) {
    const auto n = static_cast<int32_t>(text.size());
    WRITEF_h(text.data(), &h, &n, &e);
    EXPECT_EQ(e, 0);
  };
  write("abcdef");
  EXPECT_EQ(position(h), 6);
  int32_t size = -1;
  FILE_SIZE_h(path.data(), &size, &e, static_cast<int32_t>(path.size()));
  EXPECT_EQ(size, 6);

  write("gh");
  int16_t other = open_file(OPENR_h, path);
  int32_t nread = 0;
  EXPECT_EQ(read_bytes(other, 100, &nread), "abcdefgh");
  close_file(other);

  write("ij");
  const std::string command = "cp " + path + " " + copy;
  CISSUE_h(command.data(), &e, static_cast<int32_t>(command.size()));
  EXPECT_EQ(e, 0);
  EXPECT_EQ(read_file(copy), "abcdefghij");

  // The handle's own end and reads.
  write("kl");
  int32_t end = -1;
  FPOS_EOF_h(&h, &end, &e);
  EXPECT_EQ(end, 12);
  const int32_t start = 0;
  FPOS_h(&h, &start, &end, &e);
  EXPECT_EQ(read_bytes(h, 100, &nread), "abcdefghijkl");
  EXPECT_EQ(close_file(h), 0);
}

// The standard handles are never buffered: their bytes keep their order
// with what the process writes on the descriptors itself.
TEST(WrittenBytes, StandardHandlesAreWrittenAtOnce) {
  auto r = testing_support::run_in_child([] {
    OMBRAINIT__();
    const int16_t out = 1, err = 2;
    const int32_t one = 1;
    int16_t e = 0;
    WRITEF_h("a", &out, &one, &e);
    if (::write(1, "b", 1) != 1) _exit(3);
    WRITEF_h("c", &out, &one, &e);
    WRITEF_h("x", &err, &one, &e);
    if (::write(2, "y", 1) != 1) _exit(3);
  });
  EXPECT_EQ(r.out, "abc");
  EXPECT_EQ(r.err, "xy");
}

// However the process ends through exit, what the handles took is in the
// files: a return from main, EXIT#, STOP#, a fatal run-time error.
TEST(WrittenBytes, EveryEndOfTheProcessWritesThem) {
  struct Case {
    const char* name;
    void (*end)();
    int code;
  };
  const Case cases[] = {
      {"exit", [] { std::exit(0); }, 0},
      {"EXIT#", [] {
         const int16_t code = 4;
         EXIT_h(&code);
       }, 4},
      {"STOP#", [] { STOP_h("", 0); }, 0},
      {"FAIL#", [] {
         const int16_t n = 2;
         FAIL_h(&n);
       }, 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.file("out");
    auto r = testing_support::run_in_child([&] {
      OMBRAINIT__();
      int16_t h = -1, e = 0;
      OPENRW_h(path.data(), &h, &e, static_cast<int32_t>(path.size()));
      const int32_t n = 4;
      WRITEF_h("kept", &h, &n, &e);
      if (e) _exit(3);
      c.end();
    });
    EXPECT_TRUE(r.exited(c.code)) << c.name << ": " << r.exit_code << " " << r.err;
    EXPECT_EQ(read_file(path), "kept") << c.name;
  }
}

// Bytes the file refuses at the end of the process are named on standard
// error; the part that fitted is in the file.
TEST(WrittenBytes, RefusedAtTheEndOfTheProcessAreReported) {
  TempDir dir;
  const std::string path = dir.file("out");
  auto r = testing_support::run_in_child([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    int16_t h = -1, e = 0;
    OPENRW_h(path.data(), &h, &e, static_cast<int32_t>(path.size()));
    const std::string record(800, 'r');
    const int32_t n = 800;
    WRITEF_h(record.data(), &h, &n, &e);
    WRITEF_h(record.data(), &h, &n, &e);
    if (e) _exit(3);
    std::exit(0);
  });
  char full[PATH_MAX];
  ASSERT_NE(realpath(path.c_str(), full), nullptr);
  EXPECT_EQ(r.err, "Output to " + std::string(full) + " not written: File too large\n");
  EXPECT_TRUE(r.exited(0));
  EXPECT_EQ(read_file(path), "");  // cut back to whole calls
}

// Another handle already open on the file reads what this one wrote.
TEST(WrittenBytes, ReachAnotherOpenHandle) {
  TempDir dir;
  const std::string path = dir.file("shared");
  int16_t writer = open_file(OPENRW_h, path), reader = open_file(OPENR_h, path), e = -5;
  const int32_t n = 5;
  WRITEF_h("first", &writer, &n, &e);
  int32_t nread = 0;
  EXPECT_EQ(read_bytes(reader, 100, &nread), "first");
  WRITEF_h("again", &writer, &n, &e);
  const int32_t start = 0;
  int32_t at = 0;
  FPOS_h(&reader, &start, &at, &e);
  EXPECT_EQ(read_bytes(reader, 2000, &nread), "firstagain");  // a direct read
  close_file(reader);
  EXPECT_EQ(close_file(writer), 0);
}

// Two handles writing one file: the bytes land in the order the program
// wrote them, and the file's end and a truncation through one handle come
// after what the other wrote.
TEST(WrittenBytes, KeepTheirOrderAcrossHandlesOnOneFile) {
  TempDir dir;
  const std::string path = dir.file("shared");
  int16_t first = open_file(OPENRW_h, path), second = open_file(OPENRW_h, path), e = -5;
  auto write = [&](int16_t h, std::string_view text) {
    const auto n = static_cast<int32_t>(text.size());
    WRITEF_h(text.data(), &h, &n, &e);
    EXPECT_EQ(e, 0);
  };
  write(first, "AAAAAA");
  int32_t end = -1;
  FPOS_EOF_h(&second, &end, &e);
  EXPECT_EQ(end, 6);
  const int32_t two = 2;
  FPOS_h(&second, &two, &end, &e);
  write(second, "BB");
  write(first, "CC");  // after BB: the file is AABBAACC
  FPOS_h(&second, &two, &end, &e);
  write(second, "DDDD");
  EXPECT_EQ(close_file(second), 0);
  EXPECT_EQ(close_file(first), 0);
  EXPECT_EQ(read_file(path), "AADDDDCC");

  first = open_file(OPENRW_h, path);
  second = open_file(OPENRW_h, path);
  const int32_t eight = 8;
  FPOS_h(&first, &eight, &end, &e);
  write(first, "EEEE");
  const int32_t four = 4;
  FPOS_h(&second, &four, &end, &e);
  FILE_TRUNCATE_h(&second, &e);
  EXPECT_EQ(e, 0);
  EXPECT_EQ(close_file(first), 0);
  EXPECT_EQ(close_file(second), 0);
  EXPECT_EQ(read_file(path), "AADD");
}
