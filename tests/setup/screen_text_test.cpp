// Setup's English texts reach the screen in code page 437: its menu and
// every screen behind it, played on a catalog whose every o is an ö.
#include "tests/setup/setup_helpers.h"
#include "tests/umlaut_screens.h"

using namespace console;

namespace {

TEST(EnglishSetupScreenText, EveryScreenShowsEachUmlautWhereItsTextHasOne) {
  // Menu; speed list; resolution list; sound list and its message; the
  // save question.
  const std::string script =
      "snap Down Down Enter snap Down Down Enter Up Up Enter snap Enter "
      "Down Enter snap Enter \"x\" Enter \"1\" Enter \"2\" Enter snap x "
      "Down Down Enter snap y";
  EXPECT_GT(umlaut::CompareRuns([] { SetupMain(); }, script), 0);
  GameDir dir;
  RunResult r = umlaut::RunEnglish([] { SetupMain(); }, script, dir, true);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 6u);
  EXPECT_EQ(r.snaps[0].Text(33, 14, 15), "║ Söund       ║");
  EXPECT_EQ(r.snaps[0].Char(36, 14), umlaut::kUmlautO);
}

}  // namespace
