// The brains: four story screens, the sound word and the question.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Plays the chapter headless from a string of scripted keys and inspects the screens that each
// "snap" in that string records. Tests first require a run without errors and the expected number
// of snaps, because everything after that indexes them by position. Cells are addressed column
// first, then row, both counted from 1. The last test runs two chapters in one program to see what
// the first leaves on screen for the second.
const auto Brains = Returning(Chapter04Brains);

const std::string kBlank(80, ' ');

TEST(Chapter04, TheStoryScreens) {
  RunResult r = RunHeadless(Brains, "snap a snap b snap c snap 2 x");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 4u);

  const Snap& first = r.snaps[0];
  EXPECT_EQ(first.Row(1), kBlank);
  EXPECT_NE(first.Row(2), kBlank);
  EXPECT_EQ(first.Row(3), kBlank);

  // The sound word: nine rows from column 12, rows 8 to 16, 56 wide.
  const Snap& word = r.snaps[1];
  for (int row = 1; row <= 25; ++row) {
    bool inside = row >= 8 && row <= 16;
    // Columns 1 to 11 and 68 to 80 are blank on every row, which leaves 12 to 67, the 56 columns
    // of the word.
    EXPECT_EQ(word.Text(1, row, 11), std::string(11, ' ')) << row;
    EXPECT_EQ(word.Text(68, row, 13), std::string(13, ' ')) << row;
    if (!inside) {
      EXPECT_EQ(word.Row(row), kBlank) << row;
    }
  }
  for (int row = 8; row <= 16; ++row) EXPECT_EQ(word.Char(12, row), 0xDB);
  EXPECT_EQ(word.Char(67, 8), 0xDB);

  const Snap& excuse = r.snaps[2];
  EXPECT_EQ(excuse.FindRow("windje"), 12);
  EXPECT_NE(excuse.Char(1, 12), ' ');

  // Seven lines from row 2, the last ending in the question, the answers
  // on rows 10 and 11.
  const Snap& question = r.snaps[3];
  for (int row = 2; row <= 8; ++row) EXPECT_NE(question.Row(row), kBlank);
  std::string last = question.Row(8);
  // The phrase is 12 characters long, so it starts 11 before the final question mark.
  EXPECT_EQ(last.substr(last.find_last_not_of(' ') - 11, 12), "Wat doe je ?");
  EXPECT_EQ(question.Row(9), kBlank);
  EXPECT_EQ(question.Text(1, 10, 4), "1 ) ");
  EXPECT_EQ(question.Row(11),
            "2 ) Je gaat kijken waar je nu ben" + std::string(47, ' '));
}

TEST(Chapter04, OnlyOneAndTwoAnswer) {
  struct Case {
    const char* answer;
    bool survives;
  } cases[] = {{"1", false}, {"Alt+N", false}, {"2", true}, {"Alt+M", true}};
  // Alt+N and Alt+M arrive as a zero followed by scan code 49 or 50, the codes of '1' and '2', so
  // they answer too. Alt+B gives 48, a '0', and must be ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::string script =
        std::string("a b c snap x Enter Esc 3 0 Up F2 Alt+B snap ") + c.answer +
        " snap y z";
    RunResult r = RunHeadless(Brains, script);
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 3u);
    // Ignored keys may not change a single character or attribute.
    EXPECT_EQ(std::memcmp(r.snaps[0].cells, r.snaps[1].cells, kScreenBytes), 0);
    const Snap& outcome = r.snaps[2];
    if (c.survives) {
      EXPECT_EQ(r.exitCode, kReturned);
      // One line filling row 2; the line end after the wrap goes to row 4.
      EXPECT_EQ(outcome.Row(1), kBlank);
      EXPECT_EQ(outcome.Row(2).find("  "), std::string::npos);
      EXPECT_NE(outcome.Char(80, 2), ' ');
      EXPECT_EQ(outcome.Row(3), kBlank);
      EXPECT_EQ(outcome.cursorRow, 4);
      EXPECT_EQ(outcome.cursorCol, 1);
      // Not cleared on the way out.
      EXPECT_EQ(std::memcmp(outcome.cells, r.final.cells, kScreenBytes), 0);
    } else {
      EXPECT_EQ(r.exitCode, 0);
      for (int row = 2; row <= 4; ++row) EXPECT_NE(outcome.Row(row), kBlank);
      EXPECT_EQ(outcome.Row(5), kBlank);
      EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!"));
    }
  }
}

TEST(Chapter04, TheCrewLineStaysWhenTheStarshipBegins) {
  RunResult r = RunHeadless(
      [] {
        Chapter04Brains();
        Chapter05Starship();
      },
      "a b c 2 snap x snap 1 y z w");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 2u);
  // The second chapter does not clear first: it writes on from the cursor left on row 4.
  EXPECT_EQ(r.snaps[1].Row(2), r.snaps[0].Row(2));
  EXPECT_EQ(r.snaps[1].Row(4), kBlank);
  EXPECT_NE(r.snaps[1].Row(5), kBlank);
}

}  // namespace
