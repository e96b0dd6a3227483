// The brains in English: the story screens, the question and both
// answers on the rows the Dutch edition uses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "console/language.h"
#include "game/chapters.h"
#include "tests/english/editions.h"
#include "tests/harness.h"

using namespace console;

namespace {

// For the tests that play English alone; PlayBoth is handed the bare chapter.
std::function<void()> Brains(Language language) {
  return Returning([language] {
    SetProgramLanguage(language);
    Chapter04Brains();
  });
}

TEST(EnglishChapter04, BothAnswersUseTheDutchRows) {
  for (const char* answer : {"1", "2"}) {
    SCOPED_TRACE(answer);
    // The x comes at the question and is no answer, so it has to be ignored. The death after
    // answer 1 takes both y and z; after answer 2 the chapter returns on y and z is left over.
    const std::string script =
        std::string("snap a snap b snap c snap x ") + answer + " snap y z";
    Editions e = PlayBoth(Chapter04Brains, script);
    ExpectSameLayout(e);
    // The crew line fills its row exactly, as the Dutch one does.
    for (size_t i = 0; i < e.english.snaps.size(); ++i)
      EXPECT_EQ(e.english.snaps[i].cursorCol, e.dutch.snaps[i].cursorCol) << i;
  }
}

TEST(EnglishChapter04, TheStoryAndTheQuestion) {
  RunResult r =
      RunHeadless(Brains(Language::English), "snap a b snap c snap x 2 snap y");
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 4u);
  EXPECT_EQ(r.snaps[0].Text(1, 2, 26), "You scoop up your brains, ");
  EXPECT_EQ(r.snaps[1].Text(1, 12, 48),
            "Oops, sorry! That was only a teeny little fart. ");
  const Snap& q = r.snaps[2];
  EXPECT_EQ(q.Text(1, 2, 24), "The revolving door of th");
  const std::string last = q.Row(8);
  // The question ends the story's last line, wherever that falls. With its last character at index
  // p, the 15 characters from p - 14 to p are the question itself.
  EXPECT_EQ(last.substr(last.find_last_not_of(' ') - 14, 15),
            "What do you do?");
  EXPECT_EQ(q.Text(1, 10, 37), "1 ) You go looking for the presenter ");
  EXPECT_EQ(q.Text(1, 11, 32), "2 ) You go and see where you is ");
  // The crew line fills row 2 and leaves the cursor on row 4.
  const Snap& crew = r.snaps[3];
  // The two pieces are 62 and 18 characters, together the full 80 of the screen. A reworded line
  // must keep that length.
  EXPECT_EQ(crew.Row(2),
            "Good, you go and see what's up, and who do you find? The crew "
            "of the Enterprise!");
  EXPECT_EQ(crew.cursorRow, 4);
  EXPECT_EQ(r.exitCode, kReturned);
}

TEST(EnglishChapter04, TheWrongAnswerEndsOnTheEnglishDeathScreen) {
  RunResult r = RunHeadless(Brains(Language::English), "a b c 1 snap x y");
  ASSERT_TRUE(r.ok()) << Explain(r);
  // Text stops at the length asked for, so an expected string may end in the middle of a word.
  EXPECT_EQ(r.snaps.at(0).Text(1, 2, 24), "You should obviously hav");
  EXPECT_EQ(r.snaps.at(0).Text(1, 4, 46),
            "bothered to make up a story for it. Full stop.");
  EXPECT_TRUE(r.final.Contains("!! You are DEAD !!"));
  EXPECT_EQ(r.exitCode, 0);
}

}  // namespace
