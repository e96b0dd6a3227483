// The cast roll as the player sees it: title, entries, colours, timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

bool BlankRow(const Snap& s, int row) { return s.BlankRow(row); }

std::vector<int> UsedRows(const Snap& s) { return s.UsedRows(); }

// The title ends at 3600 ms; entries 1 to 10 take 2000 ms each.
long long EntryStart(int entry) { return 3600 + (entry - 1) * 2000LL; }

TEST(CastRoll, TitleRisesWithoutTrailAndHaltsOnRowThirteen) {
  RunResult r = RunHeadless(
      CastRoll, "@50 snap @950 snap @2400 snap @2550 snap @3550 snap");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 5u);
  const int rows[] = {22, 13, 13, 12, 2};
  for (int i = 0; i < 5; ++i) {
    const Snap& s = r.snaps[i];
    EXPECT_EQ(UsedRows(s), std::vector<int>{rows[i]}) << s.Dump();
    EXPECT_EQ(s.Text(36, rows[i], 8), "The Cast");
    EXPECT_FALSE(s.cursorVisible);
  }
}

TEST(CastRoll, EntriesShowTheirCaptionsInOrderForTheirTimes) {
  struct Entry {
    long long at;
    int col;
    const char* caption;
  } entries[] = {
      {EntryStart(1) + 1000, 34, "Het autootje."},
      {EntryStart(2) + 1000, 25, "Het PTT maar nu KPN kantoortje."},
      {EntryStart(3) + 1000, 18,
       "Het muurtje met de hersens ertegenaan gespat."},
      {EntryStart(4) + 1000, 31, "Het kleine windje."},
      {EntryStart(5) + 1000, 33, "The Enterprise"},
      {EntryStart(6) + 1000, 36, "De barst."},
      {EntryStart(7) + 1000, 33, "Het piemeltje."},
      {EntryStart(8) + 1000, 31, "Het lekkere wijfie."},
      {EntryStart(9) + 1000, 35, "Het kwakje."},
      {EntryStart(10) + 1000, 33, "De schoonheid."},
      {23900, 33, "Het drummetje."},
      {25000, 31, "Het spermacelletje."},
      {26600, 38, "H.M."},
      {30000, 34, ""},
  };
  std::string script;
  for (const Entry& e : entries)
    script += " @" + std::to_string(e.at) + " snap";
  RunResult r = RunHeadless(CastRoll, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), std::size(entries));
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Snap& s = r.snaps[i];
    const std::string caption = entries[i].caption;
    if (caption.empty()) continue;
    EXPECT_EQ(s.Text(entries[i].col, 22, static_cast<int>(caption.size())),
              caption)
        << s.Dump();
    if (i != 2) {  // the wall's caption stands on the bricks
      EXPECT_EQ(s.Char(entries[i].col - 1, 22), ' ');
    }
  }
  // The drum entry is an empty screen but for its caption.
  EXPECT_EQ(UsedRows(r.snaps[10]), std::vector<int>{22});
  // The sleeper's caption is the fake name and a full stop, 12 characters.
  const Snap& sleeper = r.snaps[13];
  EXPECT_EQ(sleeper.Char(33, 22), ' ');
  EXPECT_NE(sleeper.Char(34, 22), ' ');
  EXPECT_EQ(sleeper.Char(45, 22), '.');
  EXPECT_EQ(sleeper.Char(46, 22), ' ');
  EXPECT_EQ(sleeper.Text(20, 15, 2), "║║");
  // About 35 seconds in all.
  EXPECT_EQ(r.endTimeMs, 34810);
}

// Where the pictures of entries 7 to 10 stand: the rows and columns of
// everything above the caption. A picture that only has to fit gives the
// limits it must stay within; the others must reach both edge columns.
TEST(CastRoll, PicturesOfTheMiddleEntriesKeepTheirPlace) {
  struct Case {
    int entry;
    int top, bottom, left, right;
    bool exact;
    int circles;  // cells of code 9
  } cases[] = {
      {7, 7, 16, 31, 47, true, 0},   // the member
      {8, 4, 19, 27, 51, true, 4},   // the woman: eyes, mouth, navel
      {9, 7, 15, 32, 49, false, 0},  // the splash, at most 18 columns
      {10, 1, 20, 9, 68, true, 0},   // the close-up
  };
  std::string script;
  for (const Case& c : cases)
    script += " @" + std::to_string(EntryStart(c.entry) + 1000) + " snap";
  RunResult r = RunHeadless(CastRoll, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Snap& s = r.snaps[i];
    int top = 0, bottom = 0, left = 81, right = 0, circles = 0;
    for (int row = 1; row <= 21; ++row)
      for (int col = 1; col <= 80; ++col) {
        const uint8_t ch = s.Char(col, row);
        if (ch == ' ' || ch == 0) continue;
        if (!top) top = row;
        bottom = row;
        left = std::min(left, col);
        right = std::max(right, col);
        if (ch == 9) ++circles;
      }
    EXPECT_EQ(top, c.top) << "entry " << c.entry << s.Dump();
    EXPECT_EQ(bottom, c.bottom) << "entry " << c.entry;
    if (c.exact) {
      EXPECT_EQ(left, c.left) << "entry " << c.entry << s.Dump();
      EXPECT_EQ(right, c.right) << "entry " << c.entry << s.Dump();
    } else {
      EXPECT_GE(left, c.left) << "entry " << c.entry << s.Dump();
      EXPECT_LE(right, c.right) << "entry " << c.entry << s.Dump();
    }
    EXPECT_EQ(circles, c.circles) << "entry " << c.entry;
  }
}

