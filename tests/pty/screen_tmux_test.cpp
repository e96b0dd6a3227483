// What the player sees, read back from a real terminal emulator: the
// drive drawn with the shortest motions, a monochrome menu bar, and the
// last screen on terminals without a second screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "tests/pty/pty_session.h"
#include "tests/pty/tmux_screen.h"

namespace {

const std::vector<std::string> kWithoutDoc = {"snorkade.ini", "SNORKADE.DAT",
                                              "setup"};

class ScreenTmux : public TmuxTest {};

// Each terminal description offers other motions (insert, erase, none).
class DriveTmux : public TmuxTest,
                  public testing::WithParamInterface<const char*> {};

TEST_P(DriveTmux, TheDriveEndsWithTheCarWhereItStops) {
  GameCopy game;
  TmuxScreen t(game.Program(), GetParam());
  ASSERT_TRUE(t.started());
  ASSERT_TRUE(t.WaitFor("Gepatenteerd"));
  // The opening won, chapter 2's first answer, the passage's key.
  t.Type("xxabcdef\rabcdef\rxpak pik\rpak band\rplak pik\r");
  ASSERT_TRUE(t.WaitFor("doe je weer ?"));
  t.Type("1");
  ASSERT_TRUE(t.WaitFor("postkantoor"));
  t.Type("x");
  // The last frame: the car at columns 57 to 79, its wheels drawn last.
  std::string wheels = std::string(63, ' ') + "○        ○";
  ASSERT_TRUE(t.WaitFor(wheels, 15000));
  std::vector<std::string> rows = t.Rows();
  rows.resize(25);
  EXPECT_EQ(rows[10], std::string(64, ' ') + "/------\\");
  EXPECT_EQ(rows[11], std::string(57, ' ') + "╔════/       █  \\════╗");
  EXPECT_EQ(rows[12], std::string(57, ' ') + "╚════════════════════╝");
  EXPECT_EQ(rows[13], wheels);
  for (int r : {0, 1, 5, 9, 14, 20}) EXPECT_EQ(rows[r], "") << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(Terminals, DriveTmux,
                         testing::Values("xterm-256color", "linux", "vt100"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

// Each row of the notice ends between words, whatever the width.
TEST_F(ScreenTmux, TheSmallTerminalNoticeBreaksBetweenWords) {
  struct Case {
    int cols;
    std::vector<std::string> rows;
  } cases[] = {
      {60,
       {"Maak het venster groter: het spel heeft minstens 80 x 25",
        "tekens nodig."}},
      {30,
       {"Maak het venster groter: het", "spel heeft minstens 80 x 25",
        "tekens nodig."}},
      {8,
       {"Maak het", "venster", "groter:", "het spel", "heeft", "minstens",
        "80 x 25", "tekens", "nodig."}},
  };
  for (const Case& c : cases) {
    GameCopy game(kWithoutDoc);
    TmuxScreen t(game.Program(), "xterm-256color", c.cols, 12);
    ASSERT_TRUE(t.WaitFor("nodig.")) << c.cols;
    std::vector<std::string> rows = t.Rows();
    rows.resize(c.rows.size());
    EXPECT_EQ(rows, c.rows) << c.cols;
  }
}

TEST_F(ScreenTmux, WithoutColoursTheMenuBarStandsOutOfItsBox) {
  GameCopy game;
  std::string setup = game.AddProgram(GAME_DIR "/setup", "setup");
  TmuxScreen t(setup, "vt100");
  ASSERT_TRUE(t.WaitFor("Resolutie"));
  std::vector<std::string> rows = t.Rows();
  int bar = -1, other = -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (rows[r].find("Resolutie") != std::string::npos) bar = r;
    if (rows[r].find("Geluid") != std::string::npos) other = r;
  }
  ASSERT_GE(bar, 0);
  ASSERT_GE(other, 0);
  // Columns 35 to 45 (1-based) hold the bar; the box lies around it.
  std::vector<CellStyle> barRow = StyleColumns(t.StyledRow(bar));
  std::vector<CellStyle> boxRow = StyleColumns(t.StyledRow(other));
  barRow.resize(80);
  boxRow.resize(80);
  for (int c = 34; c < 45; ++c) {
    EXPECT_TRUE(barRow[c].reverse) << "bar column " << c + 1;
    EXPECT_FALSE(boxRow[c].reverse) << "box column " << c + 1;
  }
  EXPECT_FALSE(barRow[32].reverse) << "the box's frame beside the bar";
}

// The bar moved down: the cells it left are the box's blue again, text
// white on both, and the screen around the box black.
TEST_F(ScreenTmux, TheMovedMenuBarLeavesTheBoxItsColours) {
  GameCopy game;
  std::string setup = game.AddProgram(GAME_DIR "/setup", "setup");
  TmuxScreen t(setup, "xterm-256color");
  ASSERT_TRUE(t.WaitFor("Resolutie"));
  t.Type("\x1b[B");
  usleep(300000);
  std::vector<std::string> rows = t.Rows();
  int left = -1;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    if (rows[r].find("Resolutie") != std::string::npos) left = r;
  }
  ASSERT_GE(left, 0);
  std::vector<CellStyle> was = StyleColumns(t.StyledRow(left));
  std::vector<CellStyle> now = StyleColumns(t.StyledRow(left + 1));
  was.resize(80);
  now.resize(80);
  for (int c = 34; c < 45; ++c) {
    EXPECT_EQ(was[c].bg, 44) << "left by the bar, column " << c + 1;
    EXPECT_EQ(now[c].bg, 46) << "under the bar, column " << c + 1;
  }
  for (int c : {35, 36, 40}) {  // letters of both entries
    EXPECT_EQ(was[c].fg, 97) << c + 1;
    EXPECT_EQ(now[c].fg, 97) << c + 1;
  }
  EXPECT_EQ(was[10].bg, 40);
  EXPECT_EQ(now[10].bg, 40);
}

TEST_F(ScreenTmux, WithoutASecondScreenTheLastScreenShowsOnce) {
  for (const char* term : {"linux", "vt100"}) {
    SCOPED_TRACE(term);
    GameCopy game(kWithoutDoc);
    TmuxScreen t(game.Program(), term);
    ASSERT_TRUE(t.WaitFor("missen"));
    t.Type("x");
    ASSERT_TRUE(t.WaitForEnd());
    std::vector<std::string> rows = t.Rows(true);
    long count = std::count_if(rows.begin(), rows.end(), [](const auto& r) {
      return r.find("De volgende bestanden missen") != std::string::npos;
    });
    EXPECT_EQ(count, 1);
    // Nothing below the game's last line but the end of the pane.
    auto last = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
      return r.find("Het programma heeft deze bestanden nodig") !=
             std::string::npos;
    });
    ASSERT_NE(last, rows.end());
    for (auto r = last + 1; r != rows.end(); ++r) {
      EXPECT_TRUE(r->empty() || r->find("Pane is dead") != std::string::npos)
          << *r;
    }
  }
}

}  // namespace
