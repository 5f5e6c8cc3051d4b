// Hershey text drawing through the host's recorded drawing: translation,
// glyphs present, strokes of known glyphs, size, angle and slant, the font
// loaders with sound and damaged files, and the polygon registry.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "host/hershey_font_file.h"
#include "host/hershey_services.h"
#include "ombra/blocks.h"
#include "ombra/drawing.h"
#include "ombra/frame.h"
#include "tests/ombra/internal/hershey_support.h"
#include "tests/support/child.h"
#include "tests/support/temp_dir.h"

namespace {

using host::Point;
using host::Polyline;
using namespace hershey_test;

TEST_F(HersheyTest, TranslationTable) {
  struct Case {
    int16_t font;
    char c;
    int16_t glyph;
  } cases[] = {
      {101, 'A', 501},  {101, 'z', 626},  {101, '!', 714},   {101, ' ', 0},     {101, '\x7f', -1},
      {101, '\x1f', -1}, {101, '[', 3927}, {101, '~', 3932}, {101, '9', 709}, {110, 'y', 2184},
      {110, 'z', 2185}, {103, 'y', 683},  {103, 'z', 684},   {103, 'Y', 0},     {110, 'Z', 0},
      {103, 'X', 550},  {112, '0', 3700}, {114, '~', 2246}, {111, '{', 2927}, {105, '`', 2249},
      {105, '^', 2247}, {104, ':', 2212}, {109, '|', 3938}, {102, '@', 2273},
      // Codes outside 101 to 114, the state after start-up among them, read as 101.
      {0, 'A', 501},    {1, 'b', 602},    {200, '!', 714},   {-3, ' ', 0},
  };
  for (const Case& k : cases) {
    LIBCOM_h_.font_code = k.font;
    int16_t n = 99;
    HERTRAN_h(&k.c, &n, 1);
    EXPECT_EQ(n, k.glyph) << "font " << k.font << " char " << int{k.c};
  }
}

TEST_F(HersheyTest, GlyphsPresent) {
  struct Case {
    int16_t n;
    int16_t present, present1;
  } cases[] = {{50, 1, 1}, {51, 0, 0}, {1, 1, 1}, {0, 0, 0}, {-5, 0, 0}, {3926, 1, 1},
               {3930, 0, 1}, {3938, 0, 1}, {3939, 0, 0}, {30000, 0, 0}, {2183, 0, 0}, {2184, 1, 1}};
  for (const Case& k : cases) {
    int16_t p = 9, p1 = 9;
    HERSHEY_PRESENT_h(&k.n, &p);
    HERSHEY_PRESENT1_h(&k.n, &p1);
    EXPECT_EQ(p, k.present) << k.n;
    EXPECT_EQ(p1, k.present1) << k.n;
  }
  int count = 0;
  for (int16_t n = 1; n <= 3938; ++n) {
    int16_t p = 0;
    HERSHEY_PRESENT1_h(&n, &p);
    count += p;
  }
  EXPECT_EQ(count, 1644);
}

TEST_F(HersheyTest, TextAttributes) {
  struct Case {
    float slant;
    double degrees;
  } cases[] = {{100, -80}, {265, 85}, {90, 89}, {-90, -89}, {0, 0}, {30, 30}, {-30, -30}, {720 + 45, 45}, {-200, -20}};
  for (const Case& k : cases) {
    set_text(5, 0, 0, k.slant);
    EXPECT_NEAR(LIBCOM_h_.c1, std::tan(k.degrees * M_PI / 180), 1e-12) << k.slant;
    EXPECT_DOUBLE_EQ(LIBCOM_h_.c2, 1.0);
    EXPECT_EQ(LIBCOM_h_.scale, 1.0);
  }
  set_text(0, 2.5f, 90, 0);
  EXPECT_EQ(LIBCOM_h_.font_code, 1);
  EXPECT_EQ(LIBCOM_h_.scale, 2.5);
  EXPECT_NEAR(LIBCOM_h_.sin_angle, 1.0, 1e-15);
  EXPECT_NEAR(LIBCOM_h_.c1, -1.0, 1e-15);
  EXPECT_NEAR(LIBCOM_h_.c2, 0.0, 1e-15);
}

// Font 101's "A" from the file: limits -9 and 9, strokes (0,-12)-(-8,9),
// (0,-12)-(8,9), (-5,2)-(5,2) with y downward from the baseline at 9.
TEST_F(HersheyTest, StrokesOfAGlyph) {
  use_real_font();
  int16_t n = 501, ix = 100, iy = 200, icol = 3, ixnew = 0, iynew = 0;
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  const std::vector<Polyline> expected{{{{103, 192}, {100, 200}}, 3},
                                       {{{103, 192}, {106, 200}}, 3},
                                       {{{102, 197}, {105, 197}}, 3}};
  EXPECT_EQ(host::drawing_polylines(), expected);
  EXPECT_EQ(ixnew, 107);  // the advance of 18 units
  EXPECT_EQ(iynew, 200);
}

// SIZE 21/8 makes one glyph unit one pixel, so the turned and slanted points
// are the glyph's own: (9,21) is the apex of "A", (1,0) and (17,0) its feet.
TEST_F(HersheyTest, SizeAngleAndSlant) {
  use_real_font();
  struct Case {
    float angle, slant;
    Point apex, left_foot, end;
  } cases[] = {
      {0, 0, {109, 179}, {101, 200}, {118, 200}},
      {90, 0, {79, 191}, {100, 199}, {100, 182}},
      {180, 0, {91, 221}, {99, 200}, {82, 200}},
      {0, 45, {130, 179}, {101, 200}, {118, 200}},
      {0, -45, {88, 179}, {101, 200}, {118, 200}},
      {30, 0, {97, 177}, {101, 200}, {116, 191}},
  };
  for (const Case& k : cases) {
    host::drawing_clear();
    set_text(101, 21.0f / 8, k.angle, k.slant);
    int16_t n = 501, ix = 100, iy = 200, icol = 0, ixnew = 0, iynew = 0;
    DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
    const auto& lines = host::drawing_polylines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].points[0], k.apex) << k.angle << " " << k.slant;
    EXPECT_EQ(lines[0].points[1], k.left_foot) << k.angle << " " << k.slant;
    EXPECT_EQ((Point{ixnew, iynew}), k.end) << k.angle << " " << k.slant;
  }
}

