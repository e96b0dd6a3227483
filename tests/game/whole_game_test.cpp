// The whole game, from the start-up check to the last cleared screen, with
// one key script that survives every chapter.
#include <gtest/gtest.h>

#include <string>

#include "game/shell.h"
#include "tests/game/chapter09_path.h"
#include "tests/game/whole_game_script.h"
#include "tests/harness.h"

using namespace console;

namespace {

using whole_game::kCastRollMs;
using whole_game::kCreditsMs;
using whole_game::kFarewellCycleMs;
using whole_game::Landmarks;
using whole_game::Script;
using whole_game::WinningScript;

// Plays the whole game once, in SetUpTestSuite, and lets every test examine that single run.
// WinningScript builds the keys and at the same time stores in at_ the index of each named
// snapshot, which At later looks up in run_. The tests only read this shared state, so their order
// does not matter. Those that use snapshots first assert Complete, since a run that ended early
// has fewer of them.
class WholeGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Kept until TearDownTestSuite, because a test compares its files with fresh ones after the
    // run.
    dir_ = new GameDir;
    Script s = WinningScript(at_);
    run_ = new RunResult(RunHeadless([] { GameMain(); }, s.text, *dir_));
    snapsWanted_ = s.snaps;
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  // An index past the last snapshot throws std::out_of_range instead of reading beyond the vector.
  static const Snap& At(int i) { return run_->snaps.at(i); }
  static bool Complete() {
    return run_->ok() && static_cast<int>(run_->snaps.size()) == snapsWanted_;
  }

  static GameDir* dir_;
  static RunResult* run_;
  static Landmarks at_;
  static int snapsWanted_;
};
GameDir* WholeGame::dir_ = nullptr;
RunResult* WholeGame::run_ = nullptr;
Landmarks WholeGame::at_;
int WholeGame::snapsWanted_ = 0;

TEST_F(WholeGame, PlaysToTheEndAndLeavesAClearedScreen) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  EXPECT_FALSE(run_->starved);
  EXPECT_EQ(run_->exitCode, 0);
  EXPECT_EQ(static_cast<int>(run_->snaps.size()), snapsWanted_);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(run_->final.Row(row), std::string(80, ' ')) << row;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col)
      ASSERT_EQ(run_->final.Attr(col, row), 0x07) << col << "," << row;
  // An ASSERT in the loop above stops at the first wrong cell; EXPECT could print up to 2000
  // failures.
  EXPECT_TRUE(run_->final.cursorVisible);
  EXPECT_FALSE(run_->final.Contains("DOOD"));
  EXPECT_TRUE(run_->out.empty()) << run_->out;
  // The files the game starts from are left as they were.
  GameDir fresh;
  // A new GameDir writes the same starting bytes, so it serves as the reference.
  for (const char* name : {"snorkade.ini", "Snorkade.doc", "SNORKADE.DAT"})
    EXPECT_EQ(dir_->Read(name), fresh.Read(name)) << name;
}

TEST_F(WholeGame, EachChapterHandsOverToTheNext) {
  ASSERT_TRUE(Complete()) << Explain(*run_);
  EXPECT_EQ(At(at_.title).Text(1, 1, 21), "Het is : Gepatenteerd");
  EXPECT_EQ(At(at_.title).timeMs, 0);

  // The sofa's question goes below the opening's last line.
  const Snap& sofa = At(at_.secondChapter);
  EXPECT_EQ(sofa.FindRow("JE HEBT HET EERSTE DEEL VAN HET SPEL UITGESPEELD!"),
            6)
      << sofa.Dump();
  // FindRow returns 0 for absent text, so this proves both that the question is there and that it
  // is below row 6.
  EXPECT_GT(sofa.FindRow("doe je weer ?"), 6);

  EXPECT_FALSE(At(at_.braked).Contains("KRAAAAAK!"));
  EXPECT_TRUE(At(at_.braked).cursorVisible);
  EXPECT_TRUE(At(at_.cryForHelp).Contains("Kreet om hulp!"));
  EXPECT_EQ(At(at_.alienHit).FindRow("Je hebt de alien doodgeschoten"), 2)
      << At(at_.alienHit).Dump();

  const Snap& chase = At(at_.chaseDone);
  EXPECT_EQ(chase.Text(31, 5, 19), "Je hebt het gehaald") << chase.Dump();

  EXPECT_TRUE(At(at_.awake).Contains("nachtmerrie")) << At(at_.awake).Dump();
  EXPECT_EQ(At(at_.flight).Text(1, 10, 23), "Je kijkt achterom en...")
      << At(at_.flight).Dump();
  EXPECT_EQ(At(at_.wiseManDone).FindRow("Snorkade"), 13)
      << At(at_.wiseManDone).Dump();

  EXPECT_EQ(At(at_.castTitle).FindRow("The Cast"), 13)
      << At(at_.castTitle).Dump();
  EXPECT_EQ(At(at_.creditsFirstBlock).Text(36, 13, 8), "Story by")
      << At(at_.creditsFirstBlock).Dump();
  EXPECT_TRUE(At(at_.farewell).Contains("! DOEI !")) << At(at_.farewell).Dump();
}

TEST_F(WholeGame, FixedTimeSectionsTakeTheirTime) {
  ASSERT_TRUE(Complete()) << Explain(*run_);
  // Both snapshots are taken at key waits and the key between them takes no virtual time, so the
  // difference is purely the game's own pauses.
  EXPECT_EQ(At(at_.awake).timeMs - At(at_.beforeDream).timeMs, 18500);
  EXPECT_EQ(At(at_.flight).timeMs - At(at_.beforeDance).timeMs, 14000);
  EXPECT_EQ(At(at_.chaseDone).timeMs - At(at_.beforeChase).timeMs,
            250 * chapter09::kRow);
  // Cast roll, credits, then the farewell to the end of the cycle in which
  // the key came.
  const long long end =
      At(at_.wiseManDone).timeMs + kCastRollMs + kCreditsMs + kFarewellCycleMs;
  // The script's q arrives 950 + 35660 + 29400 + 100 = 66110 ms after the wise man. Cast and
  // credits take 65410, so it falls 700 ms into the farewell, which still completes its 2000 ms
  // cycle: the end is at 67410.
  EXPECT_EQ(run_->endTimeMs, end);
  // Untimed keys take no time: the rest is the game's own pauses.
  EXPECT_GT(run_->endTimeMs, 3 * 60 * 1000);
  // The end time above is relative to the wise man, so these bounds are what limits the total,
  // including pauses in earlier chapters that have no exact check.
  EXPECT_LT(run_->endTimeMs, 4 * 60 * 1000);
}

}  // namespace
