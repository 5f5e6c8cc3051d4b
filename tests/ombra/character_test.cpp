// Character utilities, character compiler support and index sorts, called as
// compiled Fortran 77 code calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ombra/character.h"
#include "ombra/frame.h"
#include "tests/support/child.h"

namespace {

using Routine = void (*)(char*, int32_t);

// Each test calls the library's exported routines with the argument layout of compiled Fortran,
// character lengths passed by value, and compares whole buffers so that padding and stray writes
// show. Routines that take a value in eax, leave their answer in the processor flags or pop their
// own operands are reached through small 32-bit assembly callers, which plain C++ calls could not
// replace. Errors that end the process run in a child. The sort tests check properties of the
// result for generated keys, along with a few fixed orders.
struct InPlaceCase {
  const char* name;
  Routine routine;
  std::string in, out;
};

TEST(InPlace, JustifyAndCase) {
  const InPlaceCase cases[] = {
      {"TRIM#", TRIM_h, "   AB", "AB   "},
      {"TRIM", TRIM, "  A B ", "A B   "},
      {"TRIM_ blank", TRIM_, "    ", "    "},
      {"TRIMR#", TRIMR_h, "AB   ", "   AB"},
      {"TRIMR# full", TRIMR_h, "ABC", "ABC"},
      {"UPCASE#", UPCASE_h, "az{`AZ09\xe4", "AZ{`AZ09\xe4"},
      {"UPCASE_", UPCASE_, "mixed Case", "MIXED CASE"},
      {"LCASE#", LCASE_h, "AZ[@az", "az[@az"},
      {"LCASE", LCASE, "ABC", "abc"},
  };
  // The routine works on a copy, so the table keeps its input. The characters next to the letter
  // ranges, such as "{" and "[", and the byte E4 must come through unchanged.
  for (const auto& c : cases) {
    std::string s = c.in;
    c.routine(s.data(), static_cast<int32_t>(s.size()));
    EXPECT_EQ(s, c.out) << c.name;
  }
}

TEST(InPlace, FillAndAppend) {
  std::string s = "abcd";
  // Just the first character of "xy" is used for filling, and the zero length further down must
  // write nothing.
  CHAR_FILL_h(s.data(), "xy", 4, 2);
  EXPECT_EQ(s, "xxxx");
  CHAR_FILL_h(s.data(), "z", 0, 1);
  EXPECT_EQ(s, "xxxx");

  std::string a = "AB      ";
  // Appending starts after the last nonblank character and stops at the field's end: AB leaves six
  // places, so IJ is lost.
  APPEND_STRING_h(a.data(), "CDEFGHIJ", 8, 8);
  EXPECT_EQ(a, "ABCDEFGH");
  std::string blank = "     ";
  APPEND_STRING_h(blank.data(), "X", 5, 1);
  EXPECT_EQ(blank, "X    ");
  std::string full = "ABC";
  APPEND_STRING_h(full.data(), "X", 3, 1);
  EXPECT_EQ(full, "ABC");
  // The string's length is a 16-bit value: 65536 + 4 is 4.
  std::string wrapped = "A       ";
  // Three places remain after A, so BCD goes in and EFG is dropped. The buffer has eight bytes,
  // and a routine using the full 32-bit length would write beyond them.
  APPEND_STRING_h(wrapped.data(), "BCDEFG", 65536 + 4, 6);
  EXPECT_EQ(wrapped, "ABCD    ");
}

// Positions count from 1 and 0 means not found, which also covers an empty text and a pattern
// longer than the text.
TEST(Functions, NonblankIndexCentre) {
  EXPECT_EQ(NONBLK_h("   ", 3), 0);
  EXPECT_EQ(NONBLK("  x", 3), 3);
  EXPECT_EQ(NONBLK_("", 0), 0);
  EXPECT_EQ(INDEX_h("ABCDE", "ABCDEF", 5, 6), 0);
  EXPECT_EQ(INDEX_h("ABCABC", "CA", 6, 2), 3);
  EXPECT_EQ(JNDEX_h("ABCABC", "BC", 6, 2), 2);

  std::string r(10, '?');
  int32_t width = 6;
  // The margin is half of the spare width, (6 - 2) / 2 = 2 blanks, and the rest of the
  // ten-character result is blank. The result's own address comes back as the function value.
  EXPECT_EQ(CENTRE_h(r.data(), 10, "AB", &width, 2), r.data());
  EXPECT_EQ(r, "  AB      ");
  // A text wider than the field starts at position 1; nothing outside the
  // 80-character work field is written.
  std::string wide(100, '?');
  std::string text(90, 'T');
  width = 2;
  CENTRE_h(wide.data(), 100, text.data(), &width, 90);
  EXPECT_EQ(wide, std::string(80, 'T') + std::string(20, ' '));
  // A width of 400 would put the text 199 blanks in, beyond the 80-character work field, so the
  // result is blank.
  width = 400;
  CENTRE_h(r.data(), 10, "AB", &width, 2);
  EXPECT_EQ(r, std::string(10, ' '));
}

struct SuffixCase {
  std::string file, suffix;
  bool keep;
  std::string out;
  int16_t changed;
};

// The changed flag is 1 just when an old suffix differs from the wanted one, ignoring case. Adding
// a suffix to a bare name reports 0, and so does turning "exe" into "EXE", though the text
// changes. A dot in a directory part, as in DIR.X, does not start a suffix.
TEST(SetSuffix, ReplaceAndKeep) {
  const SuffixCase cases[] = {
      {"PROG.FOR    ", "EXE", false, "PROG.EXE    ", 1},
      {"PROG.FOR    ", "EXE", true, "PROG.FOR    ", 1},
      {"prog.exe    ", "EXE", false, "prog.EXE    ", 0},
      {"prog.exe    ", "exe", true, "prog.exe    ", 0},
      {"PROG        ", "EXE", false, "PROG.EXE    ", 0},
      {"PROG        ", "EXE", true, "PROG.EXE    ", 0},
      {"DIR.X\\PROG    ", "exe", false, "DIR.X\\PROG.exe", 0},
      {"DIR.X/PROG    ", "OBJ", false, "DIR.X/PROG.OBJ", 0},
      {"A:PROG      ", "E", false, "A:PROG.E    ", 0},
      // A longer old suffix is blanked, not left behind.
      {"PROG.FORTRAN", "EXE", false, "PROG.EXE    ", 1},
      // No room for four more characters: nothing changes.
      {"PROGRAM", "EXE", false, "PROGRAM", 0},
      {"PROGRA.", "EXE", false, "PROGRA.", 0},
  };
  for (const auto& c : cases) {
    std::string f = c.file;
    // A start value that the routine does not produce shows that the flag is written even when the
    // name is left alone.
    int16_t changed = -7;
    auto fn = c.keep ? SET_SUFFIX1_h : SET_SUFFIX_h;
    fn(f.data(), c.suffix.data(), &changed, static_cast<int32_t>(f.size()),
       static_cast<int32_t>(c.suffix.size()));
    EXPECT_EQ(f, c.out) << c.file << (c.keep ? " keep" : " replace");
    EXPECT_EQ(changed, c.changed) << c.file << (c.keep ? " keep" : " replace");
  }
  // Names longer than 80 characters use their full length.
  std::string longname = std::string(85, 'N') + ".FOR" + std::string(8, ' ');
  int16_t changed = 0;
  SET_SUFFIX_h(longname.data(), "EXE", &changed, static_cast<int32_t>(longname.size()), 3);
  EXPECT_EQ(longname, std::string(85, 'N') + ".EXE" + std::string(8, ' '));
  EXPECT_EQ(changed, 1);
}

// The answer is the word's number in the blank-separated list, counted from 1, or -1. Case and
// trailing blanks are ignored, but a beginning such as SEQ or an inner part such as IRECT is no
// match.
TEST(Ident, FindsWholeWords) {
  const std::string list = "DIRECT SEQUENTIAL TRANSPARENT ";
  auto ident = [&](const std::string& word) {
    int16_t r = 99;
    IDENT_h(word.data(), list.data(), &r, static_cast<int32_t>(word.size()),
            static_cast<int32_t>(list.size()));
    return r;
  };
  EXPECT_EQ(ident("direct"), 1);
  EXPECT_EQ(ident("Sequential  "), 2);
  EXPECT_EQ(ident("TRANSPARENT"), 3);
  EXPECT_EQ(ident("SEQ"), -1);
  EXPECT_EQ(ident("IRECT"), -1);
  EXPECT_EQ(ident(std::string(25, 'D')), -1);
  EXPECT_EQ(ident("    "), -1);
}

TEST(CStrings, BothDirections) {
  char buffer[8];
  int32_t len = 4;
  MAKE_CSTRING_h("AB  ", buffer, &len);
  // The explicit length brings the terminator into the comparison; without it the literal would
  // end at the NUL and the check would not see it.
  EXPECT_EQ(std::string(buffer, 3), std::string("AB\0", 3));
  MAKE_CSTRING_h("    ", buffer, &len);
  EXPECT_EQ(std::string(buffer, 2), std::string(" \0", 2));

  std::string s(5, '?');
  len = 5;
  // The length is that of the Fortran field: longer C text is cut to it, shorter text is padded,
  // and a null pointer gives blanks.
  GET_CSTRING_h(s.data(), "abcdefg", &len);
  EXPECT_EQ(s, "abcde");
  GET_CSTRING_h(s.data(), "ab", &len);
  EXPECT_EQ(s, "ab   ");
  GET_CSTRING_h(s.data(), nullptr, &len);
  EXPECT_EQ(s, "     ");

  const char* text = "xyz";
  // The routine takes the string's address from an integer variable, which can hold a pointer
  // because this is a 32-bit program. Address 0 gives a blank result.
  int32_t p = static_cast<int32_t>(reinterpret_cast<intptr_t>(text));
  EXPECT_EQ(GETSTR_h(s.data(), 5, &p), s.data());
  EXPECT_EQ(s, "xyz  ");
  p = 0;
  GETSTR_h(s.data(), 5, &p);
  EXPECT_EQ(s, "     ");
}

// Calls FN(A0, A1) with EAX_VALUE in eax, as right after a C function.
extern "C" void call_with_eax(void* fn, const void* eax_value, const void* a0, const void* a1);
// The arguments are pushed last first, as the C convention wants, and eax is loaded just before
// the call so that nothing disturbs it. Restoring esp from ebp drops the arguments whether or not
// the called routine removed them. The final directive returns to AT&T syntax, which the assembly
// generated around this block uses.
asm(R"(
        .text
        .intel_syntax noprefix
        .type call_with_eax, @function
call_with_eax:
        push    ebp
        mov     ebp, esp
        push    dword ptr [ebp+20]
        push    dword ptr [ebp+16]
        mov     eax, [ebp+12]
        call    dword ptr [ebp+8]
        mov     esp, ebp
        pop     ebp
        ret
        .att_syntax
)");

// RETURNED_CSTRING# takes the string from eax, as left by a C function.
void returned_cstring(char* s, const int32_t* len, const char* value) {
  call_with_eax(reinterpret_cast<void*>(&RETURNED_CSTRING_h), value, s, len);
}

TEST(CStrings, ReturnedByACFunction) {
  std::string s(6, '?');
  int32_t len = 6;
  returned_cstring(s.data(), &len, "hello");
  EXPECT_EQ(s, "hello ");
  returned_cstring(s.data(), &len, nullptr);
  EXPECT_EQ(s, "      ");
}

TEST(CharacterSupport, CopyPadsAndCuts) {
  std::string d(6, '?');
  CCOPY_h("ABC", 3, d.data(), 6);
  EXPECT_EQ(d, "ABC   ");
  CCOPY_h("ABCDEFGH", 8, d.data(), 6);
  EXPECT_EQ(d, "ABCDEF");
  // A negative source length counts as an empty text, so the destination is all blanks.
  CCOPY_h("ABC", -2, d.data(), 6);
  EXPECT_EQ(d, "      ");
}

// The flags CCOMP# leaves: signed and unsigned conditions both read
// "first against second".  FLAGS receives below, above, less, greater, equal.
extern "C" int32_t call_ccomp(void* fn, const char* a, int32_t al, const char* b, int32_t bl,
                              uint8_t* flags);
// The instructions between the call and the last set must leave the flags alone, which mov and the
// set group do. Popping the arguments with an add there would overwrite the result under test.
// Register eax is not touched either, so the routine's return value passes straight through.
asm(R"(
        .text
        .intel_syntax noprefix
        .type call_ccomp, @function
call_ccomp:
        push    ebp
        mov     ebp, esp
        push    dword ptr [ebp+24]
        push    dword ptr [ebp+20]
        push    dword ptr [ebp+16]
        push    dword ptr [ebp+12]
        call    dword ptr [ebp+8]
        mov     ecx, [ebp+28]
        setb    byte ptr [ecx]
        seta    byte ptr [ecx+1]
        setl    byte ptr [ecx+2]
        setg    byte ptr [ecx+3]
        sete    byte ptr [ecx+4]
        mov     esp, ebp
        pop     ebp
        ret
        .att_syntax
)");

struct Flags {
  int32_t result;
  bool below, above, less, greater, equal;
};

Flags ccomp(const std::string& a, const std::string& b) {
  uint8_t f[5];
  Flags r{};
  r.result = call_ccomp(reinterpret_cast<void*>(&CCOMP_h), a.data(), static_cast<int32_t>(a.size()),
                        b.data(), static_cast<int32_t>(b.size()), f);
  // The order of the bytes follows the offsets used by the set instructions above.
  r.below = f[0], r.above = f[1], r.less = f[2], r.greater = f[3], r.equal = f[4];
  return r;
}

// The shorter text is compared as if padded with blanks, byte value 32. So "A\x01" sorts before
// "A", while "A\xc8" sorts after it, because C8 counts as 200; as a signed byte it would be -56
// and sort before.
TEST(CharacterSupport, CompareUnsignedWithBlankPadding) {
  struct Case {
    std::string a, b;
    int expected;
  } cases[] = {
      {"A", "A ", 0},       {"A ", "A", 0},      {"A", "B", -1},         {"B", "A", 1},
      {"A", "AB", -1},      {"AB", "A", 1},      {"A\xc8", "A", 1},      {"A", "A\xc8", -1},
      {"A\xc8", "A ", 1},   {"A\x01", "A", -1},  {"\xff", "\x7f", 1},    {"", "", 0},
      {"", "   ", 0},       {"", "\xc8", -1},
  };
  for (const auto& c : cases) {
    Flags f = ccomp(c.a, c.b);
    EXPECT_EQ(f.result, c.expected) << c.a << "|" << c.b;
    // Both the unsigned and the signed readings of the flags must agree with the return value, as
    // a caller may branch on either.
    EXPECT_EQ(f.equal, c.expected == 0);
    EXPECT_EQ(f.below, c.expected < 0);
    EXPECT_EQ(f.less, c.expected < 0);
    EXPECT_EQ(f.above, c.expected > 0);
    EXPECT_EQ(f.greater, c.expected > 0);
  }
}

// Pushes COUNT words from OPS (the first word last, so it lies on top),
// calls FN and returns how many bytes of them are still on the stack after
// the call: 0 when FN removed them all.
extern "C" int32_t call_removing_operands(void* fn, const uint32_t* ops, int32_t count);
// The pointer starts past the last word and moves down, leaving ops[0] on top of the stack. The
// count must be at least 1, since loop decrements ecx before testing it. With all operands gone
// esp is back at ebp - 4, where esi was saved, so the distance to that point is the number of
// bytes left. The second lea then restores the stack in either case.
asm(R"(
        .text
        .intel_syntax noprefix
        .type call_removing_operands, @function
call_removing_operands:
        push    ebp
        mov     ebp, esp
        push    esi
        mov     esi, [ebp+12]
        mov     ecx, [ebp+16]
        lea     esi, [esi+ecx*4]
1:      sub     esi, 4
        push    dword ptr [esi]
        loop    1b
        call    dword ptr [ebp+8]
        lea     eax, [ebp-4]
        sub     eax, esp
        lea     esp, [ebp-4]
        pop     esi
        pop     ebp
        ret
        .att_syntax
)");

// The operand block is the number of pieces, the destination and its length, then an address and a
// length for each piece. Two pieces therefore make seven words, 28 bytes for the routine to
// remove.
int32_t concat(char* dst, int32_t dst_len, const std::vector<std::pair<const char*, int32_t>>& pieces) {
  std::vector<uint32_t> ops;
  ops.push_back(static_cast<uint32_t>(pieces.size()));
  ops.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dst)));
  ops.push_back(static_cast<uint32_t>(dst_len));
  for (auto& p : pieces) {
    ops.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p.first)));
    ops.push_back(static_cast<uint32_t>(p.second));
  }
  return call_removing_operands(reinterpret_cast<void*>(&CONCAT_h), ops.data(),
                                static_cast<int32_t>(ops.size()));
}

