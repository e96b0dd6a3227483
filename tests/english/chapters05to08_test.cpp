// Chapters 5 to 8 in English: every script played in both editions shows
// its texts on the same rows at the same virtual times, with the English
// lines where the Dutch ones stood.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "console/console.h"
#include "console/language.h"
#include "game/chapters.h"
#include "game/pictures/splash.h"
#include "tests/english/editions.h"
#include "tests/harness.h"

using namespace console;

namespace {

// This has to equal the exit code the harness gives a chapter that comes back. It differs from 0,
// the code of a game that ended itself.
constexpr int kReturned = 42;

// Starship: the chair, the mock menu, the warp and the cry for help.

TEST(EnglishStarship, TheChairAndItsMenu) {
  Editions e = PlayBoth(Chapter05Starship, "snap 1 snap x snap Esc y");
  // Colours are left out of this comparison; where they matter, the tests below check them with
  // SameAttributes or Attr.
  ExpectSameLayout(e, Colours::Ignored);
  ASSERT_EQ(e.english.snaps.size(), 3u);
  EXPECT_EQ(e.english.exitCode, 0);
  const Snap& q = e.english.snaps[0];
  EXPECT_EQ(q.Text(1, 9, 16), "What do you do? ");
  EXPECT_EQ(q.Text(1, 11, 14), "  (1) : You si");
  EXPECT_EQ(q.Text(1, 12, 14), "  (2) : You bl");
  const Snap& half = e.english.snaps[1];
  EXPECT_EQ(half.Text(1, 7, 45),
            "Your dying words: \"Stabbed in the arse by... ");
  // The line so far is 44 characters and the cursor waits right behind them. The blank read in
  // column 45 is still an empty cell, and the last words follow it after the next key.
  EXPECT_EQ(half.cursorCol, 45);
  const Snap& menu = e.english.snaps[2];
  EXPECT_EQ(menu.Text(1, 7, 53),
            "Your dying words: \"Stabbed in the arse by... a prick\"");
  EXPECT_EQ(menu.Text(1, 9, 19), "What now, Captain? ");
  EXPECT_EQ(menu.Text(1, 11, 39), "   (1) - Start the game all over again.");
  EXPECT_EQ(menu.Text(1, 12, 39), "   (2) - Start the game all over again.");
}

// Letters are no answer, so y, n and j are passed over. Alt+N and Alt+M arrive as a zero byte and
// then the scan codes 0x31 and 0x32, which are also the characters 1 and 2, so they count as the
// digits.
TEST(EnglishStarship, AnswersAreTheDigits) {
  struct Case {
    const char* keys;
    bool survives;
  } cases[] = {
      {"y n 1", false}, {"Alt+N", false}, {"j 2", true}, {"Alt+M", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The death path needs no more than three keys after the answer, as the test above shows; the
    // others are there for the voyage.
    Editions e =
        PlayBoth(Chapter05Starship, std::string(c.keys) + " a b c d e f g");
    ExpectSameLayout(e, Colours::Ignored);
    EXPECT_EQ(e.english.exitCode, c.survives ? kReturned : 0);
  }
}

TEST(EnglishStarship, TheVoyageToTheCryForHelp) {
  Editions e = PlayBoth(Chapter05Starship,
                        "2 snap a snap b @15 snap @2099 snap snap c snap d "
                        "snap e snap f");
  ExpectSameLayout(e, Colours::Ignored);
  const auto& s = e.english.snaps;
  // Snapshots 2 and 3 are taken at set times, 15 and 2099, and not at a key. Their words are not
  // spelled out below, but the layout and attribute comparisons cover them.
  ASSERT_EQ(s.size(), 8u);
  // Colour layout: the blinking warp word and trail, the rest light grey.
  for (size_t i = 0; i < s.size(); ++i)
    EXPECT_TRUE(SameAttributes(s[i], e.dutch.snaps[i])) << "snap " << i;
  EXPECT_EQ(s[0].FindRow("And so you set off on a new voyage."), 7);
  EXPECT_EQ(s[1].Text(20, 13, 59),
            "Right about now stars should be whizzing across the screen,");
  EXPECT_EQ(s[1].Text(20, 14, 32), "but the programmer was too lazy.");
  EXPECT_EQ(s[4].Text(20, 5, 38), "But then something terrible happens...");
  EXPECT_EQ(s[5].Text(8, 22, 39), "The whole spaceship has fallen to bits.");
  EXPECT_EQ(s[6].Text(8, 22, 38), "And you get sucked out into space too.");
  EXPECT_EQ(s[7].Text(43, 16, 22), "  |  Cry for help!   |");
}

// Space: the note, one shot, and the floating that follows.

const char kSpaceStory[] =
    "snap x snap x snap x snap x snap x snap x snap x snap x snap x snap x";

// No Space is pressed here, so the alien is never shot at. Snapshot 0 is the note, 1 the scene at
// 3775, and the story starts at 2.
TEST(EnglishSpace, TheNoteAndTheStoryAfterNoShot) {
  Editions e =
      PlayBoth(Chapter06Space, std::string("snap x @3775 snap ") + kSpaceStory);
  ExpectSameLayout(e, Colours::Ignored);
  const auto& s = e.english.snaps;
  ASSERT_EQ(s.size(), 11u);
  EXPECT_EQ(s[0].Text(1, 7, 7), "NOTE : ");
  EXPECT_EQ(s[0].Text(1, 9, 35), "You must shoot with the space bar. ");
  EXPECT_EQ(s[2].FindRow("You hold your fire"), 1);
  EXPECT_EQ(s[3].Text(1, 2, 40), "Fantastick, you survived. But what now? ");
  // The labels have 6, 11 and 16 characters. Sixteen cells are read for each and cut to the
  // label's length, so what stands behind a shorter label is not checked.
  const char* labels[] = {"FLOAT ", "MORE FLOAT ", "MORE MORE FLOAT "};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(s[4 + i].Text(30, 14, 16).substr(0, strlen(labels[i])),
              labels[i]);
  EXPECT_EQ(s[7].Text(1, 2, 12), "Suddenly... ");
  EXPECT_EQ(s[9].Text(1, 10, 14), "!!! OH NO !!! ");
  EXPECT_EQ(s[10].Text(30, 14, 23), "THE SILENCE OF THE LAMP");
}

TEST(EnglishSpace, HitAndMiss) {
  // The tip stays in column 10: frame 69 puts the middle face over it,
  // frame 67 none.
  struct Case {
    // A frame takes 50 of virtual time, and the 25 added below puts the shot halfway through it,
    // clear of both edges: frame 69 gives 3475 and frame 67 gives 3375.
    int frame;
    const char* seen;
    int row;
  } cases[] = {{69, "You blew the alien away with your trouser pistol.", 2},
               {67, "You missed the alien. Went off too soon, did we?", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Editions e =
        PlayBoth(Chapter06Space, "x @" + std::to_string(50 * c.frame + 25) +
                                     " Space " + kSpaceStory);
    ExpectSameLayout(e, Colours::Ignored);
    ASSERT_FALSE(e.english.snaps.empty());
    EXPECT_EQ(e.english.snaps[0].FindRow(c.seen), c.row)
        << e.english.snaps[0].Dump();
  }
}

// Cellar: the massage runs as in Dutch, and the way out.

std::string CellarScript(const std::string& answer) {
  // The scolding, the revival, the disclaimer, then the dialogue's
  // thirteen waits.
  return "x x @500 snap @20500 snap @24000 snap snap x snap x snap x" +
         RepeatKeys(13, "x") + " snap " + answer +
         " snap x snap x snap x snap x";
}

// Indexes into the snapshots, in the order CellarScript takes them: three at set times, one at the
// next wait, two more after a key each, then the question behind the dialogue. The screens after
// the answer follow from kQuestion + 1. A snap added to the script shifts these numbers.
enum { kCount20, kCount0, kBlink, kScold, kRevived, kDisclaimer, kQuestion };

TEST(EnglishCellar, TheHeartMassage) {
  Editions e = PlayBoth(Chapter07Cellar, CellarScript("2"));
  ExpectSameLayout(e, Colours::Ignored);
  const auto& s = e.english.snaps;
  ASSERT_GT(s.size(), size_t{kQuestion});
  EXPECT_EQ(s[kCount20].FindRow("<--- This is you, dead."), 11);
  // The words behind the arrow differ between the editions, so the place of the arrow itself is
  // compared.
  EXPECT_EQ(s[kCount20].Row(11).find("<---"),
            e.dutch.snaps[kCount20].Row(11).find("<---"));
  EXPECT_EQ(s[kCount20].Text(18, 24, 46),
            "Start pumping when the countdown reaches 0: 20");
  // The line starts in column 18 and is 46 long, so its two digits stand in columns 62 and 63. The
  // figure is padded to two places, or the 2 of 20 would stay on the screen.
  EXPECT_EQ(s[kCount0].Text(62, 24, 2), " 0");
  EXPECT_EQ(s[kBlink].Text(27, 8, 26), "Keep pumping! Don't stop!!");
  // Where the colours and the crack stand matters: exactly as in Dutch.
  for (int i : {kCount20, kBlink, kScold})
    EXPECT_TRUE(SameAttributes(s[i], e.dutch.snaps[i])) << i << s[i].Dump();
  EXPECT_EQ(s[kScold].FindRow("gone and cracked the screen!"), 19);
  EXPECT_EQ(s[kRevived].FindRow("But..."), 21);
  // 0x87 is the usual light grey, 0x07, with the blink bit set.
  EXPECT_EQ(s[kRevived].Attr(23, 11), 0x87);
  EXPECT_EQ(s[kDisclaimer].FindRow("You have been warned."), 15);
  EXPECT_EQ(s[kDisclaimer].Attr(28, 8), 0x0A);  // the crack again
  EXPECT_EQ(s[kQuestion].Text(30, 16, 21), "What do you do now?  ");
  EXPECT_EQ(s[kQuestion].Text(20, 18, 29), "(1) : Go out through the door");
  EXPECT_EQ(s[kQuestion].Text(20, 19, 31), "(2) : Look under the tablecloth");
  EXPECT_EQ(s[kQuestion + 1].FindRow("penknife"), 5);
  EXPECT_EQ(s[kQuestion + 2].FindRow("you switch on the telly."), 13);
}

TEST(EnglishCellar, OutTheDoorIsDeath) {
  // The y is passed over before the 1, and Alt+N counts as a 1.
  for (const char* keys : {"y 1", "Alt+N"}) {
    SCOPED_TRACE(keys);
    Editions e = PlayBoth(Chapter07Cellar, CellarScript(keys));
    ExpectSameLayout(e, Colours::Ignored);
    EXPECT_EQ(e.english.exitCode, 0);
    EXPECT_EQ(e.english.snaps.at(kQuestion + 1)
                  .FindRow("You walk outside and now you are dead."),
              5);
  }
}

// Beach: the age question and its two scenes.

std::string BeachScript(const std::string& answer, bool adult) {
  // The adult scene has one screen more, so its script takes one more snapshot and key there: 10
  // snapshots against 9.
  return "snap " + answer + " snap x snap x " + (adult ? "snap x " : "") +
         "snap x @25 snap @3825 snap snap x snap x snap x";
}

TEST(EnglishBeach, AdultAndCensored) {
  struct Case {
    const char* keys;
    bool adult;
  } cases[] = {
      {"y 2", true}, {"Alt+M", true}, {"n 1", false}, {"Alt+N", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Editions e = PlayBoth(Chapter08Beach, BeachScript(c.keys, c.adult));
    ExpectSameLayout(e, Colours::Ignored);
    const auto& s = e.english.snaps;
    ASSERT_EQ(s.size(), c.adult ? 10u : 9u);
    for (size_t i = 0; i < s.size(); ++i)
      EXPECT_TRUE(SameAttributes(s[i], e.dutch.snaps[i])) << i;
    EXPECT_EQ(s[0].Text(1, 7, 41), "A quick question first. How old are you? ");
    EXPECT_EQ(s[0].Text(1, 9, 15), " 1 ) Under 18. ");
    EXPECT_EQ(s[0].Text(1, 10, 17), " 2 ) 18 or over. ");
    const Snap& picture = s[2];
    EXPECT_EQ(picture.Contains("CENSORED."), !c.adult);
    // The extra adult screen is snapshot 3 and pushes the splash to 4; without it the splash is 3.
    const Snap& splash = s[c.adult ? 4 : 3];
    EXPECT_EQ(splash.FindRow("SPLAT!"),
              e.dutch.snaps[c.adult ? 4 : 3].FindRow("KWAK !"));
    EXPECT_EQ(splash.Text(12, 20, 58),
              "Now I have to clean the screen again, you filthy wanker!!!");
    // FindRow gives 0 when the text is nowhere on the screen, which cannot be mistaken for a row,
    // as rows count from 1.
    EXPECT_EQ(splash.FindRow("over a censored picture"), c.adult ? 0 : 21);
    if (c.adult) {
      EXPECT_EQ(s[3].FindRow("And not just your libido."), 22);
    }
    // Counted from the end, so that the extra adult screen makes no difference: 10 - 3 = 7 or 9 -
    // 3 = 6, the first wait after the two timed snapshots.
    const Snap& goOn = s[s.size() - 3];
    EXPECT_EQ(goOn.Text(1, 1, 22), "Right, let's move on. ");
    EXPECT_EQ(s.back().Text(1, 6, 9), "And now? ");
  }
}

TEST(EnglishBeach, TheSplashHasTheSizeOfTheDutchOne) {
  SetProgramLanguage(Language::English);
  // Taken as a copy, so that the English picture stands when the language is switched for the next
  // call.
  const Picture english = SplashPicture();
  SetProgramLanguage(Language::Dutch);
  const Picture& dutch = SplashPicture();
  // The loop indexes both pictures by the Dutch height, so the heights must agree first.
  ASSERT_EQ(english.Height(), dutch.Height());
  for (int i = 0; i < dutch.Height(); ++i)
    EXPECT_EQ(english.lines[i].size(), dutch.lines[i].size()) << i;
}

}  // namespace
