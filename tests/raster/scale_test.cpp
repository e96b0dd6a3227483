// The picture at the size it is shown: where it sits in a space, copies of
// its pixels at whole factors, and edges blended over one pixel at most at
// any other size.
#include "console/raster/scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace console;

namespace {

using raster::FitPicture;
using raster::kHeight;
using raster::kWidth;
using raster::PaletteColour;
using raster::Rect;
using raster::Scaler;

const uint32_t kBlack = PaletteColour(0), kWhite = PaletteColour(15);

std::string Show(const Rect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + " at " +
         std::to_string(r.x) + "," + std::to_string(r.y);
}

TEST(FitPicture, TheMonitorsShapeAtEverySizeOrSquarePixelsAtAWholeFactor) {
  using raster::Shape;
  struct Case {
    int width, height;
    Shape shape;
    Rect want;
  } cases[] = {
      // 4:3, as tall as the space, whole factors of the raster too.
      {1440, 800, Shape::Monitor, {186, 0, 1067, 800}},
      {1441, 800, Shape::Monitor, {187, 0, 1067, 800}},
      {2160, 1200, Shape::Monitor, {280, 0, 1600, 1200}},
      {1366, 768, Shape::Monitor, {171, 0, 1024, 768}},
      {1920, 1080, Shape::Monitor, {240, 0, 1440, 1080}},
      {720, 540, Shape::Monitor, {0, 0, 720, 540}},
      {1000, 700, Shape::Monitor, {33, 0, 933, 700}},
      // Too low for 4:3 at 720 wide: taller only.
      {720, 400, Shape::Monitor, {0, 0, 720, 400}},
      {720, 401, Shape::Monitor, {0, 0, 720, 401}},
      {1000, 500, Shape::Monitor, {140, 0, 720, 500}},
      // Narrower than 4:3: as wide as the space.
      {1000, 900, Shape::Monitor, {0, 75, 1000, 750}},
      {800, 1000, Shape::Monitor, {0, 200, 800, 600}},
      // Square pixels: the largest whole factor.
      {720, 400, Shape::Square, {0, 0, 720, 400}},
      {1440, 800, Shape::Square, {0, 0, 1440, 800}},
      {1920, 1080, Shape::Square, {240, 140, 1440, 800}},
      {1439, 1200, Shape::Square, {359, 400, 720, 400}},
      // Smaller than the picture: unscaled, centred, cut at the edges.
      {700, 390, Shape::Monitor, {-10, -5, 720, 400}},
      {1000, 300, Shape::Monitor, {140, -50, 720, 400}},
      {700, 390, Shape::Square, {-10, -5, 720, 400}},
  };
  for (const Case& c : cases) {
    Rect got = FitPicture(c.width, c.height, c.shape);
    EXPECT_EQ(Show(got), Show(c.want))
        << c.width << "x" << c.height << " " << int(c.shape);
  }
}

// A picture of distinct colours, different in every pixel from its
// neighbours.
std::vector<uint32_t> Speckled() {
  std::vector<uint32_t> p(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p[y * kWidth + x] = PaletteColour((x * 7 + y * 3 + x * y) % 16);
  return p;
}

TEST(Scaler, AtWholeFactorsEveryPixelIsACopy) {
  std::vector<uint32_t> picture = Speckled();
  for (int k = 1; k <= 3; ++k) {
    Scaler s;
    s.Resize(kWidth * k, kHeight * k);
    Rect out = s.ScaleAll(picture.data());
    EXPECT_EQ(Show(out), Show({0, 0, kWidth * k, kHeight * k}));
    int wrong = 0;
    for (int y = 0; y < kHeight * k; ++y)
      for (int x = 0; x < kWidth * k; ++x)
        wrong += s.Pixel(x, y) != picture[(y / k) * kWidth + x / k];
    EXPECT_EQ(wrong, 0) << "factor " << k;
  }
}

// The output line across a black-to-white edge, read by line(i).
struct Edge {
  int first = -1;       // the first output pixel that is not black
  int blended = 0;      // pixels neither black nor white
  bool ordered = true;  // never lighter, then darker again
};

template <typename Line>
Edge Across(int length, Line line) {
  Edge e;
  uint32_t last = 0;
  for (int i = 0; i < length; ++i) {
    uint32_t p = line(i);
    uint32_t grey = p & 0xFF;
    if (p != kBlack && e.first < 0) e.first = i;
    if (p != kBlack && p != kWhite) ++e.blended;
    if (grey < last) e.ordered = false;
    last = grey;
  }
  return e;
}

const struct Size {
  int width, height;
} kSizes[] = {{1024, 768},  {933, 700}, {1333, 1000}, {1440, 1080},
              {2880, 2160}, {800, 600}, {1067, 800}};

TEST(Scaler, EveryEdgeAcrossIsBlendedOverOnePixelAtMost) {
  for (const Size& size : kSizes) {
    Scaler s;
    s.Resize(size.width, size.height);
    std::vector<uint32_t> picture(kWidth * kHeight, kBlack);
    for (int edge = 1; edge < kWidth; ++edge) {
      // Row 200 and the rows it may be blended with.
      for (int y = 199; y <= 201; ++y)
        for (int x = 0; x < kWidth; ++x)
          picture[y * kWidth + x] = x < edge ? kBlack : kWhite;
      Rect out = s.Scale(picture.data(), {0, 200, kWidth, 1});
      ASSERT_FALSE(out.Empty());
      int y = out.y + out.h / 2;
      Edge e = Across(size.width, [&](int x) { return s.Pixel(x, y); });
      ASSERT_LE(e.blended, 1) << size.width << " wide, edge at " << edge;
      ASSERT_TRUE(e.ordered) << size.width << " wide, edge at " << edge;
      double want = double(edge) * size.width / kWidth;
      ASSERT_NEAR(e.first, want, 1.0) << size.width << " wide";
    }
  }
}

TEST(Scaler, EveryEdgeDownIsBlendedOverOnePixelAtMost) {
  for (const Size& size : kSizes) {
    Scaler s;
    s.Resize(size.width, size.height);
    std::vector<uint32_t> picture(kWidth * kHeight, kBlack);
    for (int edge = 1; edge < kHeight; ++edge) {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 359; x <= 361; ++x)
          picture[y * kWidth + x] = y < edge ? kBlack : kWhite;
      Rect out = s.Scale(picture.data(), {360, 0, 1, kHeight});
      ASSERT_FALSE(out.Empty());
      int x = out.x + out.w / 2;
      Edge e = Across(size.height, [&](int y) { return s.Pixel(x, y); });
      ASSERT_LE(e.blended, 1) << size.height << " high, edge at " << edge;
      ASSERT_TRUE(e.ordered) << size.height << " high, edge at " << edge;
      double want = double(edge) * size.height / kHeight;
      ASSERT_NEAR(e.first, want, 1.0) << size.height << " high";
    }
  }
}

TEST(Scaler, AChangedRectangleGivesWhatScalingAllOfItGives) {
  std::vector<uint32_t> before(kWidth * kHeight, PaletteColour(1));
  std::vector<uint32_t> after = before;
  // A cell's worth of change, and one at the picture's far corner.
  const Rect changes[] = {{9 * 40, 16 * 12, 9, 16}, {711, 384, 9, 16}};
  for (const Rect& c : changes)
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x)
        after[y * kWidth + x] = PaletteColour((x + y) % 2 ? 14 : 4);
  for (const Size& size : {Size{1024, 768}, Size{1440, 800}, Size{933, 700}}) {
    Scaler step, whole;
    step.Resize(size.width, size.height);
    whole.Resize(size.width, size.height);
    step.ScaleAll(before.data());
    std::vector<uint32_t> old(step.Pixels(),
                              step.Pixels() + size.width * size.height);
    Rect touched[2];
    for (int i = 0; i < 2; ++i)
      touched[i] = step.Scale(after.data(), changes[i]);
    whole.ScaleAll(after.data());
    int wrong = 0, outside = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        uint32_t p = step.Pixel(x, y);
        wrong += p != whole.Pixel(x, y);
        bool in = false;
        for (const Rect& t : touched)
          in |= x >= t.x && x < t.x + t.w && y >= t.y && y < t.y + t.h;
        outside += !in && p != old[size_t(y) * size.width + x];
      }
    EXPECT_EQ(wrong, 0) << size.width << "x" << size.height;
    EXPECT_EQ(outside, 0) << size.width << "x" << size.height;
    // No more than the change itself, scaled, and a pixel either side.
    double sx = double(size.width) / kWidth, sy = double(size.height) / kHeight;
    for (int i = 0; i < 2; ++i) {
      EXPECT_LE(touched[i].w, changes[i].w * sx + 3) << size.width;
      EXPECT_LE(touched[i].h, changes[i].h * sy + 3) << size.height;
    }
  }
}

}  // namespace
