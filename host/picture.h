// A small picture of palette colours, with straight lines drawn into it and
// written as a PNG file by our own encoder (a fixed-code deflate stream that
// codes runs of a repeated byte as matches at distance 1).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/drawing.h"

namespace host {

class Picture {
 public:
  // A white picture; sizes are held to 1 .. 8192.
  Picture(int width, int height);
  // A one-pixel line from A to B, both ends included; what lies outside the
  // picture is cut off.
  void line(Point a, Point b, Rgb colour);
  bool write_png(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb pixel(int x, int y) const { return palette_[pixels_[static_cast<size_t>(y) * width_ + x]]; }

 private:
  uint8_t colour_index(Rgb c);
  void plot(int x, int y, uint8_t index);

  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::vector<Rgb> palette_;
};

// The picture of recorded polylines, in their colours.
Picture picture_of(const std::vector<Polyline>& lines, int width, int height);

}  // namespace host