TEST_F(HersheyTest, BlankAdvancesAlongTheAngle) {
  use_real_font();
  struct Case {
    float size, angle;
    int16_t dx, dy;
  } cases[] = {{0, 0, 8, 0}, {1, 180, -8, 0}, {2, 90, 0, -16}, {21.0f / 8, 30, 18, -10}};
  for (const Case& k : cases) {
    set_text(101, k.size, k.angle, 0);
    int16_t n = 0, ix = 50, iy = 60, icol = 0, ixnew = 0, iynew = 0;
    DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
    EXPECT_EQ(ixnew, 50 + k.dx) << k.angle;
    EXPECT_EQ(iynew, 60 + k.dy) << k.angle;
  }
  EXPECT_TRUE(host::drawing_polylines().empty());
}

TEST_F(HersheyTest, GlyphNumbersOutsideTheSet) {
  use_real_font();
  struct Case {
    int16_t n;
    bool drawn;
    Point end, end1;  // DRAW_HERSHEY#, DRAW_HERSHEY1#
  } cases[] = {
      {3930, false, {-1, -1}, {0, 0}},  // the extension: only DRAW_HERSHEY1# draws it
      {-5, false, {-1, -1}, {10, 20}},
      {30000, false, {-1, -1}, {10, 20}},
      {3939, false, {-1, -1}, {10, 20}},
      {51, false, {10, 20}, {10, 20}},  // not in the file: nothing, the pen stays
  };
  for (const Case& k : cases) {
    int16_t ix = 10, iy = 20, icol = 0;
    Point end{}, end1{};
    host::drawing_clear();
    DRAW_HERSHEY_h(&k.n, &ix, &iy, &icol, &end.x, &end.y);
    EXPECT_EQ(end, k.end) << k.n;
    EXPECT_TRUE(host::drawing_polylines().empty()) << k.n;
    DRAW_HERSHEY1_h(&k.n, &ix, &iy, &icol, &end1.x, &end1.y);
    if (k.n == 3930) {
      EXPECT_FALSE(host::drawing_polylines().empty());
      EXPECT_GT(end1.x, 10);
    } else {
      EXPECT_EQ(end1, k.end1) << k.n;
      EXPECT_TRUE(host::drawing_polylines().empty()) << k.n;
    }
  }
}

