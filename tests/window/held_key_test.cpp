// An arrow held in the window with real key events, the X server repeating
// it as desktops do (25 a second after 660 ms): in the shooting game the
// gun stops soon after the arrow is let go.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/raster/scale.h"
#include "tests/window/window_game.h"
#include "tests/window/xsession.h"

using namespace console;

namespace {

// The column of the gun's left edge in its top row (row 15), 0 when that
// row is dark.
int GunColumn(XSession& x, unsigned long w) {
  int width, height;
  std::vector<uint32_t> shot = x.Capture(w, width, height);
  raster::Rect at = raster::FitPicture(width, height);
  if (at.w <= 0) return 0;
  int y = at.y + (14 * 16 + 8) * at.h / raster::kHeight;
  for (int px = at.x; px < at.x + at.w; ++px)
    if (shot[size_t(y) * width + px] != 0) return (px - at.x) * 80 / at.w + 1;
  return 0;
}

TEST(HeldKeyWindow, TheGunStopsSoonAfterTheArrowIsLetGo) {
  XSession x;
  if (!x.ok()) GTEST_SKIP() << x.why();
  GameCopy game(std::vector<std::string>{});
  WindowGame run(x, game, TempFile("window-sound"),
                 game.AddProgram(SPACE_DRIVER, "space"));
  unsigned long w = FindGameWindow(x);
  ASSERT_NE(w, 0u) << "no window";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x.Type(w, "x"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int start = GunColumn(x, w);
  ASSERT_GT(start, 0) << "no gun";
  ASSERT_TRUE(x.Hold(w, "Right", true));
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));
  ASSERT_TRUE(x.Hold(w, "Right", false));
  int atRelease = GunColumn(x, w);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  int later = GunColumn(x, w);
  EXPECT_GT(atRelease, start + 10) << "the gun hardly moved";
  ASSERT_GT(later, 0) << "the game was over too soon";
  EXPECT_LE(later - atRelease, 2) << start << " " << atRelease;
}

}  // namespace
