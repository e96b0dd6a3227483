// The screen every death ends on.
#include "game/death_screen.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/harness.h"

using namespace console;

namespace {

TEST(DeathScreen, ThreeCentredLinesAndExitCodeZero) {
  RunResult r = RunHeadless(
      [] {
        SetBackground(4);
        SetColor(14);
        DeathScreen();
      },
      "snap Up");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  const Snap& s = r.snaps.at(0);
  EXPECT_EQ(s.Text(31, 5, 19), "!! Jij bent DOOD !!");
  EXPECT_EQ(s.Text(17, 10, 47),
            "Jezus, jij kunt ook geen adventures spelen zeg!");
  EXPECT_EQ(s.Text(11, 20, 58),
            "Druk een toets om terug te gaan naar het besturingssysteem");
  EXPECT_EQ(s.Attr(31, 5), 0x47);
  EXPECT_EQ(s.Attr(1, 1), 0x4E) << "cleared in the chapter's colours";
}

TEST(DeathScreen, InASmallerWindowRowsPastItsHeightGoToTheCursor) {
  RunResult r = RunHeadless(
      [] {
        SetWindow(1, 5, 80, 15);  // 11 rows high
        DeathScreen();
      },
      "x");
  ASSERT_TRUE(r.ok()) << Explain(r);
  // Row 20 is outside: the last line goes where the cursor stands, on the
  // window's last row, and its line end scrolls the window up by one.
  EXPECT_EQ(r.final.Text(31, 8, 19), "!! Jij bent DOOD !!");
  EXPECT_EQ(r.final.Text(17, 13, 6), "Jezus,");
  EXPECT_EQ(r.final.Text(1, 14, 5), "Druk ");
  EXPECT_EQ(r.final.Row(15), std::string(80, ' '));
}

}  // namespace
