// The screen toolkit, game build.
#include "kit/screenkit.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "kit/art.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Zero or a negative count gives the empty string, and a count above 255 is cut to 255, as 300 is
// here.
TEST(ScreenKit, RepeatCharCounts) {
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(RepeatChar('x', -5), "");
  EXPECT_EQ(RepeatChar('x', 3), "xxx");
  EXPECT_EQ(RepeatChar('x', 300).size(), 255u);
}

// Columns and rows count from 1, on a screen 80 wide. From column 78 "abc" fills 78 to 80 of row 3
// and "de" lands in columns 1 and 2 of row 4, still in colour 14.
TEST(ScreenKit, FastWriteRunsOnIntoTheNextRowAndKeepsTheCursor) {
  RunResult r = RunHeadless(
      [] {
        SetColor(14);
        MoveTo(78, 3);
        FastWrite("abcde");
        FastWrite("");
        // The cursor is looked at inside the program, so a wrong place is carried out as exit code
        // 1.
        if (CursorCol() != 78 || CursorRow() != 3) EndProgram(1);
      },
      "");
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(r.final.Text(78, 3, 3), "abc");
  EXPECT_EQ(r.final.Text(1, 4, 2), "de");
  EXPECT_EQ(r.final.Attr(2, 4), 14);
}

TEST(ScreenKit, Frames) {
  RunResult r = RunHeadless(
      [] {
        SetBackground(1);
        DoubleFrame(25, 12, 55, 18);
        if (CursorCol() != 25 || CursorRow() != 18) EndProgram(1);
        // The smallest box, two by two: four corners with no side between them.
        SingleFrame(10, 5, 11, 6);
        SingleFrame(2, 2, 6, 2);  // one row: the bottom line wins
      },
      "");
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(
      r.final.Text(25, 12, 31), "╔" + std::string() + [] {
        std::string s;
        for (int i = 0; i < 29; ++i) s += "═";
        return s;
      }() + "╗");
  EXPECT_EQ(r.final.Text(25, 15, 3), "║  ");
  // Background 1 in the high four bits, foreground 7 in the low ones.
  EXPECT_EQ(r.final.Attr(40, 15), 0x17);
  EXPECT_EQ(r.final.Text(55, 18, 1), "╝");
  EXPECT_EQ(r.final.Block(10, 5, 2, 2), "┌┐\n└┘\n");
  EXPECT_EQ(r.final.Text(2, 2, 5), "└───┘");
}

TEST(ScreenKit, CenterLine) {
  RunResult r = RunHeadless(
      [] {
        // The expected starts fit 40 minus half the length, rounded down: 19 gives column 31, 50
        // gives 15, 79 gives 1. With 80 it would be column 0, which is off the screen.
        CenterLine(3, std::string(19, 'a'));
        CenterLine(4, std::string(50, 'b'));
        CenterLine(5, std::string(79, 'c'));
        CenterLine(7, "");
        if (CursorCol() != 1 || CursorRow() != 8) EndProgram(1);
        MoveTo(5, 10);
        CenterLine(11, std::string(80, 'd'));  // rejected: at the cursor
      },
      "");
  EXPECT_EQ(r.exitCode, 0) << Explain(r);
  EXPECT_EQ(r.final.Text(30, 3, 2), " a");
  EXPECT_EQ(r.final.Text(14, 4, 2), " b");
  EXPECT_EQ(r.final.Text(1, 5, 1), "c");
  EXPECT_EQ(r.final.Text(5, 10, 2), "dd");
}

// The line end after the text on row 25 moves all rows up one: "onder" ends on row 24 and row 1 is
// lost.
TEST(ScreenKit, CenterLineOnTheLastRowScrollsTheScreen) {
  RunResult r = RunHeadless(
      [] {
        MoveTo(1, 1);
        Write("top");
        CenterLine(25, "onder");
      },
      "");
  EXPECT_EQ(r.final.Text(38, 24, 5), "onder");
  EXPECT_FALSE(r.final.Contains("top"));
}

TEST(Cp437, TextsAndPictures) {
  EXPECT_EQ(Cp437("Hé! ë ü ß ░▓█ ☺ ○"),
            "H\x82! \x89 \x81 \xE1 \xB0\xB2\xDB \x01 \x09");
  EXPECT_EQ(Cp437("ok\r\n"), "ok\r\n");
  EXPECT_EQ(Cp437("€"), "");  // no glyph: dropped
  EXPECT_EQ(Utf8FromCp437("\x01\xC9\xCD\xBB"), "☺╔═╗");
  Picture pic = Art(R"(
 ○ ○
  ▼  
\___/)");
  // The line break that opens the raw string is no row of the picture. Rows keep their own length,
  // 4 for the first, and the longest sets the width.
  ASSERT_EQ(pic.Height(), 3);
  EXPECT_EQ(pic.lines[0], " \x09 \x09");
  EXPECT_EQ(pic.lines[1], "  \x1F  ");
  EXPECT_EQ(pic.Width(), 5);
}

}  // namespace
