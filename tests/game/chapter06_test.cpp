// The shooting game in space. A frame takes 50 virtual ms; a key that
// arrives during frame k's pause (k from 0) is read at its end, when the
// target strip stands at column 77 - k.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

const char kHit[] = "Je hebt de alien doodgeschoten";
const char kMissed[] = "Je hebt de alien gemist";
const char kNoShot[] = "Je schiet niet";
// Enough keys for the rest of the story, a snap at every wait.
const char kStory[] =
    "snap x snap x snap x snap x snap x snap x snap x snap x snap x snap x";

void Space() {
  Chapter06Space();
  MoveTo(1, 25);
  Write("RETURNED");
}

std::string AtFrame(int k, const std::string& key) {
  return " @" + std::to_string(50 * k + 25) + " " + key;
}

const Snap* Find(const RunResult& r, const char* text) {
  for (const Snap& s : r.snaps)
    if (s.Contains(text)) return &s;
  return nullptr;
}

TEST(ShootingGame, IntroductionEndsWithTheNote) {
  RunResult r = RunHeadless(Space, std::string("snap x ") + kStory);
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& intro = r.snaps[0];
  for (int row : {1, 6, 10}) EXPECT_EQ(intro.Row(row), std::string(80, ' '));
  for (int row = 2; row <= 5; ++row)
    EXPECT_NE(intro.Char(1, row), ' ') << row << intro.Dump();
  EXPECT_EQ(intro.Text(1, 7, 7), "NOTE : ");
  EXPECT_NE(intro.Row(8).find("maar één keer schieten"), std::string::npos)
      << intro.Row(8);
  EXPECT_EQ(intro.Text(1, 9, 36), "Je moet met de spatiebalk schieten. ");
  EXPECT_TRUE(intro.cursorVisible);
}

TEST(ShootingGame, TipUnderEachFaceHits) {
  // The gun tip stays in column 10: frames 68, 69 and 70 put the first,
  // middle and last face there.
  for (int k : {68, 69, 70}) {
    RunResult r = RunHeadless(Space, "x" + AtFrame(k, "Space") + " " + kStory);
    ASSERT_TRUE(r.ok()) << Explain(r);
    const Snap* hit = Find(r, kHit);
    ASSERT_NE(hit, nullptr) << "frame " << k << Explain(r);
    EXPECT_EQ(hit->FindRow(kHit), 2);
    // Read at the end of frame k, then 14 rows of 25 ms; nothing after.
    EXPECT_EQ(hit->timeMs, 50 * (k + 1) + 14 * 25);
    EXPECT_FALSE(hit->cursorVisible);  // shown again after the game
    EXPECT_TRUE(r.final.Contains("RETURNED"));
    EXPECT_EQ(Find(r, kNoShot), nullptr);
  }
}

TEST(ShootingGame, ShotBesideTheFacesKills) {
  for (int k : {0, 67, 71, 75}) {
    RunResult r =
        RunHeadless(Space, "x" + AtFrame(k, "Space") + " snap x snap x");
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 2u) << Explain(r);
    EXPECT_EQ(r.snaps[0].FindRow(kMissed), 1) << r.snaps[0].Dump();
    EXPECT_TRUE(r.snaps[0].cursorVisible);
    EXPECT_TRUE(r.snaps[1].Contains("!! Jij bent DOOD !!"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.final.Contains("RETURNED"));
  }
}

TEST(ShootingGame, NoShotLetsTheTargetCrossAllFrames) {
  RunResult r = RunHeadless(Space, std::string("x @3775 snap ") + kStory);
  ASSERT_TRUE(r.ok()) << Explain(r);
  // Last frame: the strip at column 2, the gun hidden cursor and all.
  const Snap& last = r.snaps[0];
  EXPECT_EQ(last.Text(2, 1, 5), " ☺☺☺ ") << last.Dump();
  EXPECT_EQ(last.Text(7, 1, 74), std::string(74, ' '));
  EXPECT_FALSE(last.cursorVisible);
  EXPECT_EQ(last.Char(10, 15), '^');
  const Snap* none = Find(r, kNoShot);
  ASSERT_NE(none, nullptr) << Explain(r);
  EXPECT_EQ(none->FindRow(kNoShot), 1);
  EXPECT_EQ(none->timeMs, 76 * 50);
  // The story goes on as after a hit.
  const Snap* wow = Find(r, "Fantastisg, je hebt het overleeft. Maar wat nu ?");
  ASSERT_NE(wow, nullptr);
  EXPECT_EQ(wow->FindRow("Fantastisg"), 2);
  for (const char* label : {"ZWEEF", "NOG MEER ZWEEF", "NOG MEER MEER ZWEEF",
                            "THE SILENCE OF THE LAMP"}) {
    bool seen = false;
    for (const Snap& s : r.snaps)
      if (s.Text(30, 14, 50).rfind(std::string(label) + " ", 0) == 0 &&
          s.FindRow(label) == 14)
        seen = true;
    EXPECT_TRUE(seen) << label;
  }
  const Snap* word = Find(r, "█");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Char(11, 8), ' ');
  EXPECT_NE(word->Text(12, 8, 56).find("██"), std::string::npos);
  EXPECT_NE(word->Text(12, 16, 56).find("██"), std::string::npos);
  EXPECT_EQ(word->Row(7), std::string(80, ' '));
  EXPECT_EQ(word->Row(17), std::string(80, ' '));
  EXPECT_NE(Find(r, "!!! OH NEE !!!"), nullptr);
  EXPECT_TRUE(r.final.Contains("RETURNED"));
}

