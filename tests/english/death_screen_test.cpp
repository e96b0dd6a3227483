// The death screen in English: three lines centred on the Dutch rows.
#include "game/death_screen.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/language.h"
#include "tests/harness.h"

using namespace console;

namespace {

TEST(EnglishDeathScreen, ThreeCentredLinesOnTheDutchRows) {
  RunResult r = RunHeadless(
      [] {
        SetProgramLanguage(Language::English);
        // Stands for the colours a chapter leaves behind; the last check needs them to differ from
        // the text's own.
        SetBackground(4);
        SetColor(14);
        DeathScreen();
      },
      "snap Up");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  const Snap& s = r.snaps.at(0);
  EXPECT_EQ(s.UsedRows(), (std::vector<int>{5, 10, 20}));
  EXPECT_EQ(s.Text(30, 5, 20), " !! You are DEAD !! ");
  EXPECT_EQ(s.Text(17, 10, 47),
            " Blimey, you really are rubbish at adventures! ");
  EXPECT_EQ(s.Text(16, 20, 48),
            " Press a key to go back to the operating system ");
  // An attribute is background * 16 + foreground. The text keeps background 4 but has foreground
  // 7, while the cleared corner shows 4 * 16 + 14 = 0x4E, the colours set before the call.
  EXPECT_EQ(s.Attr(31, 5), 0x47);
  EXPECT_EQ(s.Attr(1, 1), 0x4E) << "cleared in the chapter's colours";
}

}  // namespace
