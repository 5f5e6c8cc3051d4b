// Random format texts and input fields, run through the text-format reader
// and the field readers: every one ends in a result or a numbered error
// taken by IOSTAT=, never a crash, a hang or a write outside the record
// (the sanitizer build checks the last).  The seed is fixed.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ombra/blocks.h"
#include "ombra/io.h"

namespace {

constexpr uint16_t kInternal = 27 | (9 << 8), kTextFormat = 31 | (9 << 8), kIostat = 11 | (2 << 8);

std::string random_text(std::mt19937& g, const std::string& alphabet, size_t most) {
  std::uniform_int_distribution<size_t> length(0, most), pick(0, alphabet.size() - 1);
  std::string s(length(g), ' ');
  for (char& c : s) c = alphabet[pick(g)];
  return s;
}

int32_t run(bool input, const std::string& format, std::string& record) {
  int32_t iostat = -99;
  int16_t count = 6;
  IOF77_h_.io.io_in_progress = 0;
  const auto entry = input ? RSF1_hh : WSF1_hh;
  entry(&count, &kInternal, record.data(), &kTextFormat, format.data(), &kIostat, &iostat,
        static_cast<int32_t>(record.size()), static_cast<int32_t>(format.size()));
  int32_t i[2] = {7, -8};
  double d = 2.5;
  char ch[5] = {'a', 'b', 'c', 'd', 'e'};
  const int32_t two = 2, one = 1;
  if (input) {
    I4_hRSF(i, &one);
    D8_hRSF(&d, &one);
    CH_hRSF(ch, &one, 5);
  } else {
    I4_hWSF(i, &two);
    D8_hWSF(&d, &one);
    CH_hWSF(ch, &one, 5);
  }
  WSF2_h();
  return iostat;
}

TEST(FormatFuzz, RandomFormatTextsEndInAResultOrAnError) {
  std::mt19937 g(20261226);
  const std::string alphabet = "()(),,,.'/:$\\+-0123456789 AaBbDdEeFfGgHhIiLlOoPpSsTtXxZzNRQ";
  for (int k = 0; k < 20000; ++k) {
    const std::string format = "(" + random_text(g, alphabet, 24);
    std::string record(40, ' ');
    const int32_t out = run(false, format, record);
    EXPECT_GE(out, 0) << format;
    std::string in = random_text(g, "0123456789 +-.,EeDdTtFf", 40);
    const int32_t back = run(true, format, in);
    EXPECT_GE(back, -1) << format;
  }
}

TEST(FormatFuzz, RandomFieldsUnderEveryReader) {
  std::mt19937 g(7);
  const char* formats[] = {"(I7,F9.3,A5)", "(BZ,I3,E12.0,A)", "(Z8,G20.5,A2)", "(O4,D30.20,A9)", "(B9,F1.0,A1)"};
  for (int k = 0; k < 20000; ++k) {
    const std::string format = formats[k % 5];
    std::string in = random_text(g, "0123456789 +-.,EeDdABCDEFabcdef", 60);
    EXPECT_GE(run(true, format, in), -1) << format << " [" << in << "]";
  }
}

}  // namespace