TEST(CharacterSupport, ConcatenatesAndPopsItsOperands) {
  std::string d(8, '?');
  EXPECT_EQ(concat(d.data(), 8, {{"AB", 2}, {"CDE", 3}}), 0);
  EXPECT_EQ(d, "ABCDE   ");
  EXPECT_EQ(concat(d.data(), 8, {{"12345", 5}, {"6789", 4}, {"XYZ", 3}}), 0);
  EXPECT_EQ(d, "12345678");
  // With no pieces the block is just its three leading words, and the destination must still be
  // blanked.
  EXPECT_EQ(concat(d.data(), 8, {}), 0);
  EXPECT_EQ(d, "        ");
}

TEST(CharacterSupport, OverlappingConcatenationIsError38) {
  auto r = testing_support::run_in_child([] {
    OMBRAINIT__();
    char d[8] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};
    // The second piece lies inside the destination itself, which is what triggers the error.
    concat(d, 8, {{"X", 1}, {d + 4, 2}});
  });
  EXPECT_EQ(r.err, "Error: Illegal character assignment (R.H.S. overlaps L.H.S.)\n");
  EXPECT_TRUE(r.exited(1));
  // Under a debugger the report returns: copying stops, the operands are still removed.
  auto dbg = testing_support::run_in_child([] {
    // The variable is set before the library is initialised, and in the child, so that the other
    // tests do not see it.
    setenv("OMBRARUN77", "YES", 1);
    OMBRAINIT__();
    char d[9] = "ABCDEFGH";
    // X is stored before the overlap is met; Y is then not copied and no padding follows, so
    // BCDEFGH stays. The ninth byte of the array keeps the terminator that printf needs.
    const int32_t left = concat(d, 8, {{"X", 1}, {d + 4, 2}, {"Y", 1}});
    std::printf("%d %s\n", left, d);
  });
  EXPECT_EQ(dbg.out, "0 XBCDEFGH\n");
}

