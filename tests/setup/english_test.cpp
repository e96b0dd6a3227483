// Setup in the English edition: the same boxes, bars and keys, its own
// words, and the same settings file as the Dutch edition writes.
#include "console/language.h"
#include "tests/setup/setup_helpers.h"

using namespace console;

namespace {

RunResult RunEnglishSetup(const std::string& script, const GameDir& dir) {
  return RunHeadless(
      [] {
        SetProgramLanguage(Language::English);
        SetupMain();
      },
      script, dir);
}

TEST(EnglishSetup, TheMenuAndEveryScreenInEnglishWithTheDutchLayout) {
  // Menu; speed list; resolution list; sound list and its message; the
  // save question, answered yes after choosing 486.
  const std::string script =
      "snap Down Down Enter snap Down Down Enter "
      "Up Up Enter snap Enter "
      "Down Enter snap Enter \"x\" Enter \"1\" Enter \"2\" Enter snap x "
      "Down Down Enter snap y";
  GameDir english, dutch;
  RunResult en = RunEnglishSetup(script, english);
  RunResult nl = RunSetup(script, dutch);
  ASSERT_TRUE(en.ok()) << Explain(en);
  ASSERT_TRUE(nl.ok()) << Explain(nl);
  ASSERT_EQ(en.snaps.size(), 6u);
  ASSERT_EQ(nl.snaps.size(), 6u);
  const Snap& menu = en.snaps[0];
  EXPECT_EQ(menu.Text(33, 11, 15), "║   Options   ║");
  EXPECT_EQ(menu.Text(33, 13, 15), "║ Resolution  ║");
  EXPECT_EQ(menu.Text(33, 14, 15), "║ Sound       ║");
  EXPECT_EQ(menu.Text(33, 15, 15), "║ Speed       ║");
  EXPECT_EQ(menu.Text(33, 16, 15), "║ Exit        ║");
  EXPECT_EQ(en.snaps[1].Text(37, 11, 7), " Speed ");     // inside 34 to 47
  EXPECT_EQ(en.snaps[2].Text(35, 6, 10), "Resolution");  // 33 to 47
  EXPECT_EQ(en.snaps[3].Text(38, 11, 5), "Sound");       // 28 to 52
  EXPECT_EQ(en.snaps[4].Text(18, 13, 37),
            "Hey! You dont even knead a sound card");
  EXPECT_EQ(en.snaps[5].Text(31, 12, 20), "Save settings? (Y/N)");
  // Colours, boxes and bars stand where the Dutch edition has them.
  for (size_t i = 0; i < en.snaps.size(); ++i) {
    SCOPED_TRACE(i);
    for (int cell = 0; cell < 2000; ++cell)
      ASSERT_EQ(en.snaps[i].cells[cell * 2 + 1],
                nl.snaps[i].cells[cell * 2 + 1])
          << "attribute of cell " << cell << "\n"
          << en.snaps[i].Dump();
    EXPECT_EQ(en.snaps[i].UsedRows(), nl.snaps[i].UsedRows());
  }
  EXPECT_EQ(english.Read("snorkade.ini"), dutch.Read("snorkade.ini"));
  EXPECT_EQ(english.Read("snorkade.ini").size(), 6u);
}

}  // namespace
