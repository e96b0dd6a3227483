// Chapter 14 as the player sees it: the dance, the flight and the reward.
#include <gtest/gtest.h>

#include <string>

#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

std::string Keys(int n) { return RepeatKeys(n); }

bool BlankRow(const Snap& s, int row) { return s.BlankRow(row); }

bool StartsWith(const std::string& row, const std::string& prefix) {
  return row.rfind(prefix, 0) == 0;
}

// Which legs reach row 20: pose 1 the right only, 2 both, 3 the left.
void ExpectQueen(const Snap& s, int col, int pose) {
  SCOPED_TRACE("column " + std::to_string(col) + " pose " +
               std::to_string(pose) + "\n" + s.Dump());
  EXPECT_EQ(s.Text(col + 9, 6, 5), "█████");
  EXPECT_EQ(s.Char(col + 10, 7), 9);  // eyes
  EXPECT_EQ(s.Char(col + 12, 7), 9);
  EXPECT_EQ(s.Char(col + 11, 8), 9);  // mouth
  EXPECT_EQ(s.Char(col, 6), '\\');    // the raised arm's tip
  EXPECT_EQ(s.Text(col + 6, 17, 2), "||");
  EXPECT_EQ(s.Text(col + 15, 17, 2), "||");
  EXPECT_EQ(s.Text(col + 6, 20, 2), pose == 1 ? "  " : "||");
  EXPECT_EQ(s.Text(col + 15, 20, 2), pose == 3 ? "  " : "||");
  if (col > 1) {
    EXPECT_EQ(s.Text(1, 6, col - 1), std::string(col - 1, ' '));
  }
  EXPECT_TRUE(BlankRow(s, 5));
  EXPECT_TRUE(BlankRow(s, 21));
  EXPECT_FALSE(s.cursorVisible);
}

TEST(Chapter14, QueenDancesFiftySixFramesAndTypedKeysAreDropped) {
  const std::string script =
      "a @100 snap @350 snap @600 snap @850 snap @1100 snap @5000 x "
      "@6000 Up @13850 snap snap" +
      Keys(10);
  RunResult r = RunHeadless(Chapter14Funeral, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 7u);
  const int poses[] = {1, 2, 3, 2, 1};
  for (int i = 0; i < 5; ++i) ExpectQueen(r.snaps[i], i + 1, poses[i]);
  // The last frame at column 56 reaches the right edge.
  ExpectQueen(r.snaps[5], 56, 2);
  EXPECT_EQ(r.snaps[5].Text(80, 16, 1), "_");
  // The flight follows the blank screen after 14 seconds; the keys typed
  // during the dance did not answer its wait.
  const Snap& flight = r.snaps[6];
  EXPECT_EQ(flight.timeMs, 14000);
  EXPECT_TRUE(flight.cursorVisible);
  EXPECT_EQ(flight.Text(1, 10, 23), "Je kijkt achterom en...") << flight.Dump();
}

TEST(Chapter14, FlightRunsThreeTimesAndScrolls) {
  RunResult r = RunHeadless(Chapter14Funeral, "a snap a snap a snap" + Keys(8));
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 3u);
  const Snap& first = r.snaps[0];
  EXPECT_TRUE(BlankRow(first, 3));
  EXPECT_TRUE(StartsWith(first.Row(4), "Je rent over de weg"));
  EXPECT_TRUE(StartsWith(first.Row(8), "het station "));
  EXPECT_TRUE(BlankRow(first, 9));
  const Snap& second = r.snaps[1];
  EXPECT_EQ(second.Row(1), first.Row(1));
  EXPECT_TRUE(StartsWith(second.Row(12), "...je ziet ze nog steeds."));
  EXPECT_TRUE(StartsWith(second.Row(14), "Je rent over de weg"));
  EXPECT_TRUE(StartsWith(second.Row(20), "Je kijkt achterom en..."));
  // The third pass pushes the screen up by six rows.
  const Snap& third = r.snaps[2];
  EXPECT_TRUE(StartsWith(third.Row(6), "...je ziet ze nog steeds."))
      << third.Dump();
  EXPECT_TRUE(StartsWith(third.Row(16), "...je ziet ze nog steeds."));
  EXPECT_TRUE(StartsWith(third.Row(18), "Je rent over de weg"));
  EXPECT_TRUE(StartsWith(third.Row(22), "het station "));
  EXPECT_TRUE(StartsWith(third.Row(24), "Je kijkt achterom en..."));
  EXPECT_TRUE(BlankRow(third, 25));
  // Each of the passage's four long lines ends within the row.
  for (int row = 18; row <= 21; ++row) EXPECT_EQ(third.Text(80, row, 1), " ");
  EXPECT_EQ(third.Text(78, 19, 1), "-");  // the hyphenated railway line
}

TEST(Chapter14, CaptureRewardPillsAndTheVerbalMixUp) {
  // The dance ends at 14 s; keys during the two pauses of the mix-up are
  // dropped.
  const std::string script =
      "a a a a a snap a snap a a snap a @14700 x @16200 Up snap a a";
  RunResult r = RunHeadless(Chapter14Funeral, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 4u);
  const Snap& capture = r.snaps[0];
  EXPECT_TRUE(StartsWith(capture.Row(1), "..."));
  EXPECT_NE(capture.Row(2).find("...   "), std::string::npos);
  EXPECT_TRUE(BlankRow(capture, 3));
  EXPECT_TRUE(StartsWith(capture.Row(4), "...over de weg, langs de berm"));
  EXPECT_TRUE(StartsWith(capture.Row(8), "het station.    ("));
  // The reward names one sum twice.
  const Snap& reward = r.snaps[1];
  std::vector<std::string> sums;
  for (int row = 1; row <= 6; ++row) {
    const std::string line = reward.Row(row);
    for (size_t at = line.find("FL "); at != std::string::npos;
         at = line.find("FL ", at + 1))
      sums.push_back(line.substr(at, line.find_first_of(" .", at + 3) - at));
  }
  ASSERT_EQ(sums.size(), 2u) << reward.Dump();
  EXPECT_EQ(sums[0], sums[1]);
  EXPECT_EQ(sums[0].substr(sums[0].size() - 3, 1), ",");
  const Snap& pills = r.snaps[2];
  EXPECT_EQ(pills.Text(21, 24, 39), "Hey, haven't I seen this happen before?");
  EXPECT_EQ(pills.Text(20, 24, 1), " ");
  EXPECT_EQ(pills.Text(60, 24, 1), " ");
  const Snap& mixUp = r.snaps[3];
  EXPECT_EQ(mixUp.timeMs, 17000);
  EXPECT_NE(mixUp.Row(1).find("doorslikken."), std::string::npos);
  EXPECT_TRUE(BlankRow(mixUp, 2));
  EXPECT_EQ(mixUp.Text(36, 3, 8), "Foutje !");
  EXPECT_TRUE(BlankRow(mixUp, 4));
  EXPECT_NE(mixUp.Row(5).find("opzoeken."), std::string::npos);
  EXPECT_TRUE(BlankRow(mixUp, 6));
  EXPECT_TRUE(BlankRow(mixUp, 7));
  EXPECT_TRUE(r.final.Contains("Himalaya"));
  EXPECT_TRUE(BlankRow(r.final, 6));
  EXPECT_FALSE(BlankRow(r.final, 7));
}

}  // namespace
