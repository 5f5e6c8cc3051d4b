// DATE_TIME_SEED#'s state from the time-of-day text.
#include <gtest/gtest.h>

#include <cstring>

#include "ombra/blocks.h"

namespace ombra::intrinsics {
void seed_from_time_text(const char* text);
}

TEST(TimeSeed, WordsOfTheText) {
  // P = "12:3", Q = "4:56" read as little-endian words.
  ombra::intrinsics::seed_from_time_text("12:34:56");
  int32_t p, q;
  std::memcpy(&p, "12:3", 4);
  std::memcpy(&q, "4:56", 4);
  EXPECT_EQ(static_cast<int32_t>(LIB_h_.random_state[0]),
            static_cast<int32_t>(static_cast<uint32_t>(p) * static_cast<uint32_t>(q)) % 20000);
  EXPECT_EQ(static_cast<int32_t>(LIB_h_.random_state[1]), p % 19999);
}

TEST(TimeSeed, ZeroFirstWordBecomesOne) {
  // No time text gives P * Q = 0 (mod 20000) for certain; zero words do.
  char text[9] = "\0\0\0\0\0\0\0\0";
  ombra::intrinsics::seed_from_time_text(text);
  EXPECT_EQ(LIB_h_.random_state[0], 1u);
  EXPECT_EQ(LIB_h_.random_state[1], 0u);
}