// Checks that a sort fills the index with a permutation of 1 to n that puts the keys in ascending
// order. Equal keys may come in either order, as stability is not tested.
template <typename Key, typename Sort>
void expect_sorted_index(const std::vector<Key>& keys, Sort sort) {
  const auto n = static_cast<int32_t>(keys.size());
  // One extra slot at each end holds -5, and the sort gets the address after the first, so a write
  // just outside the index is noticed.
  std::vector<int32_t> index(keys.size() + 2, -5);
  sort(index.data() + 1, keys.data(), &n);
  EXPECT_EQ(index.front(), -5);
  EXPECT_EQ(index.back(), -5);
  std::vector<int32_t> seen(index.begin() + 1, index.end() - 1);
  std::vector<int32_t> order = seen;
  std::sort(order.begin(), order.end());
  for (int32_t i = 0; i < n; ++i) ASSERT_EQ(order[i], i + 1);
  // NaNs rank after all numbers and equal to each other. A plain "<" is false for a NaN on either
  // side, and a misplaced one would go unnoticed.
  auto less = [](Key a, Key b) {
    if constexpr (std::is_floating_point_v<Key>) {
      if (std::isnan(a)) return false;
      if (std::isnan(b)) return true;
    }
    return a < b;
  };
  for (int32_t i = 1; i < n; ++i)
    ASSERT_FALSE(less(keys[seen[i] - 1], keys[seen[i - 1] - 1])) << "at " << i;
}

