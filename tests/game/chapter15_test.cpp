// Chapter 15 as the player sees it: the search, the sayings, the cure.
#include <gtest/gtest.h>

#include <string>

#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

// These tests drive chapter 15 with scripted keys and check the screens it waits on. Each script
// holds 29 keys meant as answers: 3 up to the first saying, 16 for the sayings and 10 for the
// dialogue and the ending. A test passes the part it skips with Keys and snaps the part it checks
// with SnapKeys, so a wait added to the chapter changes the counts in all three.
std::string Keys(int n) { return RepeatKeys(n); }
std::string SnapKeys(int n) { return RepeatKeys(n, "snap a"); }

bool BlankRow(const Snap& s, int row) { return s.BlankRow(row); }

// First and last non-blank columns of a row, 0 when empty.
std::pair<int, int> Extent(const Snap& s, int row) {
  int first = 0, last = 0;
  for (int col = 1; col <= 80; ++col)
    if (s.Char(col, row) != ' ') {
      // Columns start at 1, so 0 can mean that nothing was found yet.
      if (!first) first = col;
      last = col;
    }
  return {first, last};
}

TEST(Chapter15, SearchDropsKeysTypedWhileItRuns) {
  // The x and the Up fall within the four seconds of the search. Had either been kept, it would
  // have answered the wait at 4000 ms and the fifth snap would not show the last label.
  const std::string script =
      "@500 snap @1200 x @1500 snap @2200 Up @2500 snap @3500 snap snap a "
      "snap" +
      Keys(28);
  RunResult r = RunHeadless(Chapter15WiseMan, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 6u);
  const char* labels[] = {"   Zoek      ", "Verder zoek  ", "Nog meer zoek",
                          "Zoekerdezoek ", "  Vindt !!   "};
  for (int i = 0; i < 5; ++i) {
    // Each label is padded to 13 cells, columns 34 to 46, and so covers the one before it. With
    // the 33 cells to the left and the 34 to the right the whole row is checked.
    EXPECT_EQ(r.snaps[i].Text(34, 15, 13), labels[i]) << i;
    EXPECT_EQ(r.snaps[i].Text(1, 15, 33), std::string(33, ' '));
    EXPECT_EQ(r.snaps[i].Text(47, 15, 34), std::string(34, ' '));
  }
  EXPECT_EQ(r.snaps[4].timeMs, 4000);
  // The fresh key after the search shows the wise man.
  const Snap& meeting = r.snaps[5];
  EXPECT_NE(meeting.Row(1).find("wijze man"), std::string::npos)
      << meeting.Dump();
  EXPECT_TRUE(BlankRow(meeting, 2));
  EXPECT_EQ(meeting.Text(1, 3, 1), "\"");
  EXPECT_TRUE(BlankRow(meeting, 4));
}

TEST(Chapter15, SixteenCentredSayingsWithoutNumberEight) {
  RunResult r =
      RunHeadless(Chapter15WiseMan, Keys(3) + SnapKeys(16) + Keys(10));
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 16u);
  const int numbers[] = {1,  2,  3,  4,  5,  6,  7,  9,
                         10, 11, 12, 13, 14, 15, 16, 17};
  for (int i = 0; i < 16; ++i) {
    const Snap& s = r.snaps[i];
    SCOPED_TRACE(s.Dump());
    const std::string head =
        "Wijze zin " + std::to_string(numbers[i]) + " : \"";
    const int row = s.FindRow(head);
    ASSERT_TRUE(row == 12 || row == 13) << numbers[i];
    // The saying runs on until the first blank row, or to row 25.
    int last = row;
    while (last < 25 && !BlankRow(s, last + 1)) ++last;
    const int lines = last - row + 1;
    // Three lines start on row 12, one or two on row 13.
    EXPECT_EQ(row == 12, lines == 3);
    EXPECT_LE(lines, 3);
    const int indent = static_cast<int>(head.size());
    for (int r2 = row; r2 <= last; ++r2) {
      auto [first, end] = Extent(s, r2);
      // Later lines are indented by the width of the head, and that indent counts in the centring.
      // With a head of 15, a second line with text in columns 30 to 64 starts at 15, is 50 long,
      // and 40 - 50 / 2 = 15.
      const int start = r2 == row ? first : first - indent;
      const int len = end - start + 1;
      EXPECT_EQ(start, 40 - len / 2) << "row " << r2;
      // At 78 cells the line starts at column 40 - 39 = 1.
      EXPECT_LE(len, 78);
      if (r2 > row) {
        EXPECT_EQ(s.Text(start, r2, indent), std::string(indent, ' '));
      }
    }
    EXPECT_EQ(s.Char(Extent(s, last).second, last), '"');
    for (int r2 = 1; r2 <= 25; ++r2)
      if (r2 < row || r2 > last) {
        EXPECT_TRUE(BlankRow(s, r2)) << r2;
      }
  }
}

TEST(Chapter15, DialogueBuildsUpOnOneScreenThenTheEnding) {
  RunResult r = RunHeadless(Chapter15WiseMan, Keys(19) + SnapKeys(10));
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 10u);
  // The row each answer fills, in order: at wait i the first i + 1 are filled and the later ones
  // still blank. Row 17 is checked apart, as it comes together with row 18.
  const int rows[] = {6, 8, 10, 12, 13, 15, 18};
  for (int i = 0; i < 7; ++i) {
    const Snap& s = r.snaps[i];
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(BlankRow(s, rows[k]), k > i)
          << "wait " << i << " row " << rows[k] << "\n"
          << s.Dump();
    EXPECT_EQ(BlankRow(s, 17), i < 6);
  }
  const Snap& all = r.snaps[6];
  // Centred like the sayings: 5 cells start at 40 - 2 = 38, and the 8 cells on row 15 at 40 - 4 =
  // 36.
  EXPECT_EQ(all.Text(38, 8, 5), "\"Ja.\"");
  EXPECT_EQ(all.Text(36, 15, 8), "\"Wat ?!\"");
  EXPECT_EQ(all.Row(12).find("\"The answer"),
            all.Row(12).find_first_not_of(' '));
  // The ending: two lines, then one more, then the completion line below.
  EXPECT_TRUE(BlankRow(r.snaps[7], 1));
  EXPECT_FALSE(BlankRow(r.snaps[7], 3));
  EXPECT_TRUE(BlankRow(r.snaps[7], 5));
  EXPECT_FALSE(BlankRow(r.snaps[8], 5));
  const Snap& done = r.snaps[9];
  // The earlier lines of the ending must still stand when the completion line appears.
  EXPECT_EQ(done.Row(3), r.snaps[7].Row(3));
  EXPECT_EQ(done.Row(5), r.snaps[8].Row(5));
  EXPECT_TRUE(done.Contains("Snorkade"));
  EXPECT_EQ(done.FindRow("Snorkade"), 13);
}

}  // namespace
