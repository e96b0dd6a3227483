// The chase, run with the fixed time of day of the harness (so a fixed
// random sequence) and a row of 100 virtual ms (the default settings).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "game/chapters.h"
#include "tests/game/chapter09_path.h"
#include "tests/harness.h"

using namespace console;

namespace {

using namespace chapter09;

const char kMadeIt[] = "Je hebt het gehaald";

void Chase() {
  Chapter09Chase();
  MoveTo(1, 25);
  Write("RETURNED");
}

TEST(Chase, UntouchedRunOf250RowsMakesIt) {
  Crowd crowd(250);
  auto path = PlanRun(crowd, 250, false);
  ASSERT_TRUE(path);
  GameDir dir;
  Timed t;
  t.Steer(*path);
  for (int rows : {1, 2, 3, 4, 5, 6, 248, 249}) t.StatusSnap(rows);
  RunResult r = RunHeadless(Chase, t.Script("x", "snap x"), dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 9u) << Explain(r);
  const char* status[] = {"  0", "  1", "  1", "  2",
                          "  2", "  2", " 99", "100"};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(r.snaps[i].Text(1, 25, 23),
              std::string("Percent complete : ") + status[i] + "%")
        << r.snaps[i].Dump();
  const Snap& done = r.snaps[8];
  EXPECT_EQ(done.Text(31, 5, 19), kMadeIt) << done.Dump();
  EXPECT_EQ(done.timeMs, 250 * kRow);
  EXPECT_TRUE(done.cursorVisible);
  EXPECT_TRUE(r.final.Contains("RETURNED"));
}
// The four key waits after a catch: caught screen, rising soul, closing
// passage, death screen.
const char kCaughtKeys[] = "snap x snap x snap x snap x";

void ExpectCaught(const RunResult& r, const char* percent, long long atMs) {
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_GE(r.snaps.size(), 4u) << Explain(r);
  const Snap& caught = r.snaps[r.snaps.size() - 4];
  EXPECT_EQ(caught.Text(29, 5, 23), "Ze hebben je te pakken!") << caught.Dump();
  EXPECT_EQ(caught.Text(10, 7, 25),
            std::string("Je hebt tot ") + percent + "% gehaald.")
      << caught.Dump();
  EXPECT_EQ(caught.timeMs, atMs);
  EXPECT_TRUE(r.snaps.back().Contains("!! Jij bent DOOD !!"));
  EXPECT_FALSE(r.final.Contains("RETURNED"));
}

TEST(Chase, FirstPossibleCatchIsOnRow24At10Percent) {
  Crowd crowd(24);
  ASSERT_EQ(crowd.rows[1][42], 1);  // a pursuer right of the start
  GameDir dir;
  // One step right in the first row; a key typed during the pause before
  // the caught screen is thrown away.
  RunResult r = RunHeadless(
      Chase, std::string("x @50 Right @2350 snap @3000 y ") + kCaughtKeys, dir);
  ExpectCaught(r, " 10", 24 * kRow + 1000);
  EXPECT_EQ(r.snaps[0].Text(1, 25, 23), "Percent complete :   9%");
  const Snap& soul = r.snaps[2];
  EXPECT_EQ(soul.Text(35, 1, 13), "  ___________") << soul.Dump();
  EXPECT_EQ(soul.Text(35, 11, 17), std::string(17, ' '));
  EXPECT_FALSE(soul.Contains("Ze hebben"));
}

// Each used row holds one line placed as CenterLine places it.
void ExpectCentredLines(const Snap& s, const std::vector<int>& rows) {
  EXPECT_EQ(s.UsedRows(), rows) << s.Dump();
  for (int row : rows) {
    const std::string line = Cp437(s.Row(row));
    const int first = static_cast<int>(line.find_first_not_of(' '));
    const int length = static_cast<int>(line.find_last_not_of(' ')) - first + 1;
    EXPECT_EQ(first + 1, 40 - length / 2)
        << "row " << row << ": " << s.Row(row);
  }
}

TEST(Chase, IntroductionAndClosingPassage) {
  GameDir dir;
  RunResult r = RunHeadless(Chase, std::string("snap x ") + kCaughtKeys, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 5u);
  const Snap& intro = r.snaps[0];
  ExpectCentredLines(intro, {5, 6, 7, 8, 10, 11, 13});
  EXPECT_NE(intro.Row(11).find("één uitweg"), std::string::npos)
      << intro.Row(11);
  EXPECT_EQ(intro.cursorRow, 14);
  EXPECT_EQ(intro.cursorCol, 1);

  // After the rising soul: three lines, then the death screen.
  const Snap& closing = r.snaps[3];
  ExpectCentredLines(closing, {5, 6, 7});
  EXPECT_TRUE(closing.cursorVisible);
  EXPECT_TRUE(r.snaps[4].Contains("!! Jij bent DOOD !!"));
}

TEST(Chase, TouchOnRow250CountsAsCaughtAt100) {
  Crowd crowd(250);
  auto path = PlanRun(crowd, 250, true);
  ASSERT_TRUE(path);
  GameDir dir;
  Timed t;
  t.Steer(*path);
  RunResult r = RunHeadless(Chase, t.Script("x", kCaughtKeys), dir);
  ExpectCaught(r, "100", 250 * kRow + 1000);
}

TEST(Chase, StandingStillIsCaughtByTheFirstPursuerInHisColumn) {
  Crowd crowd(40);
  int row = 24;
  while (crowd.AtPlayerRow(row, 41) == 0) ++row;
  GameDir dir;
  RunResult r = RunHeadless(Chase, std::string("x ") + kCaughtKeys, dir);
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3ld", std::lround(row * 0.4));
  ExpectCaught(r, percent, row * kRow + 1000);
}

// Steering within one row, taken at once, before the collision test.
TEST(Chase, TwoKeysInOneRowMoveTwoColumns) {
  Crowd crowd(24);
  int target = 0;  // a pursuer with two free cells on its left
  for (int c = 5; c <= 60 && !target; ++c)
    if (crowd.rows[1][c] == 1 && !crowd.rows[1][c - 1] && !crowd.rows[1][c - 2])
      target = c;
  ASSERT_NE(target, 0);
  const int start = target - 2;
  struct Case {
    const char* keys;
    bool caught;
  } cases[] = {{"@2350 Right @2360 M", true}, {"@2350 Right", false}};
  for (const Case& c : cases) {
    std::string script = "x";
    for (int i = 0; i < std::abs(start - 41); ++i)
      script += start > 41 ? " @50 Right" : " @50 Left";
    script += " @60 snap ";
    script += c.keys;
    script += " @2370 snap";
    script += c.caught ? std::string(" ") + kCaughtKeys : " @2450 snap";
    GameDir dir;
    RunResult r = RunHeadless(Chase, script + " x x x x", dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    // Each key is taken as it comes, in the middle of the row.
    EXPECT_EQ(r.snaps[0].Char(start, 24), 2) << r.snaps[0].Dump();
    EXPECT_EQ(r.snaps[0].Attr(start, 24), 0x0C);
    if (start != 41) {
      EXPECT_EQ(r.snaps[0].Char(41, 24), 0);
    }
    const int moved = c.caught ? 2 : 1;
    EXPECT_EQ(r.snaps[1].Char(start + moved, 24), 2) << r.snaps[1].Dump();
    if (c.caught) {
      ExpectCaught(r, " 10", 24 * kRow + 1000);
    } else {
      EXPECT_EQ(r.snaps[2].Text(1, 25, 23), "Percent complete :  10%")
          << r.snaps[2].Dump();
    }
  }
}

TEST(Chase, StepOntoWhatIsAlreadyInHisRowIsNoCollision) {
  Crowd crowd(250);
  // Find a row m whose row-24 content has a pursuer beside a free cell the
  // player can stand on, and plan through it with the step onto it.
  for (int m = 30; m < 240; ++m) {
    for (int c = 3; c <= 78; ++c) {
      if (crowd.AtPlayerRow(m, c) != 1 || crowd.AtPlayerRow(m + 1, c) != 0)
        continue;
      for (int from : {c - 1, c + 1}) {
        if (crowd.AtPlayerRow(m, from) != 0) continue;
        std::vector<int> fixed(251, 0);
        fixed[m] = from;
        fixed[m + 1] = c;
        auto path = PlanRun(crowd, 250, false, fixed);
        if (!path) continue;
        GameDir dir;
        Timed t;
        t.Steer(*path);
        t.Add(m * kRow + 10, "snap");  // before the step
        t.Add(m * kRow + 60, "snap");  // after it
        RunResult r = RunHeadless(Chase, t.Script("x", "snap x"), dir);
        ASSERT_TRUE(r.ok()) << Explain(r);
        ASSERT_EQ(r.snaps.size(), 3u);
        EXPECT_EQ(r.snaps[0].Char(c, 24), 1) << r.snaps[0].Dump();
        EXPECT_EQ(r.snaps[1].Char(c, 24), 2) << r.snaps[1].Dump();
        EXPECT_EQ(r.snaps[2].Text(31, 5, 19), kMadeIt) << r.snaps[2].Dump();
        return;
      }
    }
  }
  FAIL() << "no row with a pursuer to step onto";
}

// Right held for 400 ms, 20 repeats 20 ms apart, on the first rows where
// nothing can reach him yet: each repeat moves him as it comes, and he
// stops when the key is let go.
TEST(Chase, AHeldArrowMovesAtEachRepeatAndStopsWhenLetGo) {
  Timed t;
  for (int i = 0; i < 20; ++i) t.Add(50 + 20 * i, "Right");
  for (long ms : {245, 445, 1500}) t.Add(ms, "snap");
  GameDir dir;
  RunResult r = RunHeadless(Chase, t.Script("x", "x x x x x"), dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_GE(r.snaps.size(), 3u);
  for (auto [snap, col] : {std::pair{0, 51}, {1, 61}, {2, 61}})
    EXPECT_EQ(r.snaps[snap].Char(col, 24), 2) << r.snaps[snap].Dump();
}

// He stays within the 80 columns; the walls catch him at the edges.
TEST(Chase, EdgesKeepThePlayerOnTheScreen) {
  struct Case {
    const char* key;
    int col;
  } cases[] = {{"Left", 1}, {"Right", 80}};
  for (const Case& c : cases) {
    std::string script = "x";
    for (int i = 0; i < 50; ++i) script += std::string(" @50 ") + c.key;
    script += " @150 snap ";
    GameDir dir;
    RunResult r = RunHeadless(Chase, script + kCaughtKeys, dir);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.snaps[0].Char(c.col, 24), 2) << r.snaps[0].Dump();
    ExpectCaught(r, " 10", 24 * kRow + 1000);
  }
}

std::string Real6File(std::array<uint8_t, 6> b) {
  return std::string(b.begin(), b.end());
}

// Standing still he is caught on the same row whatever the pace, so the
// caught screen comes after that many rows of the pace plus a second.
TEST(Chase, PaceOfEachSpeedValue) {
  Crowd crowd(40);
  int row = 24;
  while (crowd.AtPlayerRow(row, 41) == 0) ++row;
  struct Case {
    const char* name;
    std::array<uint8_t, 6> bytes;
    long rowMs;
  } cases[] = {
      {"286", {0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03}, 55},
      {"386", {0x76, 0x1B, 0x0D, 0xE0, 0x2D, 0x10}, 54},
      {"486", {0x74, 0xAA, 0x82, 0x51, 0x49, 0x1D}, 70},
      {"Pentium 100", {0x72, 0xE2, 0x58, 0x17, 0xB7, 0x51}, 87},
      {"Pentium 200", {0x71, 0xE2, 0x58, 0x17, 0xB7, 0x51}, 100},
      {"zero", {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}, 100},
      {"negative", {0x71, 0xE2, 0x58, 0x17, 0xB7, 0xD1}, 100},
      {"huge", {0xFF, 0, 0, 0, 0, 0}, 40},
      {"tiny", {0x01, 0, 0, 0, 0, 0}, 250},
  };
  for (const Case& c : cases) {
    GameDir dir;
    dir.Write("snorkade.ini", Real6File(c.bytes));
    RunResult r = RunHeadless(Chase, std::string("x ") + kCaughtKeys, dir);
    ASSERT_TRUE(r.ok()) << c.name << Explain(r);
    EXPECT_EQ(r.snaps[0].timeMs, row * c.rowMs + 1000) << c.name;
  }
}

}  // namespace
