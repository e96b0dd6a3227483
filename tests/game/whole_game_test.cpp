// The whole game, from the start-up check to the last cleared screen, with
// one key script that survives every chapter.
#include <gtest/gtest.h>

#include <string>

#include "game/shell.h"
#include "tests/game/chapter01_script.h"
#include "tests/game/chapter09_path.h"
#include "tests/harness.h"

namespace {

// Virtual time of the parts that run without keys at the end.
constexpr long long kCastRollMs = 34810;
constexpr long long kCreditsMs = 30600;
constexpr long long kFarewellCycleMs = 2000;

// The key script, with named snapshots taken where the game waits.
struct Script {
  std::string text;
  int snaps = 0;

  int Snap() {
    text += "snap ";
    return snaps++;
  }
  // A snapshot at a time from the last arrival.
  int SnapAfter(long long ms) {
    text += "wait " + std::to_string(ms) + " snap ";
    return snaps++;
  }
  void Keys(int n, const std::string& key) {
    for (int i = 0; i < n; ++i) text += key + " ";
  }
  void Add(const std::string& tokens) { text += tokens + " "; }
};

struct Landmarks {
  int title, secondChapter, braked, cryForHelp, alienHit, beforeChase,
      chaseDone;
  int beforeDream, awake, beforeDance, flight, wiseManDone;
  int castTitle, creditsFirstBlock, farewell;
};

Script WinningScript(Landmarks& at) {
  Script s;
  at.title = s.Snap();
  s.Add(chapter01::kToParser + chapter01::kWin);

  // The sofa: stay put, then the passage before the drive.
  at.secondChapter = s.Snap();
  s.Keys(2, "1");
  // The crash: brake in the first frame of the approach, after the drive.
  s.Add("wait 5800 b");
  at.braked = s.Snap();
  s.Add("y");
  s.Keys(5, "2");  // the brains
  s.Keys(6, "2");  // the starship
  at.cryForHelp = s.Snap();
  s.Add("2");

  // Space: frame 69 of the shooting game puts the middle face over the gun.
  s.Add("x wait 3475 Space");
  at.alienHit = s.Snap();
  s.Keys(9, "x");

  s.Keys(21, "2");  // the cellar: the tablecloth
  s.Keys(8, "2");   // the beach: eighteen or older

  // The chase along a planned path.
  chapter09::Crowd crowd(250);
  auto path = chapter09::PlanRun(crowd, 250, false);
  at.beforeChase = s.Snap();
  if (path) {
    chapter09::Timed steering;
    steering.Steer(*path);
    s.Add("x" + steering.RelativeScript());
  }
  at.chaseDone = s.Snap();
  s.Add("x");

  s.Keys(77, "n");  // the hide-out: every joke, and no joke of our own
  s.Keys(4, "a");   // the park
  s.Keys(9, "a");   // the tram

  s.Keys(3, "a");  // the shop and home
  at.beforeDream = s.Snap();
  s.Add("a");
  at.awake = s.Snap();
  s.Keys(5, "a");

  at.beforeDance = s.Snap();
  s.Add("a");
  at.flight = s.Snap();
  s.Keys(10, "a");

  s.Keys(28, "a");  // the wise man
  at.wiseManDone = s.Snap();
  s.Add("a");

  // No key is read from here on; the farewell ends on one typed during it.
  at.castTitle = s.SnapAfter(950);
  at.creditsFirstBlock = s.SnapAfter(kCastRollMs + 1800 - 950);
  at.farewell = s.SnapAfter(kCreditsMs - 1800 + 600);
  s.Add("wait 100 q");
  return s;
}

class WholeGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new GameDir;
    Script s = WinningScript(at_);
    run_ = new RunResult(RunHeadless([] { GameMain(); }, s.text, *dir_));
    snapsWanted_ = s.snaps;
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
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
  EXPECT_TRUE(run_->final.cursorVisible);
  EXPECT_FALSE(run_->final.Contains("DOOD"));
  EXPECT_TRUE(run_->out.empty()) << run_->out;
  // The files the game starts from are left as they were.
  GameDir fresh;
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
  EXPECT_EQ(At(at_.awake).timeMs - At(at_.beforeDream).timeMs, 18500);
  EXPECT_EQ(At(at_.flight).timeMs - At(at_.beforeDance).timeMs, 14000);
  EXPECT_EQ(At(at_.chaseDone).timeMs - At(at_.beforeChase).timeMs,
            250 * chapter09::kRow);
  // Cast roll, credits, then the farewell to the end of the cycle in which
  // the key came.
  const long long end =
      At(at_.wiseManDone).timeMs + kCastRollMs + kCreditsMs + kFarewellCycleMs;
  EXPECT_EQ(run_->endTimeMs, end);
  // Untimed keys take no time: the rest is the game's own pauses.
  EXPECT_GT(run_->endTimeMs, 3 * 60 * 1000);
  EXPECT_LT(run_->endTimeMs, 4 * 60 * 1000);
}

}  // namespace
