// A page of text drawn through the recorder and compared with committed
// references:
//  - the polylines exactly (reference/hershey_page.txt, one line per
//    POLYLINE# call: the colour value, then the points x,y);
//  - the picture our encoder writes, byte for byte (reference/hershey_page.png);
//  - the page written as SVG and rendered by rsvg-convert, compared with
//    reference/hershey_page_svg.png by ImageMagick's compare -metric AE with
//    a small fuzz (renderers differ a little in their anti-aliasing).
// A failure leaves the pictures made and the difference pictures (red where
// the pixels differ) in the test build directory: hershey_page.actual.png,
// hershey_page.difference.png, hershey_page.svg, hershey_page_svg.actual.png
// and hershey_page_svg.difference.png.
//
// To make the references again, after looking at the new pictures:
//   RT_UPDATE_REFERENCES=1 build/release/tests/ombra_internal_tests --gtest_filter='HersheyPage*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "host/drawing.h"
#include "examples/hershey_text.h"
#include "host/picture.h"
#include "tests/support/child.h"
#include "tests/ombra/internal/hershey_support.h"

namespace {

using namespace hershey_test;
using hershey_example::draw_text;

constexpr int kWidth = 480;
constexpr int kHeight = 300;
const std::string kReferenceDir = HERSHEY_REFERENCE_DIR;
const std::string kOutputDir = HERSHEY_OUTPUT_DIR;

std::string as_text(const std::vector<host::Polyline>& lines) {
  std::ostringstream out;
  for (const host::Polyline& line : lines) {
    out << line.colour;
    for (const host::Point& p : line.points) out << ' ' << p.x << ',' << p.y;
    out << '\n';
  }
  return out.str();
}

std::vector<host::Polyline> from_text(const std::string& text) {
  std::vector<host::Polyline> lines;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    std::istringstream fields(row);
    host::Polyline line{{}, 0};
    fields >> line.colour;
    int x = 0, y = 0;
    char comma = 0;
    while (fields >> x >> comma >> y) line.points.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    lines.push_back(std::move(line));
  }
  return lines;
}

void write_difference(const std::vector<host::Polyline>& expected, const std::vector<host::Polyline>& actual) {
  const host::Picture a = host::picture_of(expected, kWidth, kHeight), b = host::picture_of(actual, kWidth, kHeight);
  host::Picture diff(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const host::Rgb p = a.pixel(x, y), q = b.pixel(x, y);
      const bool same = p.r == q.r && p.g == q.g && p.b == q.b;
      const bool ink = p.r != 255 || p.g != 255 || p.b != 255;
      if (!same) diff.line({int16_t(x), int16_t(y)}, {int16_t(x), int16_t(y)}, {255, 0, 0});
      else if (ink) diff.line({int16_t(x), int16_t(y)}, {int16_t(x), int16_t(y)}, {190, 190, 190});
    }
  diff.write_png(kOutputDir + "/hershey_page.difference.png");
}

class HersheyPage : public HersheyTest {
 protected:
  // Text in several fonts, sizes, angles and slants, in the recorder.
  void draw_page() {
    use_real_font();
    struct Line {
      int16_t font;
      float size, angle, slant;
      int16_t x, y, colour;
      const char* text;
    } page[] = {
        {101, 1, 0, 0, 10, 20, 0, "Simplex 101 at size 1: ABC xyz 0123 +-*/"},
        {102, 2, 0, 0, 10, 50, 1, "Duplex 102 size 2"},
        {104, 2, 0, 0, 10, 80, 2, "Times 104 {(ok)}"},
        {105, 2, 0, 0, 10, 110, 3, "Italic 105 #$%&"},
        {110, 2, 0, 0, 10, 140, 4, "Greek 110: ABGD abgd"},
        {112, 2.5f, 0, 0, 10, 175, 5, "Gothic 112"},
        {108, 3, 0, 0, 10, 215, 6, "Script 108"},
        {106, 2, 0, 30, 10, 250, 7, "Slant 30"},
        {106, 2, 0, -30, 160, 250, 0, "Slant -30"},
        {111, 2, 0, 0, 10, 285, 1, "Cyrillic 111"},
        {101, 1.5f, 90, 0, 300, 280, 2, "Up at 90"},
        {101, 1.5f, 30, 0, 330, 280, 3, "Rising at 30"},
        {101, 1.5f, 180, 0, 470, 60, 4, "Upside down"},
    };
    for (const Line& l : page) {
      set_text(l.font, l.size, l.angle, l.slant);
      draw_text(l.text, l.x, l.y, l.colour);
    }
  }
};

