// The statement entries called as compiled code calls them: specifier lists
// built by hand, ERR= and END= labels taken in an assembly caller's frame,
// and the reports of conditions no specifier takes, in a child process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ombra/blocks.h"
#include "ombra/frame.h"
#include "ombra/handles.h"
#include "ombra/io.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

extern "C" {
// Calls ENTRY with the list (count, code, value, ERR= code, the caller's own
// label); returns 0 when the entry returned, 1 when it resumed at the label
// with ebp, ebx and esp as before the call, 2 when resumed otherwise.
int32_t statement_with_label(void* entry, const int16_t* count, const uint16_t* code, const void* value,
                             const uint16_t* label_code);
// LOCAL_SPACE# of *N from a frame addressed through ebp; returns 1 when the
// area is the caller's new stack top and all of it can be written.
int32_t local_space_probe(void* entry, const int32_t* n);
}

// Calls the statement entries, the storage routines and the error reports directly, with argument
// lists laid out word by word as compiled code would. These two helpers supply what C++ cannot: a
// label inside a frame, and a view of the stack pointer. The first finds its label relative to its
// own address, through call and pop, and saves esp before the arguments are pushed, so a resume
// that leaves them on the stack gives 2. The second compares the area with esp and writes it from
// the last byte down; 0 bytes skip the loop. It restores ebx through ebp because esp has moved.
asm(R"(
        .text
        .intel_syntax noprefix
        .type statement_with_label, @function
statement_with_label:
        push    ebp
        mov     ebp, esp
        push    ebx
        push    esi
        push    edi
        sub     esp, 4
        mov     ebx, 0x12345678
        mov     [ebp-16], esp
        call    1f
1:      pop     eax
        add     eax, offset 2f - 1b
        push    eax
        push    dword ptr [ebp+24]
        push    dword ptr [ebp+20]
        push    dword ptr [ebp+16]
        push    dword ptr [ebp+12]
        call    dword ptr [ebp+8]
        add     esp, 20
        xor     eax, eax
        jmp     3f
2:      mov     eax, 2
        cmp     esp, [ebp-16]
        jne     3f
        cmp     ebx, 0x12345678
        jne     3f
        mov     eax, 1
3:      add     esp, 4
        pop     edi
        pop     esi
        pop     ebx
        pop     ebp
        ret

        .type local_space_probe, @function
local_space_probe:
        push    ebp
        mov     ebp, esp
        push    ebx
        mov     ecx, [ebp+12]
        mov     ebx, [ecx]
        push    ecx
        call    dword ptr [ebp+8]
        add     esp, 4
        xor     ecx, ecx
        cmp     eax, esp
        jne     1f
        mov     ecx, ebx
        test    ecx, ecx
        jz      2f
3:      mov     byte ptr [eax+ecx-1], 7
        dec     ecx
        jnz     3b
2:      mov     ecx, 1
1:      mov     eax, ecx
        mov     ebx, [ebp-4]
        mov     esp, ebp
        pop     ebp
        ret
        .att_syntax
)");

namespace {

// Code words: specifier number, kind in bits 8-13.
constexpr uint16_t code(int number, int kind = 0) { return static_cast<uint16_t>(number | (kind << 8)); }

// Named constants because a list holds the address of a code word and not its value, so the word
// must live until the call. As an example, code(22, 2) is 0x216. Kind 1 goes with two-byte values,
// 2 with four-byte ones and 10 with one-byte ones.
const uint16_t kUnit4 = code(22, 2), kUnit2 = code(22, 1), kIostat4 = code(11, 2), kIostat1 = code(11, 10),
               kErr = code(5), kEnd = code(4), kRec2 = code(17, 1), kInternal = code(27, 9), kRecords = code(34, 2),
               kEncodeCount = code(30, 2), kLabelFormat = code(8);

// A hand-built specifier list: pairs, then the extra words.
struct List {
  // The first word is a filler that call() skips.
  std::vector<uint32_t> words{0};
  int16_t count = 0;
  std::vector<uint32_t> extras;
  List& pair(const uint16_t& c, const void* value) {
    // Addresses are passed as 32-bit words, so the tests rely on a program with 32-bit addresses.
    words.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&c)));
    words.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value)));
    // The count covers codes and values, two for a pair. Extra words are not counted.
    count = static_cast<int16_t>(count + 2);
    return *this;
  }
  List& extra(uint32_t w) {
    extras.push_back(w);
    return *this;
  }
  // Up to six pairs and two extra words, passed as the entry's arguments.
  int32_t call(int32_t (*entry)(const int16_t*, ...)) {
    std::vector<uint32_t> a(words.begin() + 1, words.end());
    // Extra words follow directly after the last pair, where the entry looks for lengths.
    a.insert(a.end(), extras.begin(), extras.end());
    // Six pairs and two extra words fill the 14 places. Unused places become 0, and anything
    // beyond 14 would be dropped.
    a.resize(14, 0);
    return entry(&count, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13]);
  }
};

