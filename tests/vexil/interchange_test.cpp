// Unformatted files shared with the GNU Fortran run time, both ways: its
// program (tests/vexil/interchange/gf_files.f90) writes and checks the same
// records as these tests.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/child.h"
#include "tests/support/temp_dir.h"
#include "tests/vexil/open_call.h"
#include "vexil/direct.h"
#include "vexil/frame.h"
#include "vexil/unformatted.h"

using namespace testing_support;

namespace {

#ifdef GF_FILES_PROGRAM
// Defined by the build when gfortran is available; otherwise the pointer is null and both tests
// skip.
constexpr const char* kProgram = GF_FILES_PROGRAM;
#else
constexpr const char* kProgram = nullptr;
#endif

constexpr int32_t kSeq = 40, kDir = 41;

// Values run from -125 to 125 and so fit a signed byte. The pattern repeats every 251 bytes, so
// data shifted by a power of two does not match. The Fortran program must use the same formula.
std::vector<int8_t> big_record() {
  std::vector<int8_t> big(100000);
  for (int i = 1; i <= 100000; ++i) big[i - 1] = static_cast<int8_t>(i % 251 - 125);
  return big;
}

// Describes contiguous storage. With lower bound 0 and offset 0, the address is that of the first
// element.
ptr_desc vector_of(void* address, int32_t extent, int32_t element_size) {
  ptr_desc d{};
  d.address = address;
  d.dim[0] = {extent, element_size, 0};
  return d;
}

void open_both(const std::string& seq, const std::string& dir) {
  f90_init1(0, nullptr);
  // Both programs must agree on this length, since it fixes where a record lies: record 3 starts
  // at byte 2*16 = 32.
  const int32_t recl = 16;
  ASSERT_EQ((Open{.unit = kSeq, .file = seq.c_str(), .form = "UNFORMATTED"})(), 0);
  ASSERT_EQ((Open{.unit = kDir, .file = dir.c_str(), .access = "DIRECT", .recl = &recl})(), 0);
}

TEST(Interchange, FilesOfTheOtherRunTimeReadBack) {
  // Checked before anything else, because a null program cannot be run.
  if (!kProgram) GTEST_SKIP() << "gfortran is not installed";
  TempDir tmp;
  const std::string seq = tmp.file("seq.bin"), dir = tmp.file("dir.bin");
  ASSERT_TRUE(run_program(kProgram, {"write", seq, dir}).exited(0));
  open_both(seq, dir);

  int32_t k = 0;
  double x = 0;
  ASSERT_EQ(f90_readu(kSeq, -1), 0);
  ASSERT_EQ(readu(&k, 4), 0);
  ASSERT_EQ(readu(&x, 8), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(k, 42);
  EXPECT_EQ(x, 3.25);
  std::vector<int8_t> back(100000);
  ptr_desc all = vector_of(back.data(), 100000, 1);
  ASSERT_EQ(f90_readu(kSeq, -1), 0);
  // The rank comes first and the element size last: 1 for these bytes, 4 for the integers read
  // further down.
  ASSERT_EQ(readua(1, &all, 1), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(back, big_record());
  ASSERT_EQ(f90_readu(kSeq, -1), 0);  // the empty record
  // Asking for even one byte of an empty record fails with 206. No f90_endreadu follows the failed
  // item, and the next f90_readu goes on to the record after it.
  EXPECT_EQ(readu(&k, 1), 206);
  char word[5];
  int32_t arr[3];
  ptr_desc three = vector_of(arr, 3, 4);
  ASSERT_EQ(f90_readu(kSeq, -1), 0);
  ASSERT_EQ(readu(word, 5), 0);
  ASSERT_EQ(readua(1, &three, 4), 0);
  ASSERT_EQ(f90_endreadu(), 0);
  EXPECT_EQ(std::string(word, 5), "hello");
  EXPECT_EQ(arr[2], 3);
  // All four records have been read, so starting a fifth read answers -1 for end of file.
  EXPECT_EQ(f90_readu(kSeq, 1), -1);

  // Record 3 is read before record 1 to show that records are found by number. Each read takes
  // fewer than the 16 bytes a record holds, which is allowed.
  ASSERT_EQ(f90_dreadu(kDir, 3, -1), 0);
  ASSERT_EQ(readu(&x, 8), 0);
  ASSERT_EQ(readu(&k, 4), 0);
  ASSERT_EQ(f90_enddreadu(), 0);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(k, 9);
  ASSERT_EQ(f90_dreadu(kDir, 1, -1), 0);
  ASSERT_EQ(readu(&k, 4), 0);
  ASSERT_EQ(f90_enddreadu(), 0);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(close_unit(kSeq), 0);
  EXPECT_EQ(close_unit(kDir), 0);
}

TEST(Interchange, FilesOfThisRunTimeReadInTheOther) {
  if (!kProgram) GTEST_SKIP() << "gfortran is not installed";
  TempDir tmp;
  const std::string seq = tmp.file("seq.bin"), dir = tmp.file("dir.bin");
  open_both(seq, dir);
  const int32_t k = 42;
  const double x = 3.25;
  ASSERT_EQ(f90_writeu(kSeq, 1), 0);
  ASSERT_EQ(writeu(&k, 4), 0);
  ASSERT_EQ(writeu(&x, 8), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  std::vector<int8_t> big = big_record();
  ptr_desc all = vector_of(big.data(), 100000, 1);
  ASSERT_EQ(f90_writeu(kSeq, 1), 0);
  ASSERT_EQ(writeua(1, &all, 1), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  // A statement without items still writes a record, the empty one that the other program expects
  // third.
  ASSERT_EQ(f90_writeu(kSeq, 1), 0);
  ASSERT_EQ(f90_endwriteu(), 0);
  int32_t arr[3] = {1, 2, 3};
  ptr_desc three = vector_of(arr, 3, 4);
  ASSERT_EQ(f90_writeu(kSeq, 1), 0);
  ASSERT_EQ(writeu("hello", 5), 0);
  ASSERT_EQ(writeua(1, &three, 4), 0);
  ASSERT_EQ(f90_endwriteu(), 0);

  const double y = 2.5;
  const int32_t nine = 9, seven = 7;
  ASSERT_EQ(f90_dwriteu(kDir, 3, 1), 0);
  ASSERT_EQ(writeu(&y, 8), 0);
  ASSERT_EQ(writeu(&nine, 4), 0);
  ASSERT_EQ(f90_enddwriteu(), 0);
  ASSERT_EQ(f90_dwriteu(kDir, 1, 1), 0);
  ASSERT_EQ(writeu(&seven, 4), 0);
  ASSERT_EQ(f90_enddwriteu(), 0);
  // Both units are closed before the other program starts, so that everything buffered is in the
  // files by then.
  ASSERT_EQ(close_unit(kSeq), 0);
  ASSERT_EQ(close_unit(kDir), 0);

  auto r = run_program(kProgram, {"check", seq, dir});
  EXPECT_EQ(r.out, "ok\n");
  EXPECT_TRUE(r.exited(0));
}

}  // namespace
