// The credits and the farewell as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "game/chapters.h"
#include "kit/screenkit.h"
#include "tests/harness.h"

using namespace console;

namespace {

bool BlankRow(const Snap& s, int row) { return s.BlankRow(row); }

std::vector<int> UsedRows(const Snap& s) { return s.UsedRows(); }

std::string Trimmed(const std::string& row) {
  size_t a = row.find_first_not_of(' ');
  size_t b = row.find_last_not_of(' ');
  return a == std::string::npos ? "" : row.substr(a, b - a + 1);
}

TEST(Credits, FirstFrameScrollsAndTheBlockRestsOnRowThirteen) {
  RunResult r = RunHeadless(Credits, "@50 snap @150 snap @1800 snap");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 3u);
  // The blank line of the first frame falls on row 24: the screen scrolls
  // and the block stands on rows 21 and 22, where the second frame draws.
  for (const Snap& s : {r.snaps[0], r.snaps[1]}) {
    EXPECT_EQ(UsedRows(s), (std::vector<int>{21, 22})) << s.Dump();
    EXPECT_EQ(s.Text(36, 21, 8), "Story by");
    EXPECT_EQ(s.Text(28, 22, 25), Trimmed(s.Row(22)));
  }
  const Snap& pause = r.snaps[2];
  EXPECT_EQ(UsedRows(pause), (std::vector<int>{13, 14})) << pause.Dump();
  EXPECT_EQ(pause.Text(36, 13, 8), "Story by");
}

TEST(Credits, BlocksRiseWithoutTrailsInAboutHalfAMinute) {
  std::string script;
  for (int t = 30; t < 30600; t += 150)
    script += " @" + std::to_string(t) + " snap";
  RunResult r = RunHeadless(Credits, script);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.endTimeMs, 30600);
  std::vector<std::string> headings;
  for (const Snap& s : r.snaps) {
    std::vector<int> rows = UsedRows(s);
    ASSERT_FALSE(rows.empty()) << s.Dump();
    const std::string heading = Trimmed(s.Row(rows.front()));
    // A block is its heading and the lines directly under it, nothing else.
    const size_t expected = heading == "Hé, wacht es effe...."    ? 1
                            : heading == "(Except:) Bèta testers" ? 4
                                                                  : 2;
    ASSERT_EQ(rows.size(), expected) << s.Dump();
    EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(expected));
    if (expected == 1) {
      EXPECT_EQ(rows.front(), 13);
    }
    if (headings.empty() || headings.back() != heading)
      headings.push_back(heading);
  }
  const std::vector<std::string> order = {"Story by",
                                          "Designed by",
                                          "Game Development system by",
                                          "Programmed by",
                                          "Graphics by",
                                          "Music by",
                                          "Hé, wacht es effe....",
                                          "Everything by",
                                          "(Except:) Bèta testers"};
  EXPECT_EQ(headings, order);
  // The last frame stays: heading on row 2, the testers on rows 3 to 5.
  EXPECT_EQ(UsedRows(r.final), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(r.final.Text(29, 2, 22), "(Except:) Bèta testers");
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(r.final.Char(29, row), ' ');
}

TEST(Credits, WideHeadingIsCoveredByTheWideNameLine) {
  // Block 3 starts at 7200 ms; one frame later its heading has moved up.
  RunResult r = RunHeadless(Credits, "@7450 snap");
  ASSERT_TRUE(r.ok()) << Explain(r);
  const Snap& s = r.snaps[0];
  std::vector<int> rows = UsedRows(s);
  ASSERT_EQ(rows.size(), 2u) << s.Dump();
  EXPECT_EQ(s.Text(27, rows[0], 26), "Game Development system by");
  EXPECT_EQ(s.Char(26, rows[1]), ' ');
  EXPECT_EQ(s.Char(27, rows[1]), ' ');
  EXPECT_NE(s.Char(28, rows[1]), ' ');
  EXPECT_EQ(s.Char(53, rows[1]), ' ');
}

void ExpectFrame(const Snap& s, bool leftLabel, bool rightLabel, bool tilted) {
  SCOPED_TRACE(s.Dump());
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.Text(1, row, 14), std::string(14, ' ')) << row;
    EXPECT_EQ(s.Text(65, row, 16), std::string(16, ' ')) << row;
  }
  EXPECT_TRUE(BlankRow(s, 1));
  EXPECT_TRUE(BlankRow(s, 25));
  EXPECT_EQ(BlankRow(s, 2) && BlankRow(s, 3), tilted);
  EXPECT_EQ(s.Text(21, 9, 8) == "! DOEI !", leftLabel);
  EXPECT_EQ(s.Text(51, 9, 8) == "! DOEI !", rightLabel);
}

TEST(Farewell, KeyDuringCreditsIsDroppedKeyInFrameOneEndsAfterFrameFour) {
  // Credits end at 30600; cycle 2 of the farewell runs 32600 to 34600.
  RunResult r = RunHeadless(
      [] {
        HideCursor();  // as the cast roll leaves it
        Credits();
        Farewell();
        EndProgram(KeyReady() && GetKey() == 'q' && !KeyReady() ? 7 : 1);
      },
      "@1000 x @30700 snap @31200 snap @31700 snap @32200 snap @32700 q "
      "@34500 snap");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 5u);
  ExpectFrame(r.snaps[0], true, false, true);
  ExpectFrame(r.snaps[1], true, true, false);
  ExpectFrame(r.snaps[2], false, true, true);
  ExpectFrame(r.snaps[3], true, true, false);
  EXPECT_EQ(r.snaps[3].Row(2), r.snaps[1].Row(2));
  EXPECT_FALSE(r.snaps[3].cursorVisible);
  // The key is noticed after frame 4 of its cycle and left waiting.
  EXPECT_EQ(r.endTimeMs, 34600);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_TRUE(r.final.cursorVisible);
  for (int row = 2; row <= 24; ++row)
    EXPECT_EQ(r.final.Row(row), r.snaps[1].Row(row)) << row;
}

}  // namespace