// Clears the two fields that say the library is set up and a statement is running, so each test
// begins like a program that has done no input or output. The unit table itself is left to the
// first statement.
class Statements : public ::testing::Test {
 protected:
  void SetUp() override {
    IOF77_h_.io.initialised = 0;
    IOF77_h_.io.io_in_progress = 0;
  }
};

TEST_F(Statements, FirstStatementPreconnectsTheConsoleUnits) {
  // A leftover value in a unit that is not a console; the set-up must wipe it, which the 0 for
  // unit 4 below shows.
  IOF77_h_.unit_table[4] = 0x12345678u;
  const int32_t unit = 6;
  int32_t iostat = 99;
  List().pair(kUnit4, &unit).pair(kIostat4, &iostat).call(WSF1_hh);
  EXPECT_EQ(iostat, 0);
  EXPECT_EQ(IOF77_h_.io.statement_code, 2);
  EXPECT_EQ(IOF77_h_.io.current_unit, 6);
  // The handle comes from the low bits of the word for unit 6, 0xE0810001.
  EXPECT_EQ(IOF77_h_.io.handle, 1);
  const uint32_t expected[8] = {0, 0xE0410000u, 0xE0810001u, 0xE0810002u, 0, 0xE0410000u, 0xE0810001u, 0xE0810002u};
  for (int u = 1; u < 8; ++u) EXPECT_EQ(IOF77_h_.unit_table[u], expected[u]) << u;
  EXPECT_EQ(std::string(IOF77_h_.io.console_prompt, 2), "  ");
  EXPECT_EQ(IOF77_h_.current_buffer, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(IOF77_h_.io.buffer)));
}

TEST_F(Statements, UnitNumbersAreCheckedInTheirWholeWidth) {
  struct Case {
    int32_t unit;
    const uint16_t* code;
    int32_t iostat;
  } cases[] = {{65542, &kUnit4, 60}, {0, &kUnit4, 60}, {151, &kUnit4, 60}, {150, &kUnit4, 94}, {-1, &kUnit2, 60}};
  // The first value, 65542, is 65536 + 6. Cut to 16 bits it would be unit 6, which is connected,
  // so only a check of all 32 bits gives 60. Unit 150 is the last in range and fails later, with
  // 94, because nothing is connected to it.
  for (const Case& c : cases) {
    int32_t iostat = 99;
    const int16_t narrow = static_cast<int16_t>(c.unit);
    // The pointer must lead to a value of the width the code word announces, so the two-byte code
    // gets the narrow copy.
    List().pair(*c.code, c.code == &kUnit2 ? static_cast<const void*>(&narrow) : &c.unit).pair(kIostat4, &iostat)
        .call(WSF1_hh);
    EXPECT_EQ(iostat, c.iostat) << c.unit;
    EXPECT_EQ(IOF77_h_.io.error_word, 1) << c.unit;
    EXPECT_NE(IOF77_h_.io.current_unit, 6) << c.unit;
  }
  // A unit in range is checked by the statement: unit 6 is connected.
  int32_t fine = 6, ok = 99;
  List().pair(kUnit4, &fine).pair(kIostat4, &ok).call(WSF1_hh);
  EXPECT_EQ(ok, 0);
  // INQUIRE answers for any unit and goes on.
  int32_t iostat = 99;
  const int32_t unit = 0;
  List().pair(kUnit4, &unit).pair(kIostat4, &iostat).call(INQR_hh);
  EXPECT_EQ(iostat, 0);
}