TEST(Sorts, NumericKeysIncludingNaNs) {
  std::mt19937 gen(7);
  // The fixed seed makes the keys repeatable, and the sizes include the empty and the
  // single-element index. Integer keys have just 50 values, so the larger runs hold many
  // duplicates.
  for (int n : {0, 1, 2, 11, 12, 13, 100, 5000}) {
    std::vector<int32_t> ints(n);
    for (auto& k : ints) k = static_cast<int32_t>(gen() % 50) - 25;
    expect_sorted_index(ints, ISORT_h);
    std::vector<float> floats(n);
    std::vector<double> doubles(n);
    for (int i = 0; i < n; ++i) {
      const uint32_t r = gen() % 10;
      // Draws 0, 1 and 2 out of ten give NaN and the two infinities; the others give whole numbers
      // from -50 to 49, which the float copy holds exactly.
      doubles[i] = r == 0 ? std::nan("") : r == 1 ? INFINITY : r == 2 ? -INFINITY : gen() % 100 - 50.0;
      floats[i] = static_cast<float>(doubles[i]);
    }
    expect_sorted_index(floats, RSORT_h);
    expect_sorted_index(doubles, DSORT_h);
  }
  std::vector<double> all_nan(40, std::nan(""));
  expect_sorted_index(all_nan, DSORT_h);
}