// The tip column after the given keys, one per frame from frame 0.
int TipAfter(const std::vector<std::string>& keys, int snapFrame) {
  std::string script = "x";
  for (size_t k = 0; k < keys.size(); ++k)
    script += AtFrame(static_cast<int>(k), keys[k]);
  script += " @" + std::to_string(50 * snapFrame + 25) + " snap";
  RunResult r = RunHeadless(Space, script + " " + kStory);
  EXPECT_TRUE(r.ok()) << Explain(r);
  if (r.snaps.empty()) return 0;
  const Snap& s = r.snaps[0];
  for (int c = 1; c <= 80; ++c)
    if (s.Char(c, 15) == '^') return c;
  return 0;
}

TEST(ShootingGame, SteeringKeys) {
  struct Case {
    std::vector<std::string> keys;
    int snapFrame;
    int tip;
  } cases[] = {
      {{"M", "M", "M", "m", "k", "K"}, 7, 12},  // capitals only
      {{"K"}, 2, 10},                           // left edge
      {{"Left", "Left"}, 3, 10},                // left edge
      {{"M"}, 2, 11},       // read at the end of frame 0, drawn at the end of 1
      {{"a", "M"}, 2, 10},  // "a" takes frame 0's one read and is dropped
      {{"a", "M"}, 3, 11},
      {{"Right"}, 2, 10},  // 0 read in frame 0, 77 in frame 1
      {{"Right"}, 3, 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TipAfter(c.keys, c.snapFrame), c.tip) << c.keys[0];
}

// The tip column at the first n snaps of a script.
std::vector<int> TipsAt(const std::string& script, size_t n) {
  RunResult r = RunHeadless(Space, script + " " + kStory);
  EXPECT_TRUE(r.ok()) << Explain(r);
  std::vector<int> tips;
  for (const Snap& s : r.snaps) {
    if (tips.size() == n) break;
    int tip = 0;
    for (int c = 1; c <= 80; ++c)
      if (s.Char(c, 15) == '^') tip = c;
    tips.push_back(tip);
  }
  return tips;
}

// Right held for 600 ms: 30 repeats 20 ms apart, while the game reads one
// code a frame, two a key. The 15 keystrokes it could not take yet are
// all that move the gun after the key is let go; the rest were dropped.
TEST(ShootingGame, AHeldArrowStopsTheGunSoonAfterItIsLetGo) {
  std::string script = "x";
  for (int i = 0; i < 30; ++i)
    script += " @" + std::to_string(25 + 20 * i) + " Right";
  for (int frame : {12, 42, 43, 70})
    script += " @" + std::to_string(50 * frame + 25) + " snap";
  // Column 10 plus one per key: 6 read while it is held, 15 after.
  EXPECT_EQ(TipsAt(script, 4), (std::vector<int>{15, 30, 31, 31}));
}

TEST(ShootingGame, RightEdgeAtColumn61) {
  std::string script = "x";
  for (int k = 0; k < 70; ++k) script += AtFrame(k, "M");
  script += AtFrame(71, "snap");
  RunResult r = RunHeadless(Space, script + " " + kStory);
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& s = r.snaps[0];
  EXPECT_EQ(s.Char(70, 15), '^') << s.Dump();
  EXPECT_EQ(s.Text(61, 24, 20), " (______/ \\______)  ") << s.Dump();
  for (int row = 15; row <= 24; ++row) EXPECT_EQ(s.Char(60, row), ' ');
}

}  // namespace
