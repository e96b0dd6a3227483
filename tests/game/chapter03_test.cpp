// The crash: the post office, the unannounced brake test and both ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

const auto Crash = Returning(Chapter03Crash);

// The left column of the car picture on the screen, found by its body's
// top-left corner on row 12; 0 when no car is there.
int CarColumn(const Snap& s) {
  for (int col = 1; col <= 80; ++col)
    if (s.Char(col, 12) == 0xC9) return col - 1;
  return 0;
}

TEST(Chapter03, DrawsThePostOffice) {
  RunResult r = RunHeadless(Crash, "@100 snap x j a b c");
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& s = r.snaps.at(0);
  struct Cell {
    int col, row;
    uint8_t code;
  } cells[] = {
      {30, 8, 0xC9},  {60, 8, 0xBB},  {30, 14, 0xC8},
      {60, 14, 0xBC},  // building
      {35, 4, 0xC9},  {55, 4, 0xBB},  {35, 8, 0xC8},
      {55, 8, 0xBC},  // sign
      {55, 11, 0xDA}, {59, 11, 0xBF}, {55, 14, 0xC0},
      {59, 14, 0xD9},  // door
      {33, 10, 0xDB}, {57, 10, 0xDB}, {33, 12, 0xDB},
      {51, 12, 0xDB},  // windows
      {34, 10, ' '},  {58, 10, ' '},  {54, 12, ' '},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(s.Char(c.col, c.row), c.code) << c.col << "," << c.row;
  EXPECT_EQ(s.Text(44, 5, 3), "PTT");
  EXPECT_EQ(s.Text(42, 6, 7), "maar nu");
  EXPECT_EQ(s.Text(44, 7, 3), "KPN");
  EXPECT_EQ(s.Text(33, 10, 25), "█  █  █  █  █  █  █  █  █");
}

TEST(Chapter03, TheApproachInVirtualTime) {
  // The body pauses 10 ms first; frame k is then drawn at 10 + (k - 1) *
  // 150 ms and tested at 10 + k * 150 ms.
  struct Case {
    const char* name;
    const char* script;  // up to the first wait after the approach
    int frames;
    bool braked;
    long long snapMs;  // when the checked screen is taken
  } cases[] = {
      // Typed ahead during the earlier pause: discarded before the approach.
      {"key typed ahead", "@5 x snap", 7, false, 1060},
      {"key in the first pause", "@100 x @149 snap snap", 1, true, 660},
      {"key at the end of the first pause", "@160 Up snap", 1, true, 660},
      {"key in the fourth pause", "@500 x snap", 4, true, 1110},
      {"key in the seventh pause", "@1050 x snap", 7, true, 1560},
      {"no key", "snap", 7, false, 1060},
      // Too late to brake: it only answers the wait at the crash.
      {"key after the last test", "@1061 snap @1061 x snap", 7, false, 1061},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script =
        std::string(c.script) + (c.braked ? " y" : " x j a b c");
    RunResult r = RunHeadless(Returning([] {
                                PauseMs(10);
                                Chapter03Crash();
                              }),
                              script);
    ASSERT_TRUE(r.ok()) << Explain(r);
    // Braked: the passage after the stop; otherwise the crash.
    const Snap& after = c.braked ? r.snaps.back() : r.snaps.front();
    if (c.braked) {
      EXPECT_EQ(r.exitCode, kReturned);
      EXPECT_EQ(after.timeMs, c.snapMs);
      EXPECT_TRUE(after.cursorVisible);
      // Four lines of passage from row 1.
      for (int row = 1; row <= 4; ++row)
        EXPECT_NE(after.Row(row), std::string(80, ' ')) << row;
      EXPECT_EQ(after.Row(5), std::string(80, ' '));
    } else {
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(after.timeMs, c.snapMs);
      EXPECT_EQ(CarColumn(after), c.frames) << after.Dump();
      EXPECT_TRUE(after.Contains("KRAAAAAK!")) << after.Dump();
      EXPECT_EQ(after.Attr(20, 12), 0x0E);  // yellow cloud
      EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!"));
    }
  }
}

TEST(Chapter03, BrakedCarStopsWhereItWas) {
  RunResult r = RunHeadless(Crash, "@400 x @649 snap y");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, kReturned);
  const Snap& s = r.snaps.at(0);
  EXPECT_EQ(CarColumn(s), 3);
  EXPECT_EQ(s.Char(10, 14), 9);  // wheels at car column + 7 and + 16
  EXPECT_EQ(s.Char(19, 14), 9);
  EXPECT_FALSE(s.Contains("KRAAAAAK!"));
}

