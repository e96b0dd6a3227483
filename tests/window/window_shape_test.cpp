// The window's shape and size: 4:3 at the size that suits the screen and
// the desktop's scale, square pixels by option and by F12, and a second
// copy placed beside the first by the window manager.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/window_game.h"

using namespace console;

namespace {

TEST(WindowShape, OpensAtTheLargestWholeFactorInAboutThreeQuartersOfTheScreen) {
  struct Case {
    int screenW, screenH;
    std::vector<std::string> args, env;
    int width, height;
  } cases[] = {
      {1366, 768, {}, {}, 720, 540},
      {1280, 1024, {}, {}, 720, 540},
      {3840, 2160, {}, {}, 2160, 1620},
      {3840, 2160, {"--square"}, {}, 2880, 1600},
      // A desktop scaled twice: twice the size where the screen has room.
      {2400, 1400, {}, {"GDK_SCALE=2"}, 1440, 1080},
      {1366, 768, {}, {"GDK_SCALE=2"}, 720, 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) +
                 (c.args.empty() ? "" : " " + c.args[0]) +
                 (c.env.empty() ? "" : " " + c.env[0]));
    XSession x(c.screenW, c.screenH);
    if (!x.ok()) GTEST_SKIP() << x.why();
    GameCopy game(kWithoutDoc);
    WindowGame run(x, game, TempFile("window-sound"), "", c.args, c.env);
    unsigned long w = FindGameWindow(x);
    ASSERT_NE(w, 0u);
    int width, height;
    x.Capture(w, width, height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// Square pixels: the raster exactly at the largest whole factor, black
// around; F12 switches to the monitor's shape and back.
TEST(WindowShape, SquarePixelsByOptionAndF12) {
  XSession x;
  if (!x.ok()) GTEST_SKIP() << x.why();
  GameCopy game(kWithoutDoc);
  WindowGame run(x, game, TempFile("window-sound"), "", {"--square"});
  unsigned long w = FindGameWindow(x);
  ASSERT_NE(w, 0u);
  const ScreenState want = MissingDocScreen();
  ASSERT_EQ(WaitForPicture(x, w, want, 3 * 80, 5000, raster::Shape::Square), 0);
  x.Resize(w, 1600, 900);
  auto squareCells = [&] {
    int width = 0, height = 0, differ = -1;
    for (int i = 0; i < 100 && differ != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      std::vector<uint32_t> shot = x.Capture(w, width, height);
      if (width == 1600 && height == 900)
        differ = CellsDiffering(shot, width, want, 2, 80, 50, 3 * 80);
    }
    return differ;
  };
  EXPECT_EQ(squareCells(), 0);
  ASSERT_TRUE(x.Type(w, "F12"));
  EXPECT_EQ(WaitForPicture(x, w, want, 3 * 80), 0);  // 4:3, 1200 x 900
  ASSERT_TRUE(x.Type(w, "F12"));
  EXPECT_EQ(squareCells(), 0);
}

TEST(WindowShape, ASecondCopyDoesNotOpenOverTheFirst) {
  XSession x(2400, 1400, true);
  if (!x.ok() || !x.managed()) GTEST_SKIP() << "no Xvfb or window manager";
  GameCopy game(kWithoutDoc);
  WindowGame first(x, game, TempFile("window-sound"));
  unsigned long one = x.FindWindow("Snorkade");
  ASSERT_NE(one, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  GameCopy other(kWithoutDoc);
  WindowGame second(x, other, TempFile("window-sound2"));
  unsigned long two = 0;
  for (int i = 0; i < 100 && (two == 0 || two == one); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    two = x.FindWindow("Snorkade", 100);
    if (two == one) two = x.FindOtherWindow("Snorkade", one);
  }
  ASSERT_NE(two, 0u);
  ASSERT_NE(two, one);
  int x1, y1, x2, y2;
  x.Place(one, x1, y1);
  x.Place(two, x2, y2);
  EXPECT_TRUE(x1 != x2 || y1 != y2) << x1 << "," << y1;
}

}  // namespace
