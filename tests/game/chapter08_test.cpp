// The beach and the age question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "game/chapters.h"
#include "tests/harness.h"

using namespace console;

namespace {

// Plays the beach chapter for both answers to the age question and compares the two variants. Play
// builds the script, runs it and hands back the snaps under names, since the adult route has one
// screen more and the same screen sits at a different index in each run. The tests check the snap
// count before they follow those pointers. As the wrapper writes RETURNED after the chapter, the
// final screen also proves that the story ran to its end.
void Beach() {
  Chapter08Beach();
  MoveTo(1, 25);
  Write("RETURNED");
}

// The pointers refer to elements of r.snaps, so they hold only while that list stays untouched; a
// copied BeachRun would still point into the one it was copied from. They stay null when the snap
// count is wrong.
struct BeachRun {
  RunResult r;
  const Snap* question = nullptr;
  const Snap* picture = nullptr;
  const Snap* splash = nullptr;
  const Snap* wipeStart = nullptr;
  const Snap* wipeEnd = nullptr;
  const Snap* goOn = nullptr;
  const Snap* closeUp = nullptr;
  const Snap* whatNow = nullptr;
};

// The wipe starts at virtual time 0: nothing before it pauses.
BeachRun Play(const std::string& answer, bool adult) {
  BeachRun run;
  std::string script = "snap " + answer + " snap x snap x ";
  if (adult) script += "snap x ";
  // The wipe takes 77 steps of 50 ms. 25 ms is the middle of the first step, and 3825 ms the
  // middle of the last, which begins at 76 * 50 = 3800.
  script += "snap x @25 snap @3825 snap snap x snap x snap x";
  run.r = RunHeadless(Beach, script);
  const auto& s = run.r.snaps;
  if (s.size() != (adult ? 10u : 9u)) return run;
  size_t i = 0;
  run.question = &s[i++];
  ++i;
  run.picture = &s[i++];
  // The adult's extra screen, the teasing lines, stays at index 3 and is read from there directly.
  if (adult) ++i;
  run.splash = &s[i++];
  run.wipeStart = &s[i++];
  run.wipeEnd = &s[i++];
  run.goOn = &s[i++];
  run.closeUp = &s[i++];
  run.whatNow = &s[i++];
  return run;
}

TEST(Beach, CensoredAndAdultVariants) {
  BeachRun adult = Play("2", true);
  BeachRun young = Play("1", false);
  ASSERT_TRUE(adult.r.ok()) << Explain(adult.r);
  ASSERT_TRUE(young.r.ok()) << Explain(young.r);
  ASSERT_EQ(adult.r.snaps.size(), 10u);
  ASSERT_EQ(young.r.snaps.size(), 9u);

  const Snap& q = *adult.question;
  EXPECT_EQ(q.Text(1, 7, 43), "Even een vraag tussendoor. Hoe oud ben je ?");
  EXPECT_EQ(q.Text(1, 9, 20), " 1 ) Jonger dan 18. ");
  EXPECT_EQ(q.Text(1, 10, 18), " 2 ) 18 of ouder. ");

  // The whole figure, with its small circles, for the adult.
  const Snap& full = *adult.picture;
  EXPECT_FALSE(full.Contains("CENSORED."));
  EXPECT_NE(full.Row(5).find("○ ○"), std::string::npos) << full.Dump();
  EXPECT_NE(full.Row(12).find("○"), std::string::npos);
  // Rows 4 to 19, the drawing on columns 3 to 27 (the cast roll shows it
  // again on 27 to 51); eyes, mouth and navel are the only small circles.
  int left = 81, right = 0, circles = 0;
  for (int row = 3; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const uint8_t ch = full.Char(col, row);
      if (ch == ' ' || ch == 0) continue;
      EXPECT_GE(row, 4) << full.Dump();
      EXPECT_LE(row, 19) << full.Dump();
      left = std::min(left, col);
      right = std::max(right, col);
      // 9 is the code page 437 code of the small circle that Row shows as ○.
      if (ch == 9) ++circles;
    }
  EXPECT_EQ(left, 3);
  EXPECT_EQ(right, 27) << full.Dump();
  EXPECT_EQ(circles, 4);
  // Blocks over rows 6-8 and 10-12 of the picture, from column 11; the
  // rest of the picture, the arm beside the upper block included, stays.
  const Snap& cut = *young.picture;
  const std::string bar = "███████████";
  // The picture starts on screen row 4, so its rows 6 and 10 land on 9 and 13. Text counts cells,
  // not bytes: eleven blocks match eleven columns although each takes three bytes in UTF-8.
  for (int top : {9, 13}) {
    EXPECT_EQ(cut.Text(11, top, 11), bar) << cut.Dump();
    EXPECT_EQ(cut.Text(11, top + 1, 11), "█CENSORED.█");
    EXPECT_EQ(cut.Text(11, top + 2, 11), bar);
  }
  for (int row = 1; row <= 25; ++row) {
    const bool blocked = (row >= 9 && row <= 11) || (row >= 13 && row <= 15);
    if (!blocked) {
      EXPECT_EQ(cut.Row(row), full.Row(row)) << row;
      continue;
    }
    EXPECT_EQ(cut.Text(1, row, 10), full.Text(1, row, 10)) << row;
    // Columns 22 to 80, everything to the right of the eleven-column block.
    EXPECT_EQ(cut.Text(22, row, 59), full.Text(22, row, 59)) << row;
  }
  // Without something drawn beside the upper block, the comparison above would prove nothing about
  // the arm.
  EXPECT_NE(cut.Text(22, 9, 59).find_first_not_of(' '), std::string::npos);

  // The teasing lines only for the adult, the jibe only for the young.
  EXPECT_EQ(adult.r.snaps[3].FindRow("libido"), 22) << adult.r.snaps[3].Dump();
  for (const Snap& s : young.r.snaps) EXPECT_FALSE(s.Contains("libido"));
  for (const BeachRun* run : {&adult, &young}) {
    const Snap& splash = *run->splash;
    const int kwak = splash.FindRow("KWAK !");
    // The row may vary within these limits; missing text would give 0 and fail here.
    EXPECT_GE(kwak, 7);
    EXPECT_LE(kwak, 15);
    EXPECT_EQ(splash.Text(12, 20, 62),
              "Nou moet ik weer het scherm schoonmaken, smerige aftrekker!!! ");
  }
  EXPECT_EQ(adult.splash->Row(21), std::string(80, ' '));
  EXPECT_EQ(young.splash->Text(1, 21, 8), "       E");
  EXPECT_NE(young.splash->Char(79, 21), ' ');
  EXPECT_EQ(young.splash->Char(80, 21), ' ');

  // Same wipe and continuation for both.
  for (const BeachRun* run : {&adult, &young}) {
    const Snap& first = *run->wipeStart;
    EXPECT_FALSE(first.cursorVisible);
    EXPECT_EQ(first.Char(3, 2), '|');
    EXPECT_EQ(first.Char(3, 23), '|');
    const Snap& last = *run->wipeEnd;
    EXPECT_FALSE(last.cursorVisible);
    // The bar moves one column per step, from 3 to 3 + 76 = 79, and leaves columns 2 to 78 empty
    // behind it. Rows 1 and 24 lie outside its reach.
    for (int row = 2; row <= 23; ++row) {
      EXPECT_EQ(last.Text(2, row, 77), std::string(77, ' ')) << last.Dump();
      EXPECT_EQ(last.Char(79, row), '|') << row;
    }
    EXPECT_EQ(last.Char(79, 24), ' ');
    EXPECT_EQ(last.Char(79, 1), ' ');
    EXPECT_EQ(run->goOn->Text(1, 1, 23), "Goed we kunnen verder. ");
    EXPECT_NE(run->goOn->Row(3).find("Hawaïaans"), std::string::npos)
        << run->goOn->Row(3);
    EXPECT_TRUE(run->goOn->cursorVisible);
    EXPECT_EQ(run->goOn->timeMs, 77 * 50);
    EXPECT_EQ(run->closeUp->Text(1, 9, 9), "        (");
    EXPECT_EQ(run->closeUp->Char(68, 9), ')');
    EXPECT_EQ(run->whatNow->Text(1, 6, 9), "Wat nu ? ");
    EXPECT_TRUE(run->r.final.Contains("RETURNED"));
  }
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(adult.closeUp->Row(row), young.closeUp->Row(row));
}

TEST(Beach, OnlyOneOrTwoAnswers) {
  struct Case {
    const char* keys;
    bool adult;
  } cases[] = {
      {"3 Enter y 2", true},
      {"Alt+M", true},
      {"0 9 1", false},
      {"Alt+N", false},
  };
  for (const Case& c : cases) {
    BeachRun run = Play(c.keys, c.adult);
    ASSERT_TRUE(run.r.ok()) << c.keys << Explain(run.r);
    ASSERT_EQ(run.r.snaps.size(), c.adult ? 10u : 9u) << c.keys;
    // The picture shows which answer was taken: the blocks appear only after a 1, typed or as the
    // second code of Alt+N.
    EXPECT_EQ(run.picture->Contains("CENSORED."), !c.adult) << c.keys;
  }
}

}  // namespace