TEST(Sorts, CharacterKeysAndSeek) {
  std::mt19937 gen(11);
  const int n = 300, len = 3;
  std::string keys(n * len, ' ');
  // Bytes below the blank and above 127 make a signed comparison, or one that ranks blanks lowest,
  // fail. Six characters in three places allow 216 different keys, so 300 keys must contain
  // duplicates.
  const char alphabet[] = {'A', 'B', ' ', '\x01', '\xc8', '\xff'};
  for (auto& c : keys) c = alphabet[gen() % sizeof alphabet];
  std::vector<int32_t> index(n);
  CHSORT_h(index.data(), keys.data(), &n, len);
  std::string sorted;
  for (int i = 0; i < n; ++i) sorted += keys.substr((index[i] - 1) * len, len);
  for (int i = 1; i < n; ++i) {
    const auto a = reinterpret_cast<const unsigned char*>(sorted.data() + (i - 1) * len);
    const auto b = reinterpret_cast<const unsigned char*>(sorted.data() + i * len);
    // Each key is compared with its predecessor as unsigned bytes; the result must be false,
    // meaning that the later key is not smaller.
    ASSERT_LE(std::lexicographical_compare(b, b + len, a, a + len), false) << i;
  }
  // Every key is found in the array CHSORT# ordered, with a shorter key
  // matching through blank padding.
  for (int i = 0; i < n; ++i) {
    std::string key = sorted.substr(i * len, len);
    int32_t result = -1;
    CHSEEK_h(key.data(), sorted.data(), &n, &result, len, len);
    ASSERT_GT(result, 0) << i;
    // The text is compared and not the position, since a duplicated key may be found at more than
    // one place.
    EXPECT_EQ(sorted.substr((result - 1) * len, len), key);
  }
  std::string tail_blank = "AB ";
  const std::string arr = "A  AB AC ";
  const int32_t three = 3;
  int32_t result = -1;
  CHSEEK_h("AB", arr.data(), &three, &result, 2, 3);
  EXPECT_EQ(result, 2);
  // AA would fall between the first two entries, and a key that is absent gives 0, as an empty
  // array does below.
  CHSEEK_h("AA", arr.data(), &three, &result, 2, 3);
  EXPECT_EQ(result, 0);
  const int32_t zero = 0;
  CHSEEK_h("A", arr.data(), &zero, &result, 1, 3);
  EXPECT_EQ(result, 0);
}

TEST(Sorts, ShortIndexSortChecksItsCount) {
  const std::string keys = "CAB";
  std::vector<int16_t> index(3, 0);
  int32_t ifail = -1;
  int32_t n = 3;
  CHSORT(index.data(), keys.data(), &n, &ifail, 1);
  EXPECT_EQ(ifail, 0);
  // The index holds 16-bit positions in sorted order: A is key 2, B is key 3 and C is key 1.
  EXPECT_EQ(index, (std::vector<int16_t>{2, 3, 1}));
  // The count must be from 1 to 32767, the largest 16-bit position. Outside that range the routine
  // reports 4 and leaves the index as it was.
  for (int32_t bad : {0, -3, 32768}) {
    std::vector<int16_t> untouched(3, 9);
    ifail = 0;
    CHSORT_(untouched.data(), keys.data(), &bad, &ifail, 1);
    EXPECT_EQ(ifail, 4) << bad;
    EXPECT_EQ(untouched, (std::vector<int16_t>{9, 9, 9}));
  }
  n = 1;
  CHSORT(index.data(), keys.data(), &n, &ifail, 1);
  EXPECT_EQ(index[0], 1);
}

}  // namespace
