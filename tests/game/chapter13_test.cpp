// Chapter 13 as the player sees it: the shop, the dream and the paper.
#include <gtest/gtest.h>

#include <string>

#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

std::string Keys(int n) { return RepeatKeys(n); }

bool BlankRow(const Snap& s, int row) { return s.BlankRow(row); }

TEST(Chapter13, DreamAnimatesWithoutKeysForEighteenAndAHalfSeconds) {
  // Four keys for the shop and home; timed snaps during the dream.
  const std::string script = Keys(4) +
                             " @3600 snap @5700 snap @11200 snap @13600 snap"
                             " @15600 snap snap" +
                             Keys(6);
  RunResult r = RunHeadless(Chapter13Newspaper, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 6u);
  const Snap& first = r.snaps[0];
  EXPECT_FALSE(first.cursorVisible);
  // The bed, 45 columns from column 20, with its legs on rows 14 and 15.
  EXPECT_EQ(first.Text(20, 15, 2), "║║");
  EXPECT_EQ(first.Text(63, 14, 2), "║║");
  EXPECT_EQ(first.Char(65, 12), ' ');
  // The snore letters.
  struct Cell {
    int col, row;
    const char* text;
  } snores[] = {{32, 8, "Z"}, {33, 7, "z"}, {32, 6, "Z ofzo"}, {33, 5, "z"},
                {34, 4, "z"}, {36, 3, "Z"}, {38, 3, "Z"}};
  for (const Cell& c : snores)
    EXPECT_EQ(first.Text(c.col, c.row, static_cast<int>(strlen(c.text))),
              c.text)
        << c.col << "," << c.row;
  // Caption 1 on row 19, no bump yet.
  EXPECT_NE(first.Row(19).find("beeldschone vrouw..."), std::string::npos);
  EXPECT_EQ(first.Text(48, 10, 3), "___");
  // After caption 1 the bump's cap on row 10.
  EXPECT_EQ(r.snaps[1].Text(48, 10, 3), "/-\\");
  // Caption 4 stands while the bump of height 3 shows.
  const Snap& fourth = r.snaps[2];
  EXPECT_NE(fourth.Row(19).find("onderbroek"), std::string::npos);
  EXPECT_EQ(fourth.Text(48, 8, 3), "/-\\");
  EXPECT_EQ(fourth.Text(48, 9, 3), "| |");
  EXPECT_EQ(fourth.Text(48, 10, 3), "| |");
  // Caption 5 covers the fourth entirely; columns 11 to 69 only.
  const Snap& fifth = r.snaps[3];
  EXPECT_EQ(fifth.Text(48, 7, 3), "/-\\");
  EXPECT_EQ(fifth.Text(11, 19, 3), "...");
  EXPECT_EQ(fifth.Row(19).find("onderbroek"), std::string::npos);
  EXPECT_EQ(fifth.Text(1, 19, 10), std::string(10, ' '));
  EXPECT_EQ(fifth.Text(69, 19, 12), std::string(12, ' '));
  // The bump sinks: row 7 blanked, a shape bending over on rows 8 to 10.
  const Snap& sunk = r.snaps[4];
  EXPECT_EQ(sunk.Text(48, 7, 3), "   ");
  EXPECT_EQ(sunk.Text(48, 8, 1), "/");
  EXPECT_NE(sunk.Text(52, 9, 7), "       ");
  // Awake once the dream's 18.5 seconds are over.
  const Snap& awake = r.snaps[5];
  EXPECT_EQ(awake.timeMs, 18500);
  EXPECT_TRUE(awake.cursorVisible);
  EXPECT_TRUE(BlankRow(awake, 1));
  EXPECT_NE(awake.Row(2).find("nachtmerrie"), std::string::npos);
  EXPECT_TRUE(BlankRow(awake, 4));
  EXPECT_FALSE(BlankRow(awake, 6));
}