// Positions far outside the screen are held to the INTEGER*2 range, a NaN
// angle gives -32768 (the rounding's value for what has none).
TEST_F(HersheyTest, CoordinatesHeldToInteger2) {
  use_real_font();
  set_text(101, 1e30f, 0, 0);
  int16_t n = 501, ix = 0, iy = 0, icol = 0, ixnew = 0, iynew = 0;
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ(host::drawing_polylines()[0].points[0], (Point{32767, -32768}));
  EXPECT_EQ(ixnew, 32767);
  host::drawing_clear();
  set_text(101, 1, std::nanf(""), 0);
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ(host::drawing_polylines()[0].points[0], (Point{-32768, -32768}));
}

// One stroke of 200 moves of (1, 0): polylines of 150 points, each next one
// starting at the last point of the one before.
TEST_F(HersheyTest, LongStrokesSplitAt150Points) {
  std::vector<uint16_t> strokes{host::hershey_file::kPenUp};
  strokes.insert(strokes.end(), 200, 0x0100);
  strokes.push_back(host::hershey_file::kEndOfGlyph);
  use_font(font_bytes({1}, strokes));
  int16_t n = 1, ix = 0, iy = 0, icol = 0, ixnew = 0, iynew = 0;
  set_text(101, 21.0f / 8, 0, 0);
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  const auto& lines = host::drawing_polylines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].points.size(), 150u);
  EXPECT_EQ(lines[1].points.size(), 51u);
  EXPECT_EQ(lines[1].points.front(), lines[0].points.back());
  EXPECT_EQ(lines[1].points.back(), (Point{200, 0}));
  EXPECT_EQ(ixnew, 200);
}

// Index entries outside the strokes (0, past B), a glyph beyond the index
// and strokes without an end: nothing read outside the block (the sanitizer build
// watches), nothing drawn for a bad entry, the walk ends with the strokes.
TEST_F(HersheyTest, DamagedBlocksStayInside) {
  const uint16_t move = 0x0101;
  use_font(font_bytes({4, 0, 99, 1}, {host::hershey_file::kPenUp, move, move, move}));
  struct Case {
    int16_t n;
    size_t polylines;
  } cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {600, 0}};
  for (const Case& k : cases) {
    host::drawing_clear();
    int16_t ix = 10, iy = 10, icol = 0, ixnew = 0, iynew = 0;
    DRAW_HERSHEY1_h(&k.n, &ix, &iy, &icol, &ixnew, &iynew);
    EXPECT_EQ(host::drawing_polylines().size(), k.polylines) << k.n;
  }
}

TEST_F(HersheyTest, RandomDamageNeverLeavesTheBlock) {
  const std::string good = testing_support::read_file(kFontFile);
  ASSERT_GT(good.size(), 1000u);
  std::mt19937 random(19);
  for (int round = 0; round < 40; ++round) {
    std::string bytes = good;
    const int changes = 1 + static_cast<int>(random() % 400);
    for (int k = 0; k < changes; ++k) bytes[host::hershey_file::kHeaderBytes + random() % (bytes.size() - 20)] =
        static_cast<char>(random());
    use_font(bytes);
    for (int k = 0; k < 200; ++k) {
      const auto n = static_cast<int16_t>(random() % 3940);
      int16_t ix = 100, iy = 100, icol = 0, ixnew = 0, iynew = 0;
      DRAW_HERSHEY1_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
    }
    host::drawing_clear();
  }
}