TEST_F(Statements, ValuesAreTakenInTheirKindsWidth) {
  const int16_t rec = -1;
  int8_t iostat = 5;
  const int32_t unit = 6;
  List().pair(kUnit4, &unit).pair(kRec2, &rec).pair(kIostat1, &iostat).call(RWIN_hh);
  // A two-byte REC= is widened without its sign, so -1 arrives as 65535.
  EXPECT_EQ(IOF77_h_.io.rec, 65535);
  EXPECT_EQ(iostat, 0);
  const int16_t n = 100;  // message 150: INTEGER*1 IOSTAT= caps at 127
  // The statement entry has returned, but the address of iostat it took from the list is still in
  // use. The variable therefore has to outlive the call.
  IOERR_h(&n);
  EXPECT_EQ(iostat, 127);
}

TEST_F(Statements, FormatLabelsSkipTheJumpAtTheLabel) {
  // A format behind a label starts after the jump around it, whose length depends on its form: 2
  // bytes for the short jump and 5 for the near one. The entry has to tell them apart by the first
  // byte.
  const uint8_t short_jump[4] = {0xEB, 0x02, 0xD9, 0x00};
  const uint8_t near_jump[8] = {0xE9, 0, 0, 0, 0, 0xD9, 0x00, 0};
  const int32_t unit = 6;
  List().pair(kUnit4, &unit).pair(kLabelFormat, short_jump).call(WSF1_hh);
  EXPECT_EQ(IOF77_h_.io.format_address, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(short_jump + 2)));
  List().pair(kUnit4, &unit).pair(kLabelFormat, near_jump).call(WSF1_hh);
  EXPECT_EQ(IOF77_h_.io.format_address, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(near_jump + 5)));
}

TEST_F(Statements, InternalFilesKeepLongRecordsAndCheckCounts) {
  std::vector<char> area(80000, ' ');
  const int32_t records = 2;
  int32_t too_long = 0;
  // The extra word is the record length, so the area is 2 * 40000 = 80000 bytes. Both numbers
  // exceed 16 bits signed and must be kept whole, even though the statement is then refused.
  List().pair(kInternal, area.data()).pair(kRecords, &records).pair(kIostat4, &too_long).extra(40000).call(WSF1_hh);
  EXPECT_EQ(IOF77_h_.io.internal_record_length, 40000);
  EXPECT_EQ(IOF77_h_.io.internal_end - IOF77_h_.io.internal_start, 80000u);
  EXPECT_EQ(too_long, 69);  // a record longer than the buffer
  struct Case {
    // The limits from both sides: 1 and 32767 are accepted, 0 and -5 give 87, and 32768 gives 150.
    // The area is larger than each of these counts, so the count alone decides.
    int32_t count, iostat;
  } cases[] = {{0, 87}, {-5, 87}, {32768, 150}, {32767, 0}, {1, 0}};
  for (const Case& c : cases) {
    int32_t iostat = 99;
    List().pair(kInternal, area.data()).pair(kEncodeCount, &c.count).pair(kIostat4, &iostat).extra(80000)
        .call(WSF1_hh);
    EXPECT_EQ(iostat, c.iostat) << c.count;
  }
}

// SetUp makes each statement the program's first: the saved caller state
// survives the unit table's set-up.
TEST_F(Statements, ErrLabelResumesInTheCallersFrame) {
  const int32_t bad = 151, good = 6;
  // Two pairs: the unit and its value, then the ERR= code and the label's address, which the
  // helper supplies itself.
  const int16_t count = 4;
  EXPECT_EQ(statement_with_label(reinterpret_cast<void*>(&WSF1_hh), &count, &kUnit4, &bad, &kErr), 1);
  EXPECT_EQ(IOF77_h_.io.error_word, 1);
  // Without an error the entry returns normally and the label is not used.
  EXPECT_EQ(statement_with_label(reinterpret_cast<void*>(&WSF1_hh), &count, &kUnit4, &good, &kErr), 0);
}

TEST_F(Statements, EndOfFileWithIostatReturns) {
  const int32_t unit = 5;
  int32_t iostat = 99;
  List().pair(kUnit4, &unit).pair(kIostat4, &iostat).call(RSF1_hh);
  // Called by hand in place of a transfer that meets the end. IOSTAT= takes the condition, so
  // control comes back here; without it the program would end, as the first report below shows.
  IOEOF_h();
  EXPECT_EQ(iostat, -1);
  EXPECT_EQ(IOF77_h_.io.error_word, 1);
  EXPECT_NE(IOF77_h_.unit_table[5] & OMBRA_UNIT_AT_EOF, 0u);
}

