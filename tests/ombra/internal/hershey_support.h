// The fixture of the Hershey drawing tests: a private current directory, a
// fresh text state and drawing, no font loaded, and font files made to order.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "examples/hershey_text.h"
#include "host/drawing.h"
#include "host/hershey_font_file.h"
#include "host/hershey_services.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/frame/startup.h"
#include "tests/support/temp_dir.h"

namespace hershey_test {

// The committed font file.
inline const std::string kFontFile = HERSHEY_FONT_FILE;

// A font file with the given index and strokes.
inline std::string font_bytes(const std::vector<uint16_t>& index, const std::vector<uint16_t>& strokes) {
  std::string out(host::hershey_file::kSignature, host::hershey_file::kSignatureLength);
  auto put = [&](uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>(v >> (8 * k) & 0xFF);
  };
  put(static_cast<uint32_t>(index.size()), 4);
  put(static_cast<uint32_t>(strokes.size()), 4);
  for (uint16_t w : index) put(w, 2);
  for (uint16_t w : strokes) put(w, 2);
  return out;
}

using hershey_example::set_text;

class HersheyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    host::forget_hershey_font();
    host::drawing_clear();
    ombra::reset_drawing_state();
  }
  void TearDown() override {
    release_own_font();
    host::forget_hershey_font();
    LIBCOM_h_.font_block = 0;
    host::drawing_clear();
    std::filesystem::current_path(previous_);
  }

  // Loads BYTES as HERSHEY.FNT with the library's own loader.
  void use_font(const std::string& bytes) {
    release_own_font();
    testing_support::write_file(dir_.file("HERSHEY.FNT"), bytes);
    INITIALISE_HERSHEY_OLD_h();
    ASSERT_NE(LIBCOM_h_.font_block, 0u);
    own_block_ = LIBCOM_h_.font_block;
  }
  void use_real_font() { use_font(testing_support::read_file(kFontFile)); }
  void release_own_font() {
    if (LIBCOM_h_.font_block != 0 && LIBCOM_h_.font_block == own_block_)
      std::free(host::hershey_file::storage_of(own_block_));
    if (LIBCOM_h_.font_block == own_block_) LIBCOM_h_.font_block = 0;
    own_block_ = 0;
  }

  testing_support::TempDir dir_;
  std::filesystem::path previous_;
  uint32_t own_block_ = 0;
};

}  // namespace hershey_test