TEST(Chapter03, TheQuestionTakesOnlyJOrN) {
  struct Case {
    const char* answer;
    bool coward;
  } cases[] = {{"J", false}, {"j", false}, {"N", true}, {"n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // x answers the crash; ignored keys; the answer; the rest.
    std::string script = std::string("x snap a y 1 Enter Esc Up Alt+J snap ") +
                         c.answer + (c.coward ? " @2540 snap snap k" : "") +
                         " snap w snap e d";
    RunResult r = RunHeadless(Crash, script);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    const Snap& question = r.snaps.at(0);
    EXPECT_EQ(question.Text(1, 5, 42),
              "Wil je naar je eigen hersens kijken? (J/N)");
    EXPECT_EQ(question.Row(4), std::string(80, ' '));
    EXPECT_EQ(std::memcmp(question.cells, r.snaps.at(1).cells, kScreenBytes),
              0);
    size_t next = 2;
    if (c.coward) {
      const Snap& watje = r.snaps.at(next++);
      EXPECT_EQ(watje.Text(37, 10, 11), "!! WATJE !!");
      EXPECT_EQ(watje.Attr(37, 10), 0x8B);  // light cyan, blinking
      const Snap& anyway = r.snaps.at(next++);
      EXPECT_EQ(anyway.timeMs, 1050 + 1500);
      EXPECT_FALSE(anyway.Contains("WATJE"));
      EXPECT_NE(anyway.Text(20, 5, 10), std::string(10, ' '));
      EXPECT_NE(anyway.Text(20, 6, 10), std::string(10, ' '));
      EXPECT_EQ(anyway.Attr(20, 5), 0x07);
    }
    const Snap& wall = r.snaps.at(next++);
    EXPECT_FALSE(wall.cursorVisible);
    EXPECT_EQ(wall.Char(23, 14), 0xDB);
    EXPECT_EQ(wall.Attr(23, 14), 0x0C);
    const Snap& end = r.snaps.at(next++);
    EXPECT_TRUE(end.cursorVisible);
    EXPECT_EQ(end.Row(5).substr(0, 20), "            The End.");
    EXPECT_EQ(end.Row(4), std::string(80, ' '));
    EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!"));
  }
}

// The six spatters for the seed of a fixed time of day, drawn column,
// row, character code.
struct Spatter {
  int col, row, code;
};
std::vector<Spatter> Spatters(TimeOfDay t) {
  uint32_t seed = (uint32_t(t.seconds * 256 + t.hundredths) << 16) |
                  uint32_t(t.hours * 256 + t.minutes);
  auto below = [&seed](uint32_t n) {
    seed = seed * 134775813u + 1u;
    return int((uint64_t(seed) * n) >> 32);
  };
  std::vector<Spatter> out;
  for (int i = 0; i < 6; ++i) {
    int col = 1 + below(80);
    int row = 1 + below(24);
    out.push_back({col, row, below(255)});
  }
  return out;
}

TEST(Chapter03, TheBrainsOnTheWall) {
  RunOptions opt;
  opt.timeOfDay = {20, 15, 30, 50};
  RunResult r = RunHeadless(Crash, "x j snap a b c", opt);
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& wall = r.snaps.at(0);

  // The bricks in light grey: joints from column 7, shifted from column 2.
  EXPECT_EQ(wall.Text(1, 1, 16), "      ║        ║");
  EXPECT_EQ(wall.Text(1, 3, 11), " ║        ║");
  EXPECT_EQ(wall.Text(1, 2, 7), "═╦════╩");
  EXPECT_EQ(wall.Text(1, 4, 7), "═╩════╦");
  EXPECT_EQ(wall.Text(1, 21, 16), "      ║        ║");
  EXPECT_EQ(wall.Text(1, 24, 7), "═╩════╦");
  EXPECT_EQ(wall.Char(79, 1), 0xBA);
  EXPECT_EQ(wall.Char(80, 1), ' ');
  EXPECT_EQ(wall.Attr(7, 1), 0x07);
  EXPECT_EQ(wall.Row(25), std::string(80, ' '));

  for (const Spatter& s : Spatters(opt.timeOfDay)) {
    EXPECT_EQ(wall.Char(s.col, s.row), s.code) << s.col << "," << s.row;
    EXPECT_EQ(wall.Attr(s.col, s.row), 0x0C) << s.col << "," << s.row;
  }

  // The smear from (10, 10) and the blob down to row 19, light red.
  struct Piece {
    int col, row, len;
  } pieces[] = {{10, 10, 11}, {10, 11, 13}, {21, 12, 10}, {22, 13, 10},
                {23, 14, 1},  {22, 15, 3},  {21, 16, 5},  {19, 17, 9},
                {19, 18, 9},  {22, 19, 3}};
  for (const Piece& p : pieces) {
    for (int col = p.col; col < p.col + p.len; ++col)
      EXPECT_EQ(wall.Attr(col, p.row), 0x0C) << col << "," << p.row;
    if (p.row >= 14) {
      std::string blocks;
      for (int i = 0; i < p.len; ++i) blocks += "█";
      EXPECT_EQ(wall.Text(p.col, p.row, p.len), blocks) << p.row;
    }
  }
}

TEST(Chapter03, SpatterCodesActAsControls) {
  // This seed's fifth spatter is a code 7 at (7, 9): a bell, not a glyph.
  RunOptions opt;
  opt.timeOfDay = {13, 37, 0, 0};
  std::vector<Spatter> spatters = Spatters(opt.timeOfDay);
  ASSERT_EQ(spatters[4].code, 7);
  RunResult r = RunHeadless(Crash, "x j snap a b c", opt);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.bells, 1);
  const Snap& wall = r.snaps.at(0);
  EXPECT_EQ(wall.Char(7, 9), 0xBA);
  EXPECT_EQ(wall.Attr(7, 9), 0x07);
}

}  // namespace
