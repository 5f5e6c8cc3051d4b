// ALLOCATE and DEALLOCATE as compiled code calls them: POINTER scalars and
// arrays, ALLOCATABLE and automatic arrays, the STAT protocol and the fatal
// reports without STAT=.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/support/fatal.h"
#include "vexil/allocate.h"
#include "vexil/inquiry.h"
#include "vexil/storage.h"

using testing_support::dies_with;

namespace {

// A recognisable address that is only compared, never dereferenced. A descriptor that still holds
// it after a call shows that the call did not write the address field.
void* const kUntouched = reinterpret_cast<void*>(0x5a5a5a58);

// The arguments after the descriptor are element size, rank, one lower and upper bound per
// dimension, and the status pointer. Bounds 1:3 and 0:4 give extents 3 and 5. Each multiplier is
// the byte distance between neighbours in its dimension, so the second is 8 * 3 = 24.
TEST(PointerArray, AllocateLaysOutBytesAndDeallocateClears) {
  ptr_desc d{};
  Allocate_a(&d, 8, 2, 1, 3, 0, 4, nullptr);
  ASSERT_NE(d.address, nullptr);
  EXPECT_EQ(d.dim[0].extent, 3);
  EXPECT_EQ(d.dim[0].multiplier, 8);
  EXPECT_EQ(d.dim[1].extent, 5);
  EXPECT_EQ(d.dim[1].multiplier, 24);
  EXPECT_EQ(d.dim[1].lower_bound, 0);
  // The offset is minus the sum of lower bound times multiplier, here -(1 * 8 + 0 * 24) = -8, so
  // that address + offset + subscript * multiplier finds an element.
  EXPECT_EQ(d.offset, -8);
  std::memset(d.address, 1, 3 * 5 * 8);  // the whole array is there
  Deallocate_a(2, 8, &d, nullptr);
  EXPECT_EQ(d.address, nullptr);

  int32_t stat = 0;
  // Bounds 1:0 give no elements, yet the address must not be null, because null is what marks an
  // array as not allocated when it is released.
  Allocate_za(&d, 4, 1, 1, 0, &stat);  // zero-size
  EXPECT_EQ(stat, 0);
  ASSERT_NE(d.address, nullptr);
  Deallocate_a(1, 4, &d, &stat);
  EXPECT_EQ(stat, 0);
}

// The character length takes the place of the element size. With length 12 and bounds 1:2 and 1:3
// the multipliers are 12 and 12 * 2 = 24, and the offset is -(1 * 12 + 1 * 24) = -36.
TEST(PointerArray, CharacterArrayUsesItsLengthAsFirstMultiplier) {
  cptr_desc d{};
  int32_t stat = 0;
  Allocate_ca(&d, 12, 2, 1, 2, 1, 3, &stat);
  ASSERT_EQ(stat, 0);
  EXPECT_EQ(d.char_len, 12);
  EXPECT_EQ(d.dim[0].multiplier, 12);
  EXPECT_EQ(d.dim[1].multiplier, 24);
  EXPECT_EQ(d.offset, -36);
  std::memset(d.address, 'x', 12 * 6);
  Deallocate_ca(2, &d, &stat);
  EXPECT_EQ(stat, 0);
  EXPECT_EQ(d.address, nullptr);
}

// A whole array taken in reverse order starts below the descriptor's address.
TEST(PointerArray, ReversedWholeArrayIsFound) {
  ptr_desc d{};
  Allocate_a(&d, 4, 2, 1, 5, 1, 2, nullptr);
  char* base = static_cast<char*>(d.address);
  // Each dimension is given as extent, multiplier, lower bound. The first element sits at base +
  // 16 and the fifth at 16 + 4 * -4 = 0, so the lowest address is base again and the block can be
  // matched with its full 40 bytes.
  ptr_desc reversed{base + 16, 0, {{5, -4, 1}, {2, 20, 1}}};
  int32_t stat = 0;
  Deallocate_a(2, 4, &reversed, &stat);
  EXPECT_EQ(stat, 0);

  // An empty reversed dimension adds nothing to the lowest address.
  Allocate_a(&d, 4, 1, 1, 0, nullptr);
  // Applying (extent - 1) * multiplier here would give -1 * -4 = 4 and miss the start of the
  // block, so the negative multiplier must be ignored when the extent is 0.
  ptr_desc empty{d.address, 0, {{0, -4, 1}}};
  Deallocate_a(1, 4, &empty, &stat);
  EXPECT_EQ(stat, 0);
}

// The size given on release must be the one requested, since a different size stops the program
// (see the scalar_size case). A request for 0 bytes still yields an address that can be released.
TEST(PointerScalar, AllocateAndDeallocate) {
  int32_t stat = 0;
  void* p = Allocate_s(8, &stat);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(stat, 0);
  std::memset(p, 0, 8);
  Deallocate_s(p, 8, &stat);
  EXPECT_EQ(stat, 0);
  p = Allocate_zs(0, nullptr);
  ASSERT_NE(p, nullptr);
  Deallocate_s(p, 0, nullptr);
}

// A status that is already nonzero on entry turns these calls into no-ops for storage, so a list
// of objects sharing one STAT variable keeps the first error.
TEST(StatProtocol, AnEarlierFailureLeavesLaterObjectsAlone) {
  int32_t stat = 1;
  EXPECT_EQ(Allocate_s(4, &stat), nullptr);
  ptr_desc d{};
  d.address = kUntouched;
  Allocate_a(&d, 4, 1, 2, 6, &stat);
  // The bounds are rewritten, the address is not.
  EXPECT_EQ(d.address, kUntouched);
  // Bounds 2:6 give 6 - 2 + 1 = 5 elements, and the offset is -(2 * 4) = -8. Both are filled in
  // although no storage is obtained.
  EXPECT_EQ(d.dim[0].extent, 5);
  EXPECT_EQ(d.offset, -8);
  info_desc info;
  make_info(&info, 1, 1, 4);
  EXPECT_EQ(Allocate_i(info, 4, &stat), nullptr);
  // This address was never allocated, so a call that looked it up would store 2. The status
  // staying at 1 shows that both releases return before the lookup.
  Deallocate_s(kUntouched, 4, &stat);
  Deallocate_i(kUntouched, info, 4, &stat);
  EXPECT_EQ(stat, 1);
}

TEST(StatProtocol, FirstFailureStopsTheSecondAllocation) {
  int32_t stat = 0;
  ptr_desc first{}, second{};
  second.address = kUntouched;
  // 0x40000000 elements of 4 bytes are 2^32 bytes, which would wrap to 0 in 32 bits. The request
  // must fail and store 1, and that value then stops the second call.
  Allocate_a(&first, 4, 1, 1, 0x40000000, &stat);
  Allocate_a(&second, 4, 1, 1, 10, &stat);
  EXPECT_EQ(stat, 1);
  EXPECT_EQ(first.address, nullptr);
  EXPECT_EQ(second.address, kUntouched);
  EXPECT_EQ(second.dim[0].extent, 10);
}

// The codes differ by entry: a null array or allocatable gives 1, while a null scalar and an
// address that is not a known block give 2. The status is reset to 0 between calls because a
// leftover error would make some of them return early.
TEST(StatProtocol, DeallocateReportsWhatIsNotThere) {
  int32_t stat = 0;
  ptr_desc none{};
  Deallocate_a(1, 4, &none, &stat);
  EXPECT_EQ(stat, 1);

  stat = 0;
  Deallocate_s(nullptr, 4, &stat);
  EXPECT_EQ(stat, 2);

  // Storage this library never handed out; the address is cleared anyway.
  static int32_t never[4];
  stat = 0;
  // The descriptor is well formed and describes all 16 bytes of the static array, so the origin of
  // the storage is the only thing wrong with it.
  ptr_desc stray{never, 0, {{4, 4, 1}}};
  Deallocate_a(1, 4, &stray, &stat);
  EXPECT_EQ(stat, 2);
  EXPECT_EQ(stray.address, nullptr);

  info_desc info;
  make_info(&info, 1, 1, 4);
  stat = 0;
  Deallocate_i(nullptr, info, 4, &stat);
  EXPECT_EQ(stat, 1);
}

// Deallocate_a does not look at STAT first.
TEST(StatProtocol, DeallocateArrayIgnoresAnEarlierFailure) {
  ptr_desc d{};
  Allocate_a(&d, 4, 1, 1, 3, nullptr);
  int32_t stat = 1;
  // The block is released although the status is 1 on entry, and success does not reset the status
  // to 0. A caller that reuses the variable has to clear it first.
  Deallocate_a(1, 4, &d, &stat);
  EXPECT_EQ(d.address, nullptr);
  EXPECT_EQ(stat, 1);
}

// Bounds 0:9 and -1:1 give extents 10 and 3, so the block must hold 10 * 3 * 8 = 240 bytes. The
// memset touches all of them to show that the whole shape was counted and not just one dimension.
TEST(Allocatable, AllocateUsesTheWholeShape) {
  info_desc info;
  make_info(&info, 2, 0, 9, -1, 1);
  int32_t stat = 0;
  void* a = Allocate_i(info, 8, &stat);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(stat, 0);
  std::memset(a, 0, 10 * 3 * 8);
  Deallocate_i(a, info, 8, &stat);
  EXPECT_EQ(stat, 0);

  a = Allocate_zi(info, 8, nullptr);
  ASSERT_NE(a, nullptr);
  BRKf90_aaDeAlloc(a, 12345);  // no size check
}

TEST(Allocatable, AnAddressThatStartsNoBlockIsNotReleased) {
  // A POINTER block handed to Deallocate_i: reported, and left allocated.
  void* p = Allocate_s(16, nullptr);
  info_desc info;
  make_info(&info, 1, 1, 4);
  int32_t stat = 0;
  Deallocate_i(p, info, 4, &stat);
  EXPECT_EQ(stat, 2);
  Deallocate_s(p, 16, &stat);
  EXPECT_EQ(stat, 2);  // unchanged: the block was still there
}

// These entries take no status pointer, so a failure can only stop the program, as the automatic
// and variable cases below show. The array has 3 * 4 elements of 4 bytes, hence 48 bytes, and
// DeAlloc releases blocks from all four entries.
TEST(AutomaticStorage, AutomaticArraysAndVariables) {
  info_desc info;
  make_info(&info, 2, 1, 3, 1, 4);
  void* a = check_Allocate_i(info, 4);
  std::memset(a, 0, 48);
  DeAlloc(a, 48);
  a = Alloc_zi(info, 4);
  std::memset(a, 0, 48);
  DeAlloc(a, 48);
  // Zero bytes is not treated as exhaustion. The result is not checked for null here, unlike that
  // of Alloc_zs below.
  void* v = check_Alloc(0);  // never stops
  DeAlloc(v, 0);
  v = Alloc_zs(24);
  ASSERT_NE(v, nullptr);
  DeAlloc(v, 24);
}

// Requests whose byte count does not fit (once wrapped to a small block) or
// whose rank no descriptor holds are exhaustion, reported through STAT.
struct Unmet {
  // Becomes the suffix of the test name, so it must be unique in the suite and use only letters,
  // digits and underscores.
  const char* name;
  // Makes the call with the given status pointer and returns the address it handed out, which is
  // null when there is none.
  std::function<void*(int32_t*)> request;
};

class UnmetRequest : public ::testing::TestWithParam<Unmet> {};

TEST_P(UnmetRequest, StoresOneAndHandsOutNothing) {
  // The status has to start at 0, otherwise the request would be skipped and the 1 would not come
  // from the failure itself.
  int32_t stat = 0;
  EXPECT_EQ(GetParam().request(&stat), nullptr);
  EXPECT_EQ(stat, 1);
}

// Starts from a nonnull address so that a null result proves the failing call cleared it. This
// differs from a call skipped because of an earlier error, which leaves the address as it was.
void* pointer_array(int32_t* stat, const std::function<void(ptr_desc*, int32_t*)>& call) {
  ptr_desc d{};
  d.address = kUntouched;
  call(&d, stat);
  return d.address;
}

// The extents are 65536, 65536 and 2, so the multipliers run 1, 65536 and 2^32, which is 0 in 32
// bits. A size taken from the last multiplier times its extent would be 0 and would look easy to
// satisfy.
info_desc huge_info() {
  info_desc info;
  // The running product of the multipliers wraps: the third is 0.
  make_info(&info, 3, 1, 65536, 1, 65536, 1, 2);
  return info;
}

INSTANTIATE_TEST_SUITE_P(
    Exhaustion, UnmetRequest,
    ::testing::Values(
        Unmet{"bytes_wrap_32", [](int32_t* s) {
                return pointer_array(s, [](ptr_desc* d, int32_t* s) { Allocate_a(d, 4, 1, 1, 0x40000000, s); });
              }},
        Unmet{"extents_wrap", [](int32_t* s) {
                // 65536 * 65536 * 2 is 2^33 elements of one byte. No single extent is out of
                // range; only their product is.
                return pointer_array(s, [](ptr_desc* d, int32_t* s) {
                  Allocate_a(d, 1, 3, 1, 65536, 1, 65536, 1, 2, s);
                });
              }},
        Unmet{"character_wrap", [](int32_t* s) {
                // Length and extent are both 65536, so the array needs 2^32 bytes although each
                // factor fits easily.
                cptr_desc d{};
                Allocate_ca(&d, 0x10000, 1, 1, 0x10000, s);
                return static_cast<void*>(d.address);
              }},
        Unmet{"rank_0", [](int32_t* s) {
                // With rank 0 there are no bound pairs, so the status pointer follows the rank
                // directly in the variable argument list.
                return pointer_array(s, [](ptr_desc* d, int32_t* s) { Allocate_a(d, 4, 0, s); });
              }},
        Unmet{"negative_size", [](int32_t* s) { return Allocate_s(-1, s); }},
        Unmet{"header_overflow", [](int32_t* s) { return Allocate_s(INT32_MAX, s); }},
        Unmet{"allocatable_wrap", [](int32_t* s) { return Allocate_i(huge_info(), 4, s); }},
        Unmet{"allocatable_rank_0", [](int32_t* s) {
                info_desc info = huge_info();
                info.rank = 0;
                return Allocate_zi(info, 4, s);
              }},
        Unmet{"allocatable_rank_8", [](int32_t* s) {
                // Only the rank is changed after make_info. Eight is one more than the seven
                // dimensions a descriptor holds, so it has to be refused before the dimensions are
                // read.
                info_desc info = huge_info();
                info.rank = 8;
                return Allocate_i(info, 4, s);
              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The raw allocators have no status argument and do not stop the program, so the caller must test
// for null. Zero bytes still gives a real block, which means that null always stands for failure
// here.
TEST(Recording, RawEntriesReturnZeroWhenExhausted) {
  EXPECT_EQ(BRKf90_pAlloc(-8), nullptr);
  EXPECT_EQ(BRKf90_zaAlloc(INT32_MAX), nullptr);
  void* p = BRKf90_zpAlloc(0);
  ASSERT_NE(p, nullptr);
  BRKf90_pDeAlloc(p, 0, nullptr);
  void* a = BRKf90_aAlloc(4);
  ASSERT_NE(a, nullptr);
  BRKf90_aaDeAlloc(a, 4);
}

// One call that must end the program, with the text it must report. Most cases pass no status
// pointer, because that is what turns a storage error into a stop.
struct Fatal {
  const char* name;
  std::function<void()> call;
  std::string message;
};

class FatalStorage : public ::testing::TestWithParam<Fatal> {};

TEST_P(FatalStorage, StopsWithItsMessage) { EXPECT_TRUE(dies_with(GetParam().call, GetParam().message)); }

// Returns a copy of the descriptor, and the caller then owns the block through it. Failure is
// fatal here since no status pointer is passed.
ptr_desc allocated(int32_t element_size, int32_t lower, int32_t upper) {
  ptr_desc d{};
  Allocate_a(&d, element_size, 1, lower, upper, nullptr);
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FatalStorage,
    ::testing::Values(
        Fatal{"scalar", [] { Allocate_s(-1, nullptr); }, "Cannot ALLOCATE scalar POINTER - out of memory"},
        Fatal{"zscalar", [] { Allocate_zs(INT32_MAX, nullptr); }, "Cannot ALLOCATE scalar POINTER - out of memory"},
        Fatal{"array", [] { allocated(4, 1, 0x40000000); }, "Cannot allocate POINTER array - out of memory"},
        Fatal{"array_rank_8", [] {
                // Eight pairs of 1:1 describe a single 4-byte element, so the rank and not the
                // amount of memory causes the failure, yet it is reported with the same message.
                ptr_desc d{};
                Allocate_a(&d, 4, 8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, nullptr);
              }, "Cannot allocate POINTER array - out of memory"},
        Fatal{"allocatable", [] { Allocate_i(huge_info(), 4, nullptr); },
              "Cannot ALLOCATE ALLOCATABLE array - out of memory"},
        Fatal{"automatic", [] { check_Allocate_i(huge_info(), 4); },
              "Cannot get storage for automatic array - out of memory"},
        Fatal{"zautomatic", [] { Alloc_zi(huge_info(), 1); },
              "Cannot get storage for automatic array - out of memory"},
        Fatal{"variable", [] { check_Alloc(-1); }, "Cannot get storage for variable - out of memory"},
        Fatal{"zvariable", [] { Alloc_zs(-4); }, "Cannot get storage for variable - out of memory"},
        Fatal{"null_scalar", [] { Deallocate_s(nullptr, 4, nullptr); }, "DEALLOCATE: object not allocated/associated"},
        Fatal{"null_array", [] { ptr_desc d{}; Deallocate_a(1, 4, &d, nullptr); }, "DEALLOCATE: Array not allocated"},
        Fatal{"null_characters", [] { cptr_desc d{}; Deallocate_ca(1, &d, nullptr); },
              "DEALLOCATE: Character array not allocated"},
        Fatal{"null_allocatable", [] { Deallocate_i(nullptr, huge_info(), 4, nullptr); },
              "DEALLOCATE failure: ALLOCATABLE array is not ALLOCATEd"},
        // Fatal even with STAT=.
        Fatal{"section", [] {
                // The section begins 8 bytes into a live 40-byte block, at its third element.
                // Since the address lies inside a known block, the report differs from the one for
                // unknown storage, and the status pointer does not soften it.
                ptr_desc d = allocated(4, 1, 10);
                ptr_desc section{static_cast<char*>(d.address) + 8, 0, {{3, 4, 1}}};
                int32_t stat = 0;
                Deallocate_a(1, 4, &section, &stat);
              }, "Attempt to DEALLOCATE part of a larger object"},
        Fatal{"scalar_size", [] {
                // The address is the start of the block but the size is 4 instead of 8. A matching
                // address is not enough; the sizes must agree too.
                int32_t stat = 0;
                Deallocate_s(Allocate_s(8, nullptr), 4, &stat);
              }, "Attempt to DEALLOCATE part of a larger object"},
        Fatal{"allocatable_target", [] {
                // Address and size both match the block, 10 elements of 4 bytes. It is refused
                // because it came from Allocate_i, whose blocks are not to be released through a
                // pointer descriptor.
                info_desc info;
                make_info(&info, 1, 1, 10);
                ptr_desc target{Allocate_i(info, 4, nullptr), 0, {{10, 4, 1}}};
                int32_t stat = 0;
                Deallocate_a(1, 4, &target, &stat);
              }, "Pointer in DEALLOCATE is ASSOCIATED with an ALLOCATABLE array"},
        Fatal{"never_allocated", [] {
                // The same kind of stray descriptor stores 2 when a status pointer is given (see
                // DeallocateReportsWhatIsNotThere); without one the program stops.
                static int32_t never[4];
                ptr_desc d{never, 0, {{4, 4, 1}}};
                Deallocate_a(1, 4, &d, nullptr);
              }, "Attempt to DEALLOCATE an object which was not ALLOCATEd"},
        Fatal{"allocatable_unknown", [] {
                static int32_t never[4];
                Deallocate_i(never, huge_info(), 4, nullptr);
              }, "Attempt to DEALLOCATE an object which was not ALLOCATEd"},
        Fatal{"raw_allocatable_unknown", [] {
                // This entry takes no status argument, so an unknown address can only be fatal.
                static int32_t never[4];
                BRKf90_aaDeAlloc(never, 16);
              }, "Attempt to DEALLOCATE an object which was not ALLOCATEd"},
        Fatal{"resize", [] { ReAlloc_90(nullptr, 8, 0, 0x20000000); }, "Out of memory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The arguments after the block are element size, old count and new count. Shrinking from 4
// elements to 0 must keep a nonnull block, because the next call grows that same block to 3
// elements, or 12 bytes.
TEST(Resize, ToNothingKeepsAFreeableBlock) {
  void* p = Alloc(16);
  p = ReAlloc_90(p, 4, 4, 0);
  ASSERT_NE(p, nullptr);
  p = ReAlloc_90(p, 4, 0, 3);
  static_cast<int32_t*>(p)[2] = 7;
  DeAlloc(p, 12);
}

}  // namespace
