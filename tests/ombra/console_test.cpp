// Console and diagnostic output: lines and partial lines on both consoles,
// their order with the C streams, numbers, reals and spelled integers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "ombra/console.h"
#include "tests/support/child.h"

using testing_support::run_in_child;

namespace {

int32_t len(const std::string& s) { return static_cast<int32_t>(s.size()); }

TEST(Console, LinesAndPartialLinesOnBothConsoles) {
  const auto r = run_in_child([] {
    const int32_t two = 2, zero = 0, minus = -1, five = 5;
    // COU_h keeps the trailing blank and ends the line; a length of 0 still produces an empty
    // line.
    COU_h("ab ", 3);
    COU_h("x", 0);
    // The count comes by address ahead of the declared length: 2 of 6 characters give "ab", and a
    // negative count writes no characters.
    COU1_h("abcdef", &two, 6);
    COU1_h("abc", &minus, 3);
    COUA_h("p", 1);
    COUA1_h("qrs", &two, 3);
    COUA1_h("qrs", &zero, 3);
    NEWLINE_h();
    // The SOU group drops trailing blanks, so "t  " becomes "t" and an all-blank text becomes an
    // empty line.
    SOU_h("t  ", 3);
    SOU("   ", 3);
    SOU1_h("uvw", &two, 3);
    SOUA_h("   ", 3);
    SOUA_("v  ", 3);
    NEWLINE();
    // COU without the _h suffix trims trailing blanks too but keeps leading ones, giving "  c".
    // The all-blank text after it shrinks to one blank rather than to nothing.
    COU("  c  ", 5);
    COU_("     ", 5);
    COUA("d ", 2);
    COUA_("e", 1);
    NEWLINE_();
    ERRCOU_h("e1 ", 3);
    ERRCOU1_h("e2xx", &two, 4);
    ERRCOUA_h("f", 1);
    ERRCOUA1_h("gh", &two, 2);
    ERRNEWLINE_h();
    ERRSOU_h("s ", 2);
    ERRSOU_h("  ", 2);
    ERRSOU1_h("s1", &zero, 2);
    ERRSOUA_h("u ", 2);
    ERRSOUA1_h("w", &minus, 1);
    ERRSOUA1_h("wxyzz", &five, 5);
    ERRCOU("h ", 2);
    // An empty text also comes out as a single blank before the line end.
    ERRCOU_("", 0);
    ERRCOUA("i", 1);
    ERRCOUA_(" ", 1);
  });
  EXPECT_EQ(r.out, "ab \n\nab\n\npqr\nt\n\nuv\nv\n  c\n \nde\n");
  EXPECT_EQ(r.err, "e1 \ne2\nfgh\ns\n\n\nuwxyzzh\n \ni ");
}

// Text from printf and from the console calls is interleaved within one line, so a separate buffer
// on either side that was flushed late would change the order.
TEST(Console, KeepsOrderWithTheCStreamsAndWritesLongTextsWhole) {
  const auto r = run_in_child([] {
    std::printf("a");
    COUA_h("b", 1);
    std::printf("c\n");
    std::string text(300, 'x');
    // The text ends at the NUL: 280 characters are written and the 19 after it are dropped,
    // although the length passed is 300.
    text[280] = '\0';
    COU(text.data(), len(text));
    std::fprintf(stderr, "1");
    ERRCOU_h("2", 1);
  });
  EXPECT_EQ(r.out, "abc\n" + std::string(280, 'x') + "\n");
  EXPECT_EQ(r.err, "12\n");
}

TEST(Console, IntegersAndBytes) {
  const auto r = run_in_child([] {
    const int32_t i4[] = {-305, 0, 2147483647, -2147483647 - 1};
    for (const int32_t& v : i4) {
      PRINT_I4_h(&v);
      COUA_h(" ", 1);
    }
    const int16_t i2 = -32768, h2 = -1;
    const int8_t i1 = -128, h1 = 10;
    const int32_t h4 = 0x1234ABCD;
    // These three calls add no separator, so the expected "-128305441741" is -128 followed
    // directly by 305441741, the decimal value of 0x1234ABCD.
    PRINT_I2_h(&i2);
    PRINT_I1_h(&i1);
    PRINT_I4(&h4);
    NEWLINE_h();
    // Hex output has the full width of the type with leading zeros: the 16-bit -1 gives FFFF and
    // the 8-bit 10 gives 0A.
    PRINT_HEX4_h(&h4);
    PRINT_HEX2_h(&h2);
    PRINT_HEX1_h(&h1);
    NEWLINE_h();
    const uint8_t bytes[] = {1, 171, 255};
    const int32_t n = 3, none = 0;
    PRINT_BYTES_h(bytes, &n);
    // The R form writes the same bytes last to first, with a blank after each; a count of zero
    // writes nothing.
    PRINT_BYTES_hR(bytes, &n);
    PRINT_BYTES_h(bytes, &none);
    NEWLINE_h();
  });
  EXPECT_EQ(r.out, "-305 0 2147483647 -2147483648 -32768-128305441741\n1234ABCDFFFF0A\n01 AB FF FF AB 01 \n");
}

// Finite nonzero values show 18 significant digits, one before the point and 17 after, while zero
// is a bare "0".
TEST(Console, RealsInTheExponentForm) {
  struct Case {
    double x;
    const char* text;
  } cases[] = {
      {1.0, "1.00000000000000000E+0 "},
      {-0.5, "-5.00000000000000000E-1 "},
      {0.0, "0 "},
      {0.1, "1.00000000000000006E-1 "},
      {1e300, "1.00000000000000005E+300 "},
      {123456789012345678.0, "1.23456789012345680E+17 "},
      {5e-324, "4.94065645841246544E-324 "},
      {std::numeric_limits<double>::infinity(), "Infinity "},
      {-std::numeric_limits<double>::infinity(), "-Infinity "},
      {std::nan(""), "NaN "},
  };
  for (const Case& c : cases) {
    // Running in a child keeps the altered control word out of the test process. The digits must
    // not depend on it: 0.1 still ends in 6, rounded up, although the caller rounds down.
    const auto r = run_in_child([&] {
      // A caller's control word: 53-bit precision, rounding down, all masked.
      const uint16_t caller = 0x067F;
      uint16_t after = 0;
      asm volatile("fldcw %0" : : "m"(caller));
      PRINT_R8_h(&c.x);
      // Reading the word back shows whether the call restored the caller's setting.
      asm volatile("fnstcw %0" : "=m"(after));
      std::printf("|%04x", after);
    });
    EXPECT_EQ(r.out, std::string(c.text) + "|067f") << c.x;
  }
  const auto r = run_in_child([] {
    // The float is widened exactly, so the digits show its own rounding error.
    const float x = 0.1F;
    PRINT_R4_h(&x);
  });
  EXPECT_EQ(r.out, "1.00000001490116119E-1 ");
}

// "AND" stands before a remainder below one hundred, as in 1005, but not before "ONE HUNDRED" in
// 2000105. Millions are the largest unit, so 1000000000 is a thousand of them.
TEST(Console, SayintSpellsIntegers) {
  struct Case {
    int32_t n;
    std::string words;
  } cases[] = {
      {0, "ZERO"},
      {1005, "ONE THOUSAND AND FIVE"},
      {105, "ONE HUNDRED AND FIVE"},
      {2000005, "TWO MILLION AND FIVE"},
      {1000000000, "ONE THOUSAND MILLION"},
      {-15, "MINUS FIFTEEN"},
      {40, "FORTY"},
      {2000105, "TWO MILLION ONE HUNDRED AND FIVE"},
      {-2147483647 - 1,
       "MINUS TWO THOUSAND ONE HUNDRED AND FORTY SEVEN MILLION FOUR HUNDRED AND EIGHTY THREE THOUSAND SIX "
       "HUNDRED AND FORTY EIGHT"},
      {-1373373373,
       "MINUS ONE THOUSAND THREE HUNDRED AND SEVENTY THREE MILLION THREE HUNDRED AND SEVENTY THREE THOUSAND "
       "THREE HUNDRED AND SEVENTY THREE"},
  };
  for (const Case& c : cases) {
    // The '?' fill exposes bytes left unwritten. The field must hold the longest text, 131
    // characters, or the padding count below would wrap.
    std::string out(140, '?');
    EXPECT_EQ(SAYINT_h(out.data(), 140, &c.n), out.data());
    EXPECT_EQ(out, c.words + std::string(140 - c.words.size(), ' ')) << c.n;
    char small[5];
    SAYINT(small, 5, &c.n);
    // "FORTY" fits the five places exactly and "ZERO" gets one blank; longer texts turn the whole
    // field into asterisks.
    EXPECT_EQ(std::string(small, 5), c.words.size() <= 5 ? c.words + std::string(5 - c.words.size(), ' ') : "*****") << c.n;
  }
  const int32_t n = -1373373373;
  std::string out(120, '?');
  SAYINT_h(out.data(), 120, &n);  // 131 characters do not fit
  // In this wider field the asterisks stop after 52 places and blanks fill the rest.
  EXPECT_EQ(out, std::string(52, '*') + std::string(68, ' '));
  SAYINT_h(out.data(), 0, &n);
}

TEST(Console, DebuggerStringsWriteNothing) {
  const auto r = run_in_child([] {
    outputdebugstring("text");
    outputdebugstring(nullptr);
    SendAddresses(1, 2, 3, 4);
  });
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

}  // namespace