TEST_F(Statements, CloseUnitsClosesEveryConnectedUnit) {
  testing_support::TempDir dir;
  const std::string name = dir.file("unit10");
  int16_t handle = -1, error = -1;
  OPENRW_h(name.c_str(), &handle, &error, static_cast<int32_t>(name.size()));
  ASSERT_EQ(error, 0);
  const int32_t unit = 6;
  // Must come before the entry for unit 10 is written: the first statement sets up the unit table
  // and would wipe it.
  List().pair(kUnit4, &unit).call(WSF1_hh);
  // The handle goes in through an unsigned 16-bit cast, so that its sign cannot spill into the
  // flags above it.
  IOF77_h_.unit_table[10] = OMBRA_UNIT_CONNECTED | OMBRA_UNIT_FORMATTED | (7u << 16) | static_cast<uint16_t>(handle);
  CLOSE_UNITS_h();
  EXPECT_EQ(IOF77_h_.unit_table[10], 0u);
  EXPECT_EQ(IOF77_h_.unit_table[6], 0u);
  // The handle is closed a second time only to learn that CLOSE_UNITS_h closed the file itself and
  // did not just clear the table.
  CLOSEF_h(&handle, &error);
  EXPECT_EQ(error, 9);  // already closed
}

TEST(IoReports, ConditionsWithoutSpecifiersEndTheProgram) {
  // None of the lists has IOSTAT=, ERR= or END=, so each condition must print its message and end
  // the child with status 1. The unit's number appears only where a valid unit was in use, and the
  // blank line on standard output is missing for the host error.
  struct Case {
    const char* name;
    void (*body)();
    const char* out;
    const char* err;
  } cases[] = {
      {"end of file",
       [] {
         const int32_t unit = 5;
         List().pair(kUnit4, &unit).call(RSF1_hh);
         IOEOF_h();
       },
       " \n", "I/O error on Fortran unit 5:Error: Attempt to read past end-of-file\n"},
      {"unit", [] {
         const int32_t unit = 151;
         List().pair(kUnit4, &unit).call(WSF1_hh);
       },
       " \n", "Error: Invalid external unit identifier\n"},
      {"host error", [] {
         const int32_t unit = 6;
         List().pair(kUnit4, &unit).call(WSF1_hh);
         const int16_t code = 2;
         IOPER_h(&code, "WSF3@ ");
       },
       "", "Windows NT error detected in WSF3@:  No such file or directory\n"},
  };
  for (const Case& c : cases) {
    auto r = testing_support::run_in_child([&] {
      // Cleared before the start-up so that settings in the environment of the test run cannot
      // reach the child.
      unsetenv("OMBRARUN77");
      unsetenv("OMBRAPRECON");
      OMBRAINIT__();
      IOF77_h_.io.initialised = 0;  // this child's first statement
      c.body();
    });
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_TRUE(r.exited(1)) << c.name;
  }
}

TEST(Storage, BlocksComeFromTheHeapAndShrinkToOneByte) {
  int32_t p = 0;
  const int32_t n = 100, none = 0;
  GET_STORAGE_h(&p, &n);
  ASSERT_NE(p, 0);
  // Shrinking to 0 must not free the block: the address stays valid and is returned once, below.
  SHRINK_STORAGE_h(&p, &none);
  EXPECT_NE(p, 0);
  RETURN_STORAGE_h(&p);
  const int32_t s = ALLOCSTR_h("abc   ", 6);
  ASSERT_NE(s, 0);
  // Trailing blanks are cut and a zero byte is added, so the six characters come back as the C
  // string "abc".
  EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<uintptr_t>(s)), "abc");
  RETURN_STORAGE_h(&s);
}

TEST(Storage, LocalSpaceGrowsTheCallersFrame) {
  // From an empty area to one spanning many pages; the helper writes to each byte of it.
  for (int32_t n : {0, 1, 8, 100, 5000, 300000}) EXPECT_EQ(local_space_probe(reinterpret_cast<void*>(&LOCAL_SPACE_h), &n), 1) << n;
  auto r = testing_support::run_in_child([] {
    unsetenv("OMBRARUN77");
    OMBRAINIT__();
    // A negative size must end the program with a message instead of moving the stack pointer the
    // wrong way.
    const int32_t n = -8;
    local_space_probe(reinterpret_cast<void*>(&LOCAL_SPACE_h), &n);
  });
  EXPECT_EQ(r.err, "Error: Insufficient allocatable storage\n");
  EXPECT_TRUE(r.exited(1));
}

}  // namespace
