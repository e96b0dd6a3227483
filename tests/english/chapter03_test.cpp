// The crash in English: the sign, the cloud, the yes/no question with
// Y and N, and both ends on the rows the Dutch edition uses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/language.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

std::function<void()> Crash(Language language) {
  return Returning([language] {
    SetProgramLanguage(language);
    Chapter03Crash();
  });
}

// Both editions run from the same time of day, so nothing that hangs on the clock can make their
// screens differ. The lambda is called on the spot so that the finished options can be const.
const RunOptions kFixedClock = [] {
  RunOptions opt;
  opt.timeOfDay = {20, 15, 30, 50};
  return opt;
}();

// The two editions are run by hand here because their scripts differ: y answers the English
// question and j the Dutch one. An x at 400 is in time to brake; without a time, the first x comes
// after the crash.
TEST(EnglishChapter03, TheScreensStandWhereTheDutchOnesDo) {
  struct Case {
    const char* name;
    std::string english, dutch;  // the same keys, but for the answer
  } cases[] = {
      {"braked", "@400 x snap y", "@400 x snap y"},
      {"crashed, looked", "snap x snap y snap a snap b snap c",
       "snap x snap j snap a snap b snap c"},
      {"crashed, too scared", "snap x snap n @2540 snap a snap b snap c snap d",
       "snap x snap n @2540 snap a snap b snap c snap d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult en =
        RunHeadless(Crash(Language::English), c.english, kFixedClock);
    RunResult nl = RunHeadless(Crash(Language::Dutch), c.dutch, kFixedClock);
    ASSERT_TRUE(en.ok()) << Explain(en);
    ASSERT_TRUE(nl.ok()) << Explain(nl);
    EXPECT_EQ(en.exitCode, nl.exitCode);
    // The loop indexes the Dutch snapshots by the English count, so unequal counts have to stop
    // the test here.
    ASSERT_EQ(en.snaps.size(), nl.snaps.size());
    for (size_t i = 0; i < en.snaps.size(); ++i) {
      SCOPED_TRACE("snapshot " + std::to_string(i));
      const Snap &e = en.snaps[i], &n = nl.snaps[i];
      // This compares which rows hold text, not the text itself, since the words are meant to
      // differ.
      EXPECT_EQ(e.UsedRows(), n.UsedRows()) << e.Dump();
      EXPECT_EQ(e.cursorRow, n.cursorRow);
      EXPECT_EQ(e.cursorVisible, n.cursorVisible);
      // Differences are counted over all 80 x 25 = 2000 cells and reported once, instead of one
      // failure for each cell.
      int attrsDiffering = 0;
      for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
          if (e.Attr(col, row) != n.Attr(col, row)) ++attrsDiffering;
        }
      }
      EXPECT_EQ(attrsDiffering, 0);
    }
  }
}

TEST(EnglishChapter03, TheSignAndTheCloud) {
  RunResult r = RunHeadless(Crash(Language::English), "snap x y a b c");
  ASSERT_TRUE(r.ok()) << Explain(r);
  // at() throws when the snapshot is absent, so a run that came up short fails here instead of
  // reading past the end.
  const Snap& s = r.snaps.at(0);
  EXPECT_EQ(s.Text(36, 5, 19), "        PEE        ");
  EXPECT_EQ(s.Text(36, 6, 19), "      but now      ");
  EXPECT_EQ(s.Text(36, 7, 19), "        POO        ");
  EXPECT_EQ(s.Text(20, 10, 6), "  .--.");
  EXPECT_EQ(s.Text(20, 11, 18), "(`  CRAAAASH!  `.)");
  EXPECT_EQ(s.Text(20, 12, 19), "(    BOOOOOM!!    )");
  // The cloud's line starts in column 20, so column 24 is the C of the crash: 0x0E is yellow on
  // black.
  EXPECT_EQ(s.Attr(24, 11), 0x0E);
}

TEST(EnglishChapter03, TheQuestionTakesOnlyYOrN) {
  struct Case {
    const char* answer;
    // A no brings two more screens before the brains, and so two more snapshots and one more key
    // in the script.
    bool coward;
  } cases[] = {{"Y", false}, {"y", false}, {"N", true}, {"n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // x answers the crash; ignored keys, the Dutch yes among them; the
    // answer; the rest.
    std::string script = std::string("x snap a j J 1 Enter Esc Up snap ") +
                         c.answer + (c.coward ? " @2540 snap snap k" : "") +
                         " snap w snap e d";
    RunResult r = RunHeadless(Crash(Language::English), script);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    const Snap& question = r.snaps.at(0);
    EXPECT_EQ(question.Text(1, 1, 16), "You slam into th");
    EXPECT_EQ(question.Text(1, 5, 39),
              "Fancy a look at your own brains? (Y/N) ");
    // The whole screen is compared byte for byte, so an ignored key may leave no echo or other
    // trace.
    EXPECT_EQ(std::memcmp(question.cells, r.snaps.at(1).cells, kScreenBytes),
              0);
    // Snapshots 0 and 1 are the question. After a yes the brains are 2 and the end is 3; after a
    // no they move to 4 and 5, behind the two extra screens.
    size_t next = 2;
    if (c.coward) {
      const Snap& sissy = r.snaps.at(next++);
      EXPECT_EQ(sissy.Text(36, 10, 13), " !! SISSY !! ");
      // Column 36 is the leading blank, so 37 is the first exclamation mark. 0x8B is light cyan,
      // 0x0B, with the blink bit 0x80 set.
      EXPECT_EQ(sissy.Attr(37, 10), 0x8B);
      const Snap& anyway = r.snaps.at(next++);
      EXPECT_EQ(anyway.Text(20, 5, 37),
                "We're looking anyway, like it or not.");
      EXPECT_EQ(anyway.Text(20, 6, 24), "Scared? Shut your eyes. ");
    }
    EXPECT_EQ(r.snaps.at(next++).Char(23, 14), 0xDB);  // the brains
    const Snap& end = r.snaps.at(next++);
    EXPECT_EQ(end.Text(1, 1, 9), "Pillock! ");
    EXPECT_EQ(end.Row(5).substr(0, 20), "            The End.");
    // The script takes no snapshot after its last keys, so the death screen is read from the final
    // state.
    EXPECT_TRUE(r.final.Contains("!! You are DEAD !!"));
  }
}

TEST(EnglishChapter03, BrakingInTimeLandsInTheDogMess) {
  RunResult r = RunHeadless(Crash(Language::English), "@400 x snap y");
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.exitCode, kReturned);
  const Snap& s = r.snaps.at(0);
  // The list is exact: anything left of the road or the sign on a lower row would fail here.
  EXPECT_EQ(s.UsedRows(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.Text(1, 2, 26), "in a fresh dog turd, slip ");
  EXPECT_EQ(s.Text(1, 4, 16), "your ears apart.");
}

}  // namespace
