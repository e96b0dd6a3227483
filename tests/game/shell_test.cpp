// The start-up check and the whole game's start.
#include "game/shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/screenkit.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Runs the start-up check, alone and through GameMain, against temporary game directories whose
// files have been removed, renamed or made read-only, and compares the resulting screen and exit
// code. The key script is part of each test: with an empty one, a program that waits for a key
// starves, and RunHeadless reports that as a failure. A script with a key serves the cases where
// the check pauses on its list of missing files.
const char kLabel[] = "De volgende bestanden missen : ";

TEST(CheckFiles, AllPresentDrawsNothing) {
  GameDir dir;
  RunOptions opt;
  opt.programDir = dir.path();
  // Cells are character and attribute pairs, so the string starts as all attributes 07 and the
  // loop then puts a 'z' in the even byte of each of the 80 x 25 = 2000 cells. Any output by the
  // check would overwrite some of them.
  opt.startScreen.assign(kScreenBytes, '\x07');
  for (int i = 0; i < 2000; ++i) opt.startScreen[i * 2] = 'z';
  RunResult r = RunHeadless([] { CheckFiles(); }, "", opt);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(r.final.Row(1), std::string(80, 'z'));
  EXPECT_EQ(r.final.Row(25), std::string(80, 'z'));
}

TEST(CheckFiles, MissingSettingsFileHasItsOwnLineAndNoKeyWait) {
  GameDir dir;
  dir.Remove("snorkade.ini");
  // A second missing file shows that the settings message replaces the list: "missen" must not
  // appear although Snorkade.doc is gone too.
  dir.Remove("Snorkade.doc");
  RunResult r = RunHeadless([] { CheckFiles(); }, "", dir);
  EXPECT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.final.Text(1, 1, 55),
            "Voer eerst SETUP.EXE uit (Ooh, ik kots van nederlands) ");
  EXPECT_EQ(r.final.FindRow("missen"), 0);
}

TEST(CheckFiles, ReadOnlySettingsFileCountsAsMissing) {
  GameDir dir;
  chmod(dir.File("snorkade.ini").c_str(), 0444);
  RunResult r = RunHeadless([] { CheckFiles(); }, "", dir);
  EXPECT_EQ(r.final.FindRow("Voer eerst SETUP.EXE uit"), 1) << Explain(r);
}

TEST(CheckFiles, MissingFilesScreen) {
  struct Case {
    std::vector<std::string> remove;
    std::string list;
  } cases[] = {
      {{"setup"}, "Setup.exe "},
      {{"Snorkade.doc", "SNORKADE.DAT", "setup"},
       "Snorkade.doc Snorkade.dat Setup.exe "},
      {{"SNORKADE.DAT"}, "Snorkade.dat "},
  };
  for (const Case& c : cases) {
    GameDir dir;
    for (const std::string& name : c.remove) dir.Remove(name);
    // The untimed snap is taken when the check waits for its key, so it holds the finished screen;
    // x then ends the wait.
    RunResult r = RunHeadless([] { CheckFiles(); }, "snap x", dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.snaps.size(), 1u);
    const Snap& s = r.snaps[0];
    std::string line = kLabel + c.list;
    // One column more than the expected text is compared, so an extra name in the list fails. For
    // "Setup.exe " that is 31 + 10 + 1 = 42 columns.
    EXPECT_EQ(s.Text(1, 1, static_cast<int>(line.size()) + 1), line + " ");
    EXPECT_EQ(s.Row(2), std::string(80, ' '));
    EXPECT_EQ(s.Text(1, 3, 41), "Het programma heeft deze bestanden nodig ");
    EXPECT_EQ(s.cursorCol, 1);
    EXPECT_EQ(s.cursorRow, 4);
  }
}

TEST(CheckFiles, NamesMatchWithoutRegardToCaseAndSetupUnderEitherName) {
  GameDir dir;
  dir.Remove("setup");
  dir.Write("SETUP.EXE", "");
  rename(dir.File("Snorkade.doc").c_str(), dir.File("SNORKADE.DOC").c_str());
  RunResult r = RunHeadless([] { CheckFiles(); }, "", dir);
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(r.final.FindRow("missen"), 0) << Explain(r);
}

TEST(CheckFiles, LooksBesideTheProgramNotInTheCurrentDirectory) {
  GameDir game, elsewhere;
  game.Remove("Snorkade.doc");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  // The child inherits this directory through fork. It holds a complete set of files, so a check
  // that looked here would find Snorkade.doc and print nothing.
  ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
  RunResult r = RunHeadless([] { CheckFiles(); }, "x", game);
  // Restored before any later check can leave the test, because the directory is deleted with its
  // GameDir.
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(r.final.Text(1, 1, 44), std::string(kLabel) + "Snorkade.doc ")
      << Explain(r);

  GameDir bare;
  bare.Remove("Snorkade.doc");
  ASSERT_EQ(chdir(elsewhere.path().c_str()), 0);
  RunResult fine = RunHeadless([] { CheckFiles(); }, "", elsewhere);
  RunResult stillMissing = RunHeadless([] { CheckFiles(); }, "x", bare);
  ASSERT_EQ(chdir(old), 0);
  EXPECT_EQ(fine.final.FindRow("missen"), 0);
  EXPECT_EQ(stillMissing.final.FindRow("missen"), 1);
}

TEST(GameMain, ChecksTheFilesBeforeTheOpening) {
  struct Case {
    const char* remove;
    const char* script;  // what the check waits for
    const char* shown;
  } cases[] = {
      {"snorkade.ini", "", "Voer eerst SETUP.EXE uit"},
      {"SNORKADE.DAT", "x", "De volgende bestanden missen : Snorkade.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remove);
    GameDir dir;
    dir.Remove(c.remove);
    RunResult r = RunHeadless([] { GameMain(); }, c.script, dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.final.FindRow(c.shown), 1) << r.final.Dump();
    // The opening's title must be absent: the program has to end after the check's message.
    EXPECT_EQ(r.final.FindRow("Gepatenteerd"), 0);
  }
}

}  // namespace