// A damaged copy of the font file: one kind of damage, at random.
std::string damaged(const std::string& good, std::mt19937& random) {
  namespace hf = host::hershey_file;
  std::string bytes = good;
  auto put_word = [&](size_t at, uint32_t v, int n) {
    for (int k = 0; k < n && at + k < bytes.size(); ++k) bytes[at + k] = static_cast<char>(v >> (8 * k) & 0xFF);
  };
  const size_t index_at = hf::kHeaderBytes, strokes_at = index_at + 2 * 3938;
  const uint32_t huge[] = {65535, 65536, 0x40000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  switch (random() % 7) {
    case 0:  // bytes anywhere, the header among them
      for (int k = 1 + static_cast<int>(random() % 40); k > 0; --k)
        bytes[random() % bytes.size()] = static_cast<char>(random());
      break;
    case 1:  // a wrong signature
      bytes[random() % hf::kSignatureLength] ^= static_cast<char>(1 + random() % 255);
      break;
    case 2:  // cut short, inside the header or the data
      bytes.resize(random() % 2 ? random() % (hf::kHeaderBytes + 1) : random() % bytes.size());
      break;
    case 3:  // A or B huge, or just past what the file holds
      put_word(random() % 2 ? 12 : 16, random() % 2 ? huge[random() % std::size(huge)] : 3938 + random() % 40000, 4);
      break;
    case 4:  // A or B small: the index or the strokes end early
      put_word(random() % 2 ? 12 : 16, random() % 4000, 4);
      break;
    case 5:  // index entries past the strokes, at their last word, or 0
      for (int k = 1 + static_cast<int>(random() % 100); k > 0; --k)
        put_word(index_at + 2 * (random() % 3938), random() % 3 ? 36000 + random() % 29536 : random() % 37000, 2);
      break;
    default:  // strokes without an end: every end word from a point on is a move
      for (size_t at = strokes_at + 2 * (random() % ((bytes.size() - strokes_at) / 2)); at + 1 < bytes.size(); at += 2)
        if (static_cast<uint8_t>(bytes[at]) == 0xC0 && static_cast<uint8_t>(bytes[at + 1]) == 0xC0)
          put_word(at, 0x0101, 2);
      break;
  }
  return bytes;
}

// Damaged font files loaded by either loader and drawn from with glyph
// numbers, font codes and text attributes of every kind: the sanitizer build
// watches every read; the child must end normally.  The library's loader
// runs as under a debugger (OMBRARUN77=YES), so that its FAIL# returns.
TEST_F(HersheyTest, RandomlyDamagedFilesLoadAndDrawSafely) {
  const std::string good = testing_support::read_file(kFontFile);
  ASSERT_GT(good.size(), 1000u);
  const auto r = testing_support::run_in_child([&] {
    setenv("OMBRARUN77", "YES", 1);
    unsetenv("OMBRAPRECON");
    OMBRAINIT__();
    host::drawing_count_only(true);
    std::mt19937 random(1919);
    const float attributes[] = {0, 1, 2.5f, -3, 45, 1e30f, -1e30f, 3e38f, std::nanf(""), INFINITY, -INFINITY, 1e-30f};
    auto attribute = [&] {
      return random() % 3 ? static_cast<float>(random() % 400) - 200 : attributes[random() % std::size(attributes)];
    };
    int loaded = 0;
    for (int round = 0; round < 300; ++round) {
      host::forget_hershey_font();
      LIBCOM_h_.font_block = 0;
      testing_support::write_file("HERSHEY.FNT", damaged(good, random));
      uint32_t own = 0;
      if (round % 2) {
        INITIALISE_HERSHEY_OLD_h();
        own = LIBCOM_h_.font_block;
      } else {
        INITIALISE_HERSHEY_h();
      }
      loaded += LIBCOM_h_.font_block != 0;
      for (int k = 0; k < 100; ++k) {
        if (k % 25 == 0) {
          const int16_t font = static_cast<int16_t>(random() % 3 ? 95 + random() % 25 : random());
          set_text(font, attribute(), attribute(), attribute());
        }
        const char c = static_cast<char>(random());
        int16_t n = 0;
        HERTRAN_h(&c, &n, 1);
        if (random() % 2) n = static_cast<int16_t>(random() % 3 ? random() % 3945 : random());
        int16_t ix = static_cast<int16_t>(random()), iy = static_cast<int16_t>(random()), icol = 0, ixnew = 0,
                iynew = 0;
        if (random() % 2)
          DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
        else
          DRAW_HERSHEY1_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
      }
      if (own != 0) std::free(host::hershey_file::storage_of(own));
    }
    host::forget_hershey_font();
    LIBCOM_h_.font_block = 0;
    std::printf("done, %d of 300 loaded\n", loaded);
  });
  EXPECT_TRUE(r.exited(0)) << r.exit_code << " " << r.signal << "\n" << r.err.substr(0, 2000);
  int loaded = -1;
  EXPECT_EQ(std::sscanf(r.out.c_str(), "done, %d of 300 loaded", &loaded), 1) << r.out;
  EXPECT_GT(loaded, 0) << "no damaged file loaded: the damage is not what it should be";
  EXPECT_LT(loaded, 300) << "every damaged file loaded";
}

bool font_found_elsewhere() {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  return std::filesystem::exists(program.parent_path() / "HERSHEY.FNT") ||
         std::filesystem::exists(host::installed_data_directory() + "/HERSHEY.FNT");
}

TEST_F(HersheyTest, HostLoaderRemembersAFailedSearch) {
  if (font_found_elsewhere()) GTEST_SKIP() << "a font file beside the program or installed would be found";
  int16_t n = 501, ix = 10, iy = 20, icol = 0, ixnew = 0, iynew = 0;
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ((Point{ixnew, iynew}), (Point{10, 20}));
  EXPECT_EQ(LIBCOM_h_.font_block, 0u);
  n = 0;
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ(ixnew, 18);  // a blank still advances
  std::filesystem::copy_file(kFontFile, dir_.file("HERSHEY.FNT"));
  n = 501;
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ(LIBCOM_h_.font_block, 0u);  // no search for each glyph
  INITIALISE_HERSHEY_h();
  ASSERT_NE(LIBCOM_h_.font_block, 0u);
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ(host::drawing_polylines().size(), 3u);
}

TEST_F(HersheyTest, HostLoaderPassesOverADamagedFile) {
  if (font_found_elsewhere()) GTEST_SKIP() << "a font file beside the program or installed would be found";
  testing_support::write_file(dir_.file("HERSHEY.FNT"), font_bytes({1}, {0xC000, 0xC0C0}).substr(0, 23));
  INITIALISE_HERSHEY_h();
  EXPECT_EQ(LIBCOM_h_.font_block, 0u);
}

TEST_F(HersheyTest, OwnLoaderReadsTheCurrentDirectory) {
  std::filesystem::copy_file(kFontFile, dir_.file("HERSHEY.FNT"));
  INITIALISE_HERSHEY_OLD_h();
  ASSERT_NE(LIBCOM_h_.font_block, 0u);
  own_block_ = LIBCOM_h_.font_block;
  const uint32_t stroke_address = *reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(LIBCOM_h_.font_block));
  EXPECT_EQ(stroke_address, LIBCOM_h_.font_block + 4 + 2 * 3938);
  int16_t n = 501, ix = 100, iy = 200, icol = 0, ixnew = 0, iynew = 0;
  DRAW_HERSHEY_h(&n, &ix, &iy, &icol, &ixnew, &iynew);
  EXPECT_EQ(host::drawing_polylines().size(), 3u);
}

