// The starship: the question, the chair and the warp that ends in pieces.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

const auto Starship = Returning(Chapter05Starship);

const std::string kBlank(80, ' ');

TEST(Chapter05, OnlyOneAndTwoAnswer) {
  struct Case {
    const char* answer;
    bool survives;
  } cases[] = {{"1", false}, {"Alt+N", false}, {"2", true}, {"Alt+M", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::string script = std::string("snap x Enter Esc 3 0 Up F2 Alt+B snap ") +
                         c.answer + " a b c d e f";
    RunResult r = RunHeadless(Starship, script);
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 2u);
    EXPECT_EQ(std::memcmp(r.snaps[0].cells, r.snaps[1].cells, kScreenBytes), 0);
    const Snap& q = r.snaps[0];
    EXPECT_EQ(q.Row(1), kBlank);
    EXPECT_EQ(q.Text(1, 9, 16), "Wat wil je doen?");
    EXPECT_EQ(q.Text(1, 11, 8), "  (1) : ");
    EXPECT_EQ(q.Text(1, 12, 8), "  (2) : ");
    if (c.survives) {
      EXPECT_EQ(r.exitCode, kReturned);
    } else {
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!"));
    }
  }
}

TEST(Chapter05, EveryKeyInTheMockMenuEndsTheGame) {
  // An extended key ends the menu on its first code; the death screen
  // takes the second.
  struct Case {
    const char* key;
    bool extended;
  } cases[] = {{"1", false}, {"2", false}, {"Esc", false}, {"Enter", false},
               {"q", false}, {"Up", true}, {"F1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The script ends with the key that the death screen needs.
    std::string script = std::string("1 snap x snap ") + c.key;
    if (!c.extended) script += " y";
    RunResult r = RunHeadless(Starship, script);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.snaps.size(), 2u);

    // Five lines from row 1, an empty row, the half sentence on row 7.
    const Snap& half = r.snaps[0];
    for (int row = 1; row <= 5; ++row) EXPECT_NE(half.Row(row), kBlank);
    EXPECT_EQ(half.Row(6), kBlank);
    std::string line = half.Row(7);
    size_t end = line.find_last_not_of(' ') + 1;
    EXPECT_EQ(line.substr(end - 3, 3), "...");
    EXPECT_EQ(half.cursorRow, 7);
    EXPECT_EQ(half.cursorCol, int(end) + 1);

    // The second half is nine characters behind it; then the menu.
    const Snap& menu = r.snaps[1];
    EXPECT_NE(menu.Text(1, 7, int(end)), std::string(end, ' '));
    EXPECT_EQ(menu.Text(int(end) + 1, 7, 1), " ");
    EXPECT_NE(menu.Char(int(end) + 9, 7), ' ');
    EXPECT_EQ(menu.Text(int(end) + 10, 7, 1), " ");
    EXPECT_EQ(menu.Row(8), kBlank);
    EXPECT_EQ(menu.Text(1, 9, 23), "Hoe wil je verder gaan?");
    EXPECT_EQ(menu.Row(10), kBlank);
    EXPECT_EQ(menu.Text(1, 11, 39), "   (1) - Opnieuw beginnen met het spel.");
    EXPECT_EQ(menu.Text(1, 12, 39), "   (2) - Opnieuw beginnen met het spel.");

    EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!"));
  }
}

// Answer 2 from the question to the cry for help, with a screen at every
// wait and two during the warp.
RunResult Voyage() {
  return RunHeadless(Starship,
                     "2 snap a snap b @15 snap @2099 snap snap c snap d snap "
                     "e snap f");
}

TEST(Chapter05, TheWarpScreenAndTheShipMoving) {
  RunResult r = Voyage();
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, kReturned);
  ASSERT_EQ(r.snaps.size(), 8u);

  // Four lines from row 2, an empty row, five lines.
  const Snap& passage = r.snaps[0];
  EXPECT_EQ(passage.Row(1), kBlank);
  for (int row : {2, 3, 4, 5, 7, 8, 9, 10, 11})
    EXPECT_NE(passage.Row(row), kBlank) << row;
  EXPECT_EQ(passage.Row(6), kBlank);
  EXPECT_EQ(passage.Row(12), kBlank);

  const Snap& warp = r.snaps[1];
  EXPECT_EQ(warp.Text(35, 5, 16), "!! WARP SPEED !!");
  EXPECT_EQ(warp.Attr(35, 5), 0x84);  // red, blinking
  EXPECT_NE(warp.Text(20, 13, 10), std::string(10, ' '));
  EXPECT_NE(warp.Text(20, 14, 10), std::string(10, ' '));
  EXPECT_EQ(warp.Attr(20, 13), 0x07);

  // Pauses of 10, 20, ... ms: the second position is drawn at 10 ms and
  // the third at 30 ms, so at 15 ms the ship stands at column 2.
  const Snap& moving = r.snaps[2];
  EXPECT_FALSE(moving.cursorVisible);
  EXPECT_EQ(moving.Text(3, 12, 10), "≡≡≡≡≡≡≡≡≡≡");
  EXPECT_EQ(moving.Attr(3, 12), 0x8C);
  EXPECT_EQ(moving.Attr(4, 12), 0x07);
  EXPECT_EQ(moving.Text(1, 12, 2), "  ");

  // The last position, column 20, stands from 1900 ms to 2100 ms.
  const Snap& last = r.snaps[3];
  EXPECT_EQ(last.Text(1, 12, 20), std::string(20, ' '));
  EXPECT_EQ(last.Text(21, 12, 10), "≡≡≡≡≡≡≡≡≡≡");
  EXPECT_EQ(last.Attr(21, 12), 0x8C);
  EXPECT_EQ(last.Attr(22, 12), 0x07);
  for (int row = 1; row <= 25; ++row) {
    if (row >= 10 && row <= 15) continue;
    EXPECT_EQ(last.Row(row), kBlank) << row;
  }
  // Nothing beyond the ship's 35 columns.
  for (int row = 10; row <= 15; ++row)
    EXPECT_EQ(last.Text(55, row, 26), std::string(26, ' ')) << row;

  const Snap& terrible = r.snaps[4];
  EXPECT_EQ(terrible.timeMs, 2100);
  EXPECT_NE(terrible.Text(20, 5, 10), std::string(10, ' '));
  EXPECT_EQ(
      std::memcmp(terrible.cells + 9 * 160, last.cells + 9 * 160, 6 * 160), 0);
}