TEST_F(HersheyPage, MatchesTheReferences) {
  draw_page();
  const std::vector<host::Polyline>& actual = host::drawing_polylines();
  const std::string actual_png = kOutputDir + "/hershey_page.actual.png";
  ASSERT_TRUE(host::drawing_write_png(actual_png, kWidth, kHeight));
  if (std::getenv("RT_UPDATE_REFERENCES")) {
    testing_support::write_file(kReferenceDir + "/hershey_page.txt", as_text(actual));
    testing_support::write_file(kReferenceDir + "/hershey_page.png", testing_support::read_file(actual_png));
  }
  const std::string expected_text = testing_support::read_file(kReferenceDir + "/hershey_page.txt");
  const bool same_lines = as_text(actual) == expected_text;
  const bool same_picture =
      testing_support::read_file(actual_png) == testing_support::read_file(kReferenceDir + "/hershey_page.png");
  if (!same_lines || !same_picture) write_difference(from_text(expected_text), actual);
  else std::remove(actual_png.c_str());
  EXPECT_TRUE(same_lines) << "polylines differ from reference/hershey_page.txt; see " << kOutputDir;
  EXPECT_TRUE(same_picture) << "picture differs from reference/hershey_page.png; see " << kOutputDir;
  EXPECT_EQ(from_text(expected_text), actual);
}

// Pixels that may differ by more than the fuzz: none.  One vertex moved by a
// pixel changes two or three, one polyline left out about ten.
constexpr const char* kFuzz = "10%";
constexpr double kMostDifferentPixels = 0;

TEST_F(HersheyPage, RenderedSvgMatchesTheReferencePicture) {
  const std::string rsvg_convert = RSVG_CONVERT, compare = IMAGEMAGICK_COMPARE;
  if (rsvg_convert.empty() || compare.empty())
    GTEST_SKIP() << "needs rsvg-convert (librsvg2-bin) and ImageMagick's compare (imagemagick) in /usr/bin";
  draw_page();
  const std::string svg = kOutputDir + "/hershey_page.svg", actual = kOutputDir + "/hershey_page_svg.actual.png",
                    difference = kOutputDir + "/hershey_page_svg.difference.png",
                    reference = kReferenceDir + "/hershey_page_svg.png";
  ASSERT_TRUE(host::drawing_write_svg(svg, kWidth, kHeight));
  const auto rendered = testing_support::run_program(rsvg_convert, {"--format=png", "--output=" + actual, svg});
  ASSERT_TRUE(rendered.exited(0)) << rendered.err;
  if (std::getenv("RT_UPDATE_REFERENCES"))
    testing_support::write_file(reference, testing_support::read_file(actual));
  // compare gives the number of pixels that differ on standard error and
  // exits with 0 (alike), 1 (different) or 2 (not comparable).
  const auto compared =
      testing_support::run_program(compare, {"-metric", "AE", "-fuzz", kFuzz, actual, reference, difference});
  ASSERT_TRUE(compared.exited(0) || compared.exited(1)) << compare << ": " << compared.err;
  const double different = std::strtod(compared.err.c_str(), nullptr);
  if (different <= kMostDifferentPixels) {
    std::remove(svg.c_str());
    std::remove(actual.c_str());
    std::remove(difference.c_str());
  }
  EXPECT_LE(different, kMostDifferentPixels)
      << compared.err << " pixels differ from reference/hershey_page_svg.png; see " << difference;
}

}  // namespace