// The loader's failures in a program: the report and the exit, or with a
// debugger taking the report (OMBRARUN77=YES) nothing recorded at all.
TEST_F(HersheyTest, OwnLoaderFailures) {
  std::string big = font_bytes({1}, {0xC000, 0xC0C0});
  big[12] = big[13] = big[14] = 0;
  big[15] = 0x40;  // A = 2^30
  big[19] = 0x40;  // B = 2^30
  struct Case {
    const char* name;
    std::string file;
    bool present;
    std::string out, err;
    int exit;
  } cases[] = {
      // DOSERR# writes the system's text in a field of 120 characters.
      {"missing", "", false, "HERSHEY.FNT: " + std::string("No such file or directory").append(95, ' ') + "\n", "", 2},
      {"signature", "OMBRA/386002" + font_bytes({1}, {0xC000, 0xC0C0}).substr(12), true, "",
       "Error: File not in correct format\n", 1},
      {"header cut", font_bytes({1}, {0xC000, 0xC0C0}).substr(0, 19), true, "", "Error: File not in correct format\n", 1},
      {"data cut", font_bytes({1}, {0xC000, 0xC0C0}).substr(0, 25), true, "", "Error: File not in correct format\n", 1},
      {"huge counts", big, true, "", "Error: File not in correct format\n", 1},
  };
  for (const Case& k : cases) {
    if (k.present) testing_support::write_file(dir_.file("HERSHEY.FNT"), k.file);
    else std::filesystem::remove(dir_.file("HERSHEY.FNT"));
    for (bool debugger : {false, true}) {
      auto r = testing_support::run_in_child([&] {
        unsetenv("OMBRAPRECON");
        if (debugger) setenv("OMBRARUN77", "YES", 1);
        else unsetenv("OMBRARUN77");
        OMBRAINIT__();
        INITIALISE_HERSHEY_OLD_h();
        std::printf("block %u\n", LIBCOM_h_.font_block);
      });
      if (!debugger) {
        EXPECT_EQ(r.out, k.out) << k.name;
        EXPECT_EQ(r.err, k.err) << k.name;
        EXPECT_TRUE(r.exited(k.exit)) << k.name << " " << r.exit_code;
      } else if (k.present) {
        EXPECT_NE(r.out.find("block 0\n"), std::string::npos) << k.name << ": " << r.out;
      }
    }
  }
}

}  // namespace
