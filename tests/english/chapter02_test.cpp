// Back on the sofa in English: the question, both answers and the drive
// on the rows the Dutch edition uses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/language.h"
#include "game/chapters.h"
#include "tests/english/editions.h"
#include "tests/harness.h"

using namespace console;

namespace {

// The opening's last line stands above the question.
void AfterCompletedOpening() {
  WriteLn("    YOU HAVE COMPLETED THE FIRST PART OF THE GAME!");
  Chapter02Sofa();
}

// Returning lets a chapter that comes back be told from a program that ends: the tests below
// expect kReturned for the one and 0 for the death screen.
std::function<void()> AfterOpening(Language language) {
  return Returning([language] {
    // The language must be set before the chapter writes its texts; it is captured by value
    // because the function runs after this call has ended.
    SetProgramLanguage(language);
    AfterCompletedOpening();
  });
}

TEST(EnglishChapter02, BothAnswersUseTheDutchRows) {
  struct Case {
    const char* name;
    const char* script;
    // Sticking it back on returns to the caller; leaving it ends the program with 0.
    int exitCode;
  } cases[] = {
      {"stick it back on", "snap a 1 snap x @6000 snap", kReturned},
      {"leave it", "snap a 2 snap x snap y snap z", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Editions e = PlayBoth(AfterCompletedOpening, c.script);
    ExpectSameLayout(e);
    EXPECT_EQ(e.english.exitCode, c.exitCode);
  }
}

TEST(EnglishChapter02, TheQuestionAndItsAnswers) {
  RunResult r =
      RunHeadless(AfterOpening(Language::English), "snap a n j 1 snap x");
  // Asserted, not merely expected, so that the indexing below is not reached after a failed run.
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 2u);
  const Snap& q = r.snaps[0];
  // Text takes column, row and length: 30 cells from column 1 of row 3, the closing blank
  // included.
  EXPECT_EQ(q.Text(1, 3, 30), "You sit back on the sofa, but ");
  EXPECT_EQ(q.Text(1, 4, 12), "you do now? ");
  EXPECT_EQ(q.Text(1, 6, 52),
            "1 ) You stick it back on, in the most logical place ");
  EXPECT_EQ(q.Text(1, 7, 52),
            "2 ) You leave it lying there and live on without it ");
  // The cursor waits on the row below the second answer, which stands on row 7.
  EXPECT_EQ(q.cursorRow, 8);
  EXPECT_EQ(r.exitCode, kReturned);
  EXPECT_EQ(r.snaps[1].Text(1, 2, 31), "You stick it on your forehead. ");
  EXPECT_TRUE(r.snaps[1].Contains("tear off"));
}

TEST(EnglishChapter02, LeavingItEndsOnTheEnglishDeathScreen) {
  RunResult r =
      RunHeadless(AfterOpening(Language::English), "2 snap a snap b snap c");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 3u);
  EXPECT_EQ(r.snaps[0].FindRow("SUPERGRAN!"), 7);
  EXPECT_EQ(r.snaps[0].Text(1, 11, 27), "You drop dead on the spot. ");
  EXPECT_EQ(r.snaps[1].FindRow("six foot"), 14);
  EXPECT_EQ(r.snaps[1].Text(1, 17, 25), "will be the right length.");
  EXPECT_TRUE(r.snaps[2].Contains("!! You are DEAD !!"));
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
