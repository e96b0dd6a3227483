// Back on the sofa: the question, both answers and the drive.
#include <gtest/gtest.h>

#include <cstring>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

// The opening chapter leaves its last lines standing; the chapter writes
// below them.
const auto AfterOpening = Returning([] {
  WriteLn("    Je hebt het eerste deel uitgespeeld.");
  Chapter02Sofa();
});

TEST(Chapter02, WritesTheQuestionBelowThePreviousScreen) {
  RunResult r = RunHeadless(AfterOpening, "snap 1 x");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 1u);
  const Snap& q = r.snaps[0];
  EXPECT_EQ(q.Row(1).rfind("    Je hebt het eerste deel", 0), 0u);
  EXPECT_EQ(q.Text(1, 2, 80), std::string(80, ' '));
  EXPECT_EQ(q.Text(1, 4, 13), "doe je weer ?");
  EXPECT_EQ(q.Text(1, 6, 4), "1 ) ");
  EXPECT_EQ(q.Text(1, 7, 4), "2 ) ");
  EXPECT_EQ(q.cursorRow, 8);
  EXPECT_EQ(q.cursorCol, 1);
}

TEST(Chapter02, OnlyOneAndTwoAnswer) {
  struct Case {
    const char* answer;
    bool survives;
  } cases[] = {{"1", true}, {"Alt+N", true}, {"2", false}, {"Alt+M", false}};
  for (const Case& c : cases) {
    // Ignored keys first; then enough keys for either path.
    std::string script = std::string("snap a Enter Esc 3 0 Up F1 Alt+X snap ") +
                         c.answer + " x y z";
    RunResult r = RunHeadless(AfterOpening, script);
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(r.ok()) << Explain(r);
    ASSERT_EQ(r.snaps.size(), 2u);
    EXPECT_EQ(std::memcmp(r.snaps[0].cells, r.snaps[1].cells, kScreenBytes), 0)
        << r.snaps[1].Dump();
    EXPECT_EQ(r.bells, 0);
    if (c.survives) {
      EXPECT_EQ(r.exitCode, kReturned);
      EXPECT_TRUE(r.final.cursorVisible);
    } else {
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_TRUE(r.final.Contains("!! Jij bent DOOD !!")) << Explain(r);
    }
  }
}

TEST(Chapter02, LeavingItTakesTwoKeysBeforeTheDeathScreen) {
  RunResult r = RunHeadless(AfterOpening, "2 snap a snap b snap c");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 3u);
  // Ten lines from row 2, then an empty row and five more lines.
  const Snap& first = r.snaps[0];
  EXPECT_EQ(first.Row(1), std::string(80, ' '));
  for (int row = 2; row <= 11; ++row)
    EXPECT_NE(first.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(first.Row(12), std::string(80, ' '));
  EXPECT_EQ(first.cursorRow, 12);
  const Snap& second = r.snaps[1];
  EXPECT_EQ(second.Row(12), std::string(80, ' '));
  for (int row = 13; row <= 17; ++row)
    EXPECT_NE(second.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(second.cursorRow, 18);
  EXPECT_TRUE(r.snaps[2].Contains("!! Jij bent DOOD !!"));
  EXPECT_EQ(r.exitCode, 0);
}

TEST(Chapter02, TheDriveTakesFiftySevenFramesOfAHundredMs) {
  // The passage key at 0 ms; frame k is drawn at (k - 1) * 100 ms.
  RunResult r = RunHeadless(AfterOpening, "1 snap x @150 snap @5650 snap");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, kReturned);
  EXPECT_EQ(r.endTimeMs, 5700);
  ASSERT_EQ(r.snaps.size(), 3u);

  // Nine lines of passage on rows 2 to 10.
  const Snap& passage = r.snaps[0];
  for (int row = 2; row <= 10; ++row)
    EXPECT_NE(passage.Row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(passage.Row(11), std::string(80, ' '));

  // Frame 2 at column 2, cursor hidden, nothing left of frame 1.
  const Snap& early = r.snaps[1];
  EXPECT_FALSE(early.cursorVisible);
  EXPECT_EQ(early.Char(3, 12), 0xC9);   // ╔
  EXPECT_EQ(early.Char(24, 12), 0xBB);  // ╗
  EXPECT_EQ(early.Text(1, 12, 2), "  ");
  EXPECT_EQ(early.Row(2), std::string(80, ' '));

  // The last frame: columns 57 to 79, wheels of code 9, column 80 unused.
  const Snap& last = r.final;
  EXPECT_TRUE(last.cursorVisible);
  EXPECT_EQ(last.Text(1, 11, 80),
            std::string(64, ' ') + "/------\\" + std::string(8, ' '));
  EXPECT_EQ(last.Text(1, 12, 57), std::string(57, ' '));
  EXPECT_EQ(last.Char(58, 12), 0xC9);
  EXPECT_EQ(last.Char(79, 12), 0xBB);
  EXPECT_EQ(last.Char(58, 13), 0xC8);  // ╚
  EXPECT_EQ(last.Char(79, 13), 0xBC);  // ╝
  EXPECT_EQ(last.Char(64, 14), 9);
  EXPECT_EQ(last.Char(73, 14), 9);
  for (int row = 11; row <= 14; ++row) {
    EXPECT_EQ(last.Char(80, row), ' ') << row;
    EXPECT_EQ(last.Char(57, row), ' ') << row;
  }
  EXPECT_EQ(std::memcmp(r.snaps[2].cells, last.cells, kScreenBytes), 0);
}

}  // namespace