TEST(Chapter05, TheShipFallsApart) {
  RunResult r = Voyage();
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& before = r.snaps.at(4);
  const Snap& after = r.snaps.at(5);

  // Each piece of columns 20 to 45 falls (25 - row) rows of 10 ms.
  long long fallMs = 0;
  for (int row = 10; row <= 15; ++row)
    for (int col = 20; col <= 45; ++col)
      if (before.Char(col, row) != ' ') fallMs += (25 - row) * 10;
  ASSERT_GT(fallMs, 0);
  EXPECT_EQ(after.timeMs - before.timeMs, fallMs);

  for (int row = 10; row <= 15; ++row) {
    EXPECT_EQ(after.Text(20, row, 26), std::string(26, ' ')) << row;
    // The front of the ship stays, in the colours it had.
    for (int col = 46; col <= 54; ++col) {
      EXPECT_EQ(after.Char(col, row), before.Char(col, row));
      EXPECT_EQ(after.Attr(col, row), before.Attr(col, row));
    }
  }
  // Nothing scrolled, nothing was left on the way down.
  EXPECT_EQ(after.Row(5), before.Row(5));
  for (int row = 16; row <= 25; ++row) {
    if (row == 22 || row == 23) continue;
    EXPECT_EQ(after.Row(row), kBlank) << row;
  }
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(after.Attr(col, 25), 0x07);

  // Two lines from column 8, cursor shown again.
  EXPECT_TRUE(after.cursorVisible);
  EXPECT_EQ(after.Text(1, 22, 7), std::string(7, ' '));
  EXPECT_NE(after.Char(8, 22), ' ');
  EXPECT_NE(after.Char(8, 23), ' ');
}

TEST(Chapter05, DriftingIntoSpace) {
  RunResult r = Voyage();
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& wreck = r.snaps.at(5);

  // The two lines blanked with 72 blanks, one new line on row 22.
  const Snap& sucked = r.snaps.at(6);
  EXPECT_NE(sucked.Char(8, 22), ' ');
  EXPECT_EQ(sucked.Row(23), kBlank);
  EXPECT_EQ(sucked.timeMs, wreck.timeMs);

  // Five positions of 250 ms; the figure ends on rows 15 to 22.
  const Snap& help = r.snaps.at(7);
  EXPECT_EQ(help.timeMs - sucked.timeMs, 5 * 250);
  EXPECT_TRUE(help.cursorVisible);
  EXPECT_EQ(help.Text(34, 14, 7), std::string(7, ' '));
  for (int row = 15; row <= 22; ++row) {
    EXPECT_NE(help.Text(34, row, 7), std::string(7, ' ')) << row;
    EXPECT_EQ(help.Text(1, row, 33), std::string(33, ' ')) << row;
  }
  EXPECT_EQ(help.Row(23), kBlank);
  EXPECT_EQ(help.Text(1, 22, 33), std::string(33, ' '));
  EXPECT_EQ(help.Text(41, 22, 40), std::string(40, ' '));

  // The bubble: rows 15 to 18 from column 43, the cry inside on row 16.
  EXPECT_EQ(help.Text(48, 16, 14), "Kreet om hulp!") << help.Dump();
  for (int row = 15; row <= 18; ++row) {
    EXPECT_NE(help.Text(43, row, 23), std::string(23, ' ')) << row;
    EXPECT_EQ(help.Text(66, row, 15), std::string(15, ' ')) << row;
  }
  EXPECT_EQ(help.Row(19).substr(42), std::string(38, ' '));
  // Everything that is left is light grey.
  for (int row = 1; row <= 25; ++row)
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(help.Attr(c, row), 0x07);
  EXPECT_EQ(std::memcmp(help.cells, r.final.cells, kScreenBytes), 0);
}

TEST(Chapters02To05, PlayOneAfterAnother) {
  // The drive ends at 5700 ms; a key at 5800 brakes in the first frame.
  RunResult r = RunHeadless(Returning([] {
                              Chapter02Sofa();
                              Chapter03Crash();
                              Chapter04Brains();
                              Chapter05Starship();
                            }),
                            "1 x @5800 b y  a b c 2 d  2 a b c d e snap f");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, kReturned);
  ASSERT_EQ(r.snaps.size(), 1u);
  EXPECT_TRUE(r.snaps[0].Contains("Kreet om hulp!"));
  EXPECT_TRUE(r.final.cursorVisible);
}

}  // namespace
