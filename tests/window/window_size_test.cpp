// The game's window at every size: pixel for pixel at whole factors, else
// as tall as the window in a VGA monitor's 4:3, sharp; full screen and back
// under a window manager.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "console/raster/raster.h"
#include "game/shell.h"
#include "tests/window/window_game.h"

using namespace console;

namespace {

// Captures until the window is width x height and shows want; what
// differs in the last capture at that size (-1: never at that size).
int WaitForPictureAt(XSession& x, unsigned long w, const ScreenState& want,
                     int skip, int width, int height) {
  for (int tries = 0; tries < 100; ++tries) {
    int cw, ch;
    x.Capture(w, cw, ch);
    if (cw == width && ch == height) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return WaitForPicture(x, w, want, skip);
}

TEST(WindowSize, AtWholeFactorsPixelForPixelElseAsTallAsTheWindowIn43) {
  XSession x;
  if (!x.ok()) GTEST_SKIP() << x.why();
  GameCopy game(kWithoutDoc);
  WindowGame run(x, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x);
  ASSERT_NE(w, 0u);
  ScreenState want = MissingDocScreen();
  ASSERT_EQ(WaitForPicture(x, w, want, 3 * 80), 0);
  struct Case {
    int width, height;
  } cases[] = {{720, 400},  {1000, 700}, {2160, 1200}, {2000, 1000},
               {1441, 800}, {1366, 768}, {1440, 800},  {1000, 900}};
  for (const Case& c : cases) {
    x.Resize(w, c.width, c.height);
    // Cells at the whole factors, pixels (borders too) at the others.
    EXPECT_EQ(WaitForPictureAt(x, w, want, 3 * 80, c.width, c.height), 0)
        << c.width << "x" << c.height;
  }
}

// The box round the lit pixels of an image, its pixels read by at(x, y);
// columns before fromX are left out.
struct Box {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};
template <typename At>
Box LitBox(int width, int height, int fromX, At at) {
  Box b;
  for (int y = 0; y < height; ++y)
    for (int x = std::max(fromX, 0); x < width; ++x)
      if (at(x, y) != 0) {
        b.x1 = std::min(b.x1, x);
        b.y1 = std::min(b.y1, y);
        b.x2 = std::max(b.x2, x);
        b.y2 = std::max(b.y2, y);
      }
  return b;
}

// Where the capture shows the 720 x 400 picture of want, measured from its
// text alone: the span of the lit pixels against the raster's.
raster::Rect MeasurePicture(const std::vector<uint32_t>& shot, int width,
                            int height, const ScreenState& want) {
  raster::Raster r;
  r.Draw(want, {true, false});
  auto picture = [&](int x, int y) { return Rgb(r.Pixel(x, y)); };
  auto captured = [&](int x, int y) { return shot[size_t(y) * width + x]; };
  // Across, the cursor in the first column lies within the text's span;
  // down, it is left out with that column.
  Box p = LitBox(raster::kWidth, raster::kHeight, 0, picture);
  Box s = LitBox(width, height, 0, captured);
  double sx = double(s.x2 - s.x1) / (p.x2 - p.x1);
  int second = s.x1 + int(std::ceil(raster::kCellWidth * sx)) + 1;
  Box pd = LitBox(raster::kWidth, raster::kHeight, raster::kCellWidth, picture);
  Box sd = LitBox(width, height, second, captured);
  double sy = double(sd.y2 - sd.y1) / (pd.y2 - pd.y1);
  return {int(std::lround(s.x1 - p.x1 * sx)),
          int(std::lround(sd.y1 - pd.y1 * sy)),
          int(std::lround(raster::kWidth * sx)),
          int(std::lround(raster::kHeight * sy))};
}

bool IsPaletteColour(uint32_t p) {
  for (int c = 0; c < 16; ++c)
    if (p == Rgb(raster::PaletteColour(c))) return true;
  return false;
}

// The edges along one line of the capture (pixel i read by at(i)) between
// two colours, and those blurred over more pixels than the scaling allows.
// Such an edge lies between two stretches of two pixels or more, each of
// one colour of the palette, with only blended pixels between them, and
// one of those at most. Only edges where the lines on either side run the
// same way count (plain(first, last)): at a glyph's corners a blend across
// the line adds to the one along it.
struct Edges {
  int seen = 0, blurred = 0;
};
template <typename At, typename Plain>
void CountEdges(int length, At at, Plain plain, Edges& edges) {
  int blended = 0, i = 0, end = -1;
  bool one = true;  // a single edge, no thin stroke within
  uint32_t last = 0;
  while (i < length) {
    int run = 1;
    uint32_t p = at(i);
    while (i + run < length && at(i + run) == p) ++run;
    i += run;
    bool palette = IsPaletteColour(p);
    if (!palette) blended += run;
    if (run < 2 || !palette) {
      one &= !palette;
      continue;
    }
    if (end >= 0 && one && p != last && plain(end, i - run)) {
      ++edges.seen;
      edges.blurred += blended > 1;
    }
    end = i - 1;
    last = p;
    blended = 0;
    one = true;
  }
}

Edges EdgesIn(const std::vector<uint32_t>& shot, int width, int height) {
  auto at = [&](int x, int y) { return shot[size_t(y) * width + x]; };
  Edges e;
  for (int y = 1; y + 1 < height; ++y) {
    auto same = [&](int x1, int x2, int dy) {
      for (int x = x1; x <= x2; ++x)
        if (at(x, y) != at(x, y + dy)) return false;
      return true;
    };
    CountEdges(
        width, [&](int x) { return at(x, y); },
        [&](int x1, int x2) { return same(x1, x2, -1) || same(x1, x2, 1); }, e);
  }
  for (int x = 1; x + 1 < width; ++x) {
    auto same = [&](int y1, int y2, int dx) {
      for (int y = y1; y <= y2; ++y)
        if (at(x, y) != at(x + dx, y)) return false;
      return true;
    };
    CountEdges(
        height, [&](int y) { return at(x, y); },
        [&](int y1, int y2) { return same(y1, y2, -1) || same(y1, y2, 1); }, e);
  }
  return e;
}

int BlendedPixels(const std::vector<uint32_t>& shot) {
  int n = 0;
  for (uint32_t p : shot) n += !IsPaletteColour(p);
  return n;
}

// A 1366 x 768 desktop with a window manager: the player maximises the
// window, goes full screen and comes back.
TEST(WindowSize, FullScreenFillsTheHeightSharpAndGivesBackTheMaximisedWindow) {
  XSession x(1366, 768, true);
  if (!x.ok()) GTEST_SKIP() << x.why();
  if (!x.managed()) GTEST_SKIP() << "no window manager (openbox)";
  int cursor = -1;
  ScreenState title = HeadlessScreen([] { GameMain(); }, "snap", &cursor);
  ASSERT_GE(cursor, 0);
  GameCopy game;
  WindowGame run(x, game, TempFile("window-sound"));
  unsigned long w = x.FindWindow("Snorkade");
  ASSERT_NE(w, 0u);
  // At its start, on a screen too small for twice the size: 720 x 400.
  ASSERT_EQ(WaitForPictureAt(x, w, title, cursor, 720, 400), 0);

  x.Maximize(w);
  int maxWidth = 0, maxHeight = 0;
  for (int tries = 0; tries < 100 && !(x.Maximized(w) && maxWidth == 1366);
       ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    x.Capture(w, maxWidth, maxHeight);
  }
  ASSERT_TRUE(x.Maximized(w));
  ASSERT_EQ(maxWidth, 1366);
  EXPECT_EQ(WaitForPictureAt(x, w, title, cursor, maxWidth, maxHeight), 0);

  ASSERT_TRUE(x.Type(w, "alt+Return"));
  EXPECT_EQ(WaitForPictureAt(x, w, title, cursor, 1366, 768), 0);
  int width, height;
  std::vector<uint32_t> shot = x.Capture(w, width, height);
  ASSERT_EQ(width, 1366);
  ASSERT_EQ(height, 768);
  raster::Rect seen = MeasurePicture(shot, width, height, title);
  EXPECT_GE(seen.h, 0.9 * 768) << seen.w << "x" << seen.h;
  EXPECT_NEAR(double(seen.w) / seen.h, 4.0 / 3.0, 0.01)
      << seen.w << "x" << seen.h;
  EXPECT_NEAR(seen.x, (1366 - seen.w) / 2, 3);
  EXPECT_NEAR(seen.y, 0, 3);
  EXPECT_GT(BlendedPixels(shot), 0) << "no smoothing at all";
  Edges edges = EdgesIn(shot, width, height);
  EXPECT_GT(edges.seen, 1000);
  EXPECT_EQ(edges.blurred, 0) << "of " << edges.seen << " edges";

  ASSERT_TRUE(x.Type(w, "alt+Return"));
  EXPECT_EQ(WaitForPictureAt(x, w, title, cursor, maxWidth, maxHeight), 0);
  EXPECT_TRUE(x.Maximized(w)) << "the window came back unmaximised";
  x.Capture(w, width, height);
  EXPECT_EQ(width, maxWidth);
  EXPECT_EQ(height, maxHeight);
}

}  // namespace