TEST(Chapter13, KeysTypedDuringTheDreamCannotSkipTheWakeUp) {
  const std::string script =
      Keys(4) + " @5000 x @9000 Up @17000 Enter snap a snap" + Keys(4);
  RunResult r = RunHeadless(Chapter13Newspaper, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 2u);
  EXPECT_TRUE(r.snaps[0].Contains("nachtmerrie")) << r.snaps[0].Dump();
  EXPECT_TRUE(r.snaps[1].Contains("krant")) << r.snaps[1].Dump();
}

TEST(Chapter13, AnExtendedKeyAnswersTwoWaits) {
  // Up answers the first two waits of the shop, so the screen is built
  // up to its third paragraph when the next key is wanted.
  RunResult r = RunHeadless(Chapter13Newspaper, "Up snap" + Keys(8));
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& s = r.snaps[0];
  for (int row : {1, 3, 5, 8, 10, 12, 14, 16})
    EXPECT_FALSE(BlankRow(s, row)) << row << "\n" << s.Dump();
  for (int row : {4, 9, 13, 17}) EXPECT_TRUE(BlankRow(s, row)) << row;
  EXPECT_NE(s.Row(11).find("radiozender"), std::string::npos);
  EXPECT_NE(s.Row(15).find("sportwagen"), std::string::npos);
}

void ExpectPageFrame(const Snap& s) {
  const std::string top = "╔" + [] {
    std::string t;
    for (int i = 0; i < 76; ++i) t += "═";
    return t;
  }() + "╗";
  EXPECT_EQ(s.Text(1, 1, 78), top) << s.Dump();
  EXPECT_EQ(s.Text(1, 3, 1), "╟");
  EXPECT_EQ(s.Text(78, 3, 1), "╢");
  for (int row : {2, 4, 12, 21}) {
    EXPECT_EQ(s.Text(1, row, 1), "║") << row;
    EXPECT_EQ(s.Text(78, row, 1), "║") << row;
  }
  EXPECT_EQ(s.Text(1, 22, 1), "╚");
  EXPECT_EQ(s.Text(78, 22, 1), "╝");
  for (int row = 1; row <= 22; ++row)
    EXPECT_EQ(s.Text(79, row, 2), "  ") << row;
  EXPECT_TRUE(BlankRow(s, 23));
}

TEST(Chapter13, NewspaperPagesFillRowsOneToTwentyTwo) {
  RunResult r =
      RunHeadless(Chapter13Newspaper, Keys(6) + " snap a snap a snap a");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 3u);
  const Snap& one = r.snaps[0];
  const Snap& turn = r.snaps[1];
  const Snap& two = r.snaps[2];
  ExpectPageFrame(one);
  ExpectPageFrame(two);
  EXPECT_EQ(one.Row(2), two.Row(2));  // the same masthead
  EXPECT_NE(one.Row(2).find("Prijs ƒ 1,75"), std::string::npos) << one.Row(2);
  EXPECT_EQ(one.Text(74, 21, 3), "(1)");
  EXPECT_TRUE(one.Contains("KONINGIN"));
  EXPECT_TRUE(BlankRow(one, 24));
  EXPECT_EQ(turn.Text(13, 24, 55),
            "Hier staat ook niks interesants. Je slaat de pagina om.");
  EXPECT_EQ(turn.Row(1), one.Row(1));
  // Page 2: the pill and the hermit side by side, the left column closed.
  EXPECT_EQ(two.Text(52, 5, 1), "│");
  EXPECT_EQ(two.Text(52, 11, 1), "┘");
  EXPECT_EQ(two.Text(3, 11, 1), "─");
  EXPECT_EQ(two.Text(51, 11, 1), "─");
  EXPECT_NE(two.Text(3, 4, 49).find("SUPERPIL"), std::string::npos);
  EXPECT_TRUE(two.Contains("Himalaya"));
  EXPECT_EQ(two.Text(74, 21, 3).find("(1)"), std::string::npos);
  EXPECT_TRUE(BlankRow(two, 24));
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
