// The 720 x 400 picture at the size it is shown: where it goes in a window
// or a page, and its pixels at that size.
#pragma once

#include <cstdint>
#include <vector>

#include "console/raster/raster.h"

namespace console {

namespace raster {

// How the picture's pixels are shaped.
enum class Shape {
  Monitor,  // as a VGA monitor showed 720 x 400: 4:3
  Square,   // square pixels: the raster exactly, at a whole factor
};

// Where the picture sits in a space of width x height pixels, centred.
// Monitor: 4:3, as large as the space allows, but never narrower than 720
// (a space that low shows it taller only). Square, or a space smaller than
// 720 x 400: the largest whole factor (at least 1, cut at the edges).
Rect FitPicture(int width, int height, Shape shape = Shape::Monitor);

// The picture scaled to any size, kept sharp: as if first enlarged by whole
// pixels to the next whole factor at least as large, then smoothed down to
// the size, so that an edge is blended over one output pixel at most. At a
// whole factor every output pixel is a copy of one picture pixel.
class Scaler {
 public:
  Scaler() { Resize(kWidth, kHeight); }
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Brings the output up to date with the picture's rectangle changed and
  // returns the output rectangle that holds every pixel it touched.
  Rect Scale(const uint32_t* picture, const Rect& changed);
  Rect ScaleAll(const uint32_t* picture) {
    return Scale(picture, {0, 0, kWidth, kHeight});
  }
  // width() x height() pixels in the picture's format, row after row.
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t Pixel(int x, int y) const { return pixels_[size_t(y) * width_ + x]; }

 private:
  // An output column or row: picture pixel a, blended with b by weight/256.
  struct Tap {
    uint16_t a, b;
    uint16_t weight;
  };
  static std::vector<Tap> TapsFor(int from, int to);
  // The range of taps that read any of picture pixels first..last.
  static void Reaching(const std::vector<Tap>& taps, int first, int last,
                       int& begin, int& end);
  void ScaleRow(const uint32_t* in, int begin, int end, uint32_t* out) const;

  int width_ = 0, height_ = 0;
  std::vector<Tap> columns_, rows_;
  std::vector<uint32_t> pixels_;
  std::vector<uint32_t> upper_, lower_;  // picture rows scaled across
};

}  // namespace raster

}  // namespace console