TEST(CastRoll, SharedPicturesStandWhereTheirEntriesPutThem) {
  // Entries 1, 2, 4 and 5 reuse the chapters' pictures at other places.
  const int entries[] = {1, 2, 4, 5};
  std::string script;
  for (int e : entries)
    script += " @" + std::to_string(EntryStart(e) + 1000) + " snap";
  RunResult r = RunHeadless(CastRoll, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), std::size(entries));
  struct Piece {
    size_t snap;
    int col, row;
    const char* text;
  } pieces[] = {
      // The car: body on columns 29 to 50, wheels at 35 and 44.
      {0, 28, 12, " ╔"},
      {0, 50, 12, "╗ "},
      {0, 29, 13, "╚"},
      {0, 50, 13, "╝"},
      {0, 34, 14, " ○"},
      {0, 44, 14, "○ "},
      // The post office: building, sign, door, sign lines, windows.
      {1, 25, 12, "╔"},
      {1, 55, 18, "╝"},
      {1, 30, 8, "╔"},
      {1, 50, 12, "╝"},
      {1, 50, 15, "┌"},
      {1, 54, 18, "┘"},
      {1, 39, 9, "PTT"},
      {1, 37, 10, "maar nu"},
      {1, 39, 11, "KPN"},
      {1, 28, 14, "█  █"},
      {1, 52, 14, "█"},
      {1, 46, 16, "█"},
      // The sound word on rows 9 to 17, columns 12 to 67.
      {2, 11, 9, " █"},
      {2, 67, 9, "█ "},
      {2, 11, 17, " █"},
      // The starship from column 22, the glow and trail on row 12.
      {3, 21, 12, "  ≡≡≡≡≡≡≡≡≡≡["},
      {3, 40, 14, "ENTERPRISE"},
  };
  for (const Piece& p : pieces) {
    const std::string text = p.text;
    int len = 0;  // in screen cells: count UTF-8 lead bytes
    for (unsigned char ch : text) len += (ch & 0xC0) != 0x80;
    EXPECT_EQ(r.snaps[p.snap].Text(p.col, p.row, len), text)
        << p.snap << ": " << p.col << "," << p.row;
  }
  EXPECT_TRUE(BlankRow(r.snaps[2], 8));
  EXPECT_TRUE(BlankRow(r.snaps[2], 18));
  EXPECT_TRUE(BlankRow(r.snaps[3], 9));
  EXPECT_TRUE(BlankRow(r.snaps[3], 16));
}

TEST(CastRoll, ColoursStayWithTheirEntries) {
  const std::string script = " @" + std::to_string(EntryStart(3) + 1000) +
                             " snap @" + std::to_string(EntryStart(5) + 1000) +
                             " snap @" + std::to_string(EntryStart(6) + 1000) +
                             " snap";
  RunResult r = RunHeadless(CastRoll, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& wall = r.snaps[0];
  EXPECT_EQ(wall.Attr(23, 14), 0x0C);  // the blot
  EXPECT_EQ(wall.Attr(7, 1), 0x07);    // a joint of the wall
  EXPECT_EQ(wall.Attr(18, 22), 0x02);  // the caption
  const Snap& ship = r.snaps[1];
  EXPECT_EQ(ship.Text(23, 12, 1), "≡");
  EXPECT_EQ(ship.Attr(23, 12), 0x8C);  // only the glow blinks
  EXPECT_EQ(ship.Attr(24, 12), 0x07);
  EXPECT_EQ(ship.Attr(33, 22), 0x07);
  const Snap& crack = r.snaps[2];
  EXPECT_NE(crack.Char(9, 3), ' ');
  EXPECT_EQ(crack.Attr(9, 3), 0x0A);
  EXPECT_EQ(crack.Attr(36, 22), 0x07);
}

TEST(CastRoll, DrumPlaysTheJingleAndTheQueenCaptionFollowsHerFirstFrame) {
  RunResult r = RunHeadless(CastRoll, "@26400 snap @26600 snap");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_FALSE(r.tones.empty());
  EXPECT_EQ(r.tones.front().timeMs, 23600);
  EXPECT_EQ(r.tones.back().hz, 0);
  EXPECT_LE(r.tones.back().timeMs, 24310);
  // The queen is drawn at 26310; her caption comes 250 ms later.
  EXPECT_TRUE(BlankRow(r.snaps[0], 22));
  EXPECT_EQ(r.snaps[0].Text(37, 6, 5), "█████");
  EXPECT_EQ(r.snaps[1].Text(38, 22, 4), "H.M.");
}

TEST(CastRoll, LeavesKeysUnreadAndEndsInLightGrey) {
  RunResult r = RunHeadless(
      [] {
        CastRoll();
        EndProgram(KeyReady() && GetKey() == 'x' && CurrentAttr() == 7 ? 5 : 1);
      },
      "@5000 x");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_FALSE(r.final.cursorVisible);
}

}  // namespace
