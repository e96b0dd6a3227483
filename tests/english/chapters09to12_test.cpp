// Chapters 9 to 12 in English: each script played in both editions uses
// the same rows, colours and virtual times at every wait, with the English
// lines where the Dutch ones stood.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/language.h"
#include "game/chapters.h"
#include "game/pictures/sperm_cell.h"
#include "game/pictures/statement.h"
#include "tests/english/editions.h"
#include "tests/game/chapter09_path.h"
#include "tests/game/chapter10_script.h"
#include "tests/harness.h"
#include "texts/translate.h"

using namespace console;

namespace {

// Empty joke files: the wall shows its own jokes only.
void NoJokes(const GameDir& dir) {
  // Both names are written because the same preparation serves the runs of both editions, and the
  // English one keeps its jokes in the file with -EN.
  dir.Write("SNORKADE.DAT", "");
  dir.Write("SNORKADE-EN.DAT", "");
}

// The first and last column of the text on a row, or {0, 0}.
std::pair<int, int> Span(const Snap& s, int row) {
  // Columns count from 1, so a first of 0 means that no text has been met yet. Blanks inside the
  // text do not matter: first is set once and last moves on with each filled cell.
  int first = 0, last = 0;
  for (int col = 1; col <= 80; ++col)
    if (s.Char(col, row) != ' ' && s.Char(col, row) != 0) {
      if (!first) first = col;
      last = col;
    }
  return {first, last};
}

// A centred line as CenterLine puts it: n characters from 40 - n / 2.
void ExpectCentred(const Snap& s, int row, const std::string& text) {
  // The length is counted in CP437, one byte to a cell; in UTF-8 a block character alone takes
  // three bytes. The 18 characters of "You made it! Phew." start at 40 - 9 = 31 and end at 48.
  const int n = static_cast<int>(Cp437(text).size());
  EXPECT_EQ(s.Text(40 - n / 2, row, n), text) << s.Row(row);
  // The text must also be alone on its row: a leftover on either side would widen the span.
  EXPECT_EQ(Span(s, row), std::make_pair(40 - n / 2, 40 - n / 2 + n - 1))
      << s.Row(row);
}

// The chase.

TEST(EnglishChase, AnUntouchedRunMakesIt) {
  using namespace chapter09;
  Crowd crowd(250);
  auto path = PlanRun(crowd, 250, false);
  // The planner may find no way through, so the path is checked before it is dereferenced.
  ASSERT_TRUE(path);
  Timed t;
  t.Steer(*path);
  // These three, with one snapshot before the run and one after it, make the five expected below.
  for (int rows : {1, 24, 249}) t.StatusSnap(rows);
  Editions e = PlayBoth(Chapter09Chase, t.Script("snap x", "snap x"), NoJokes);
  ExpectSameLayout(e);
  EXPECT_EQ(e.english.exitCode, kReturned);
  ASSERT_EQ(e.english.snaps.size(), 5u);
  const Snap& intro = e.english.snaps[0];
  ExpectCentred(intro, 5,
                "You peel yourself off the ground and suddenly hear a racket");
  ExpectCentred(intro, 8,
                "They're the natives of this planet, and they're STARVING!");
  ExpectCentred(intro, 13, "Dodge them all, or they'll make mincemeat of you!");
  // The game itself has no words but its status line.
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(e.english.snaps[i].Row(25), e.dutch.snaps[i].Row(25));
  ExpectCentred(e.english.snaps[4], 5, "You made it! Phew.");
}

TEST(EnglishChase, CaughtTheSoulRisesAndTheTongueGoes) {
  // Standing still: caught by the first pursuer in column 41.
  Editions e =
      PlayBoth(Chapter09Chase, "x snap x snap x snap x snap x", NoJokes);
  ExpectSameLayout(e);
  EXPECT_EQ(e.english.exitCode, 0);
  ASSERT_EQ(e.english.snaps.size(), 4u);
  const Snap& caught = e.english.snaps[0];
  ExpectCentred(caught, 5, "They've got you!");
  // The Dutch pads the figure to the status line's width; English does not.
  std::string percent = e.dutch.snaps[0].Text(22, 7, 3);
  ASSERT_EQ(percent[0], ' ');
  percent.erase(0, percent.find_first_not_of(' '));
  const std::string said =
      "You got to " + percent + "% of the way. Now you're mincemeat, mate.";
  // One cell more than the sentence is read and must be blank, so nothing may stick to the end of
  // it.
  EXPECT_EQ(caught.Text(10, 7, static_cast<int>(said.size()) + 1), said + " ");
  // The soul and its cloud are the same drawing.
  EXPECT_EQ(e.english.snaps[1].Block(1, 1, 80, 25),
            e.dutch.snaps[1].Block(1, 1, 80, 25));
  const Snap& closing = e.english.snaps[2];
  ExpectCentred(closing, 6,
                "so you swallow your tongue. Glug, glug... tongue gone.");
  ExpectCentred(closing, 7, "And so are you.");
}

// The hide-out, with its questions answered in English.

class EnglishHideout : public ::testing::Test {
 protected:
  // The long script is played once for the whole suite, before its first test. The four tests
  // share the result and must not change it, or they would depend on their order.
  static void SetUpTestSuite() {
    both_ =
        new Editions(PlayBoth(Chapter10Hideout, chapter10::Script(), NoJokes));
  }
  // The suite owns the recordings, so they are freed here, after its last test and not between
  // tests.
  static void TearDownTestSuite() { delete both_; }
  // Gives a screen of the English run; an index past the last snapshot throws and fails the test.
  static const Snap& At(int i) { return both_->english.snaps.at(i); }
  static Editions* both_;
};
Editions* EnglishHideout::both_ = nullptr;

TEST_F(EnglishHideout, EveryScreenStandsWhereTheDutchOneDoes) {
  ExpectSameLayout(*both_);
  EXPECT_EQ(both_->english.exitCode, kReturned);
  // kWalkingHome is the index of the last snapshot, hence one more for the count.
  EXPECT_EQ(both_->english.snaps.size(),
            static_cast<size_t>(chapter10::kWalkingHome + 1));
}

TEST_F(EnglishHideout, JokesAreCentredOnTheirRows) {
  using namespace chapter10;
  // The run is shared, so each test that reads its screens first checks for itself that it went
  // well.
  ASSERT_TRUE(both_->english.ok()) << Explain(both_->english);
  ExpectCentred(At(kFirstJoke), 13, "What's green and goes up and down?");
  ExpectCentred(At(kFirstJoke + 1), 13, "A pea in a lift.");
  for (int i = kFirstJoke; i < kQuestion; ++i) {
    SCOPED_TRACE("joke screen " + std::to_string(i));
    for (int row : At(i).UsedRows()) {
      auto [first, last] = Span(At(i), row);
      // The same rule as in ExpectCentred, worked back from the columns found: text from 29 to 51
      // is 23 wide, and 40 - 11 = 29.
      EXPECT_EQ(first, 40 - (last - first + 1) / 2) << At(i).Row(row);
      // At 78 wide a line starts in column 1; at 80 the rule would put it in column 0, off the
      // screen.
      EXPECT_LE(last - first + 1, 78);
    }
  }
  ExpectCentred(At(kQuestion - 1), 13,
                "You're on the bog, mate. Keep pushing!");
}

TEST_F(EnglishHideout, TheQuestionAndTheReply) {
  using namespace chapter10;
  ASSERT_TRUE(both_->english.ok()) << Explain(both_->english);
  // J and N, and j too, are ignored: the question stays.
  for (int i : {kQuestion, kQuestionAfterWrongKeys}) {
    const Snap& s = At(i);
    // The question's two rows are centred as well: 70 wide from 40 - 35 = 5, and 23 wide from 40 -
    // 11 = 29.
    EXPECT_EQ(Span(s, 1), std::make_pair(5, 74));
    EXPECT_EQ(Span(s, 2), std::make_pair(29, 51));
    EXPECT_EQ(s.Text(26, 4, 29), "Fancy adding one of your own?");
    EXPECT_EQ(s.Text(34, 5, 13), "(y)es    (n)o");
  }
  EXPECT_EQ(At(kReply).Text(1, 1, 61),
            "Okay, no joke on the wall, then. You don't know any, do you? ");
  EXPECT_EQ(At(kReply).Text(1, 2, 17), "(Billy No-Jokes) ");
}

TEST_F(EnglishHideout, NoisesPostmanAndStatement) {
  using namespace chapter10;
  ASSERT_TRUE(both_->english.ok()) << Explain(both_->english);
  ExpectCentred(At(kFirstNoise), 13, "POO!");
  // The big letters are 17 cells wide and so start in column 40 - 8 = 32. The strings hold more
  // bytes than that, but Text counts cells.
  const char* poo[] = {"███  ███   ███  █", "█ █ █   █ █   █ █",
                       "███ █   █ █   █ █", "█   █   █ █   █  ",
                       "█    ███   ███  █"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(At(kFirstNoise + 1).Text(32, 11 + i, 17), poo[i]);
  ExpectCentred(At(kFirstNoise + 7), 13, "PLOP!");

  const char* said[] = {
      "Sorry, sir. Name?",
      "The name's Fart... Hank Fart.",
      "What a coincidence! You're exactly the fellow I'm after!",
      "Why, what's the coincidence?",
      "I happen to have a telegram for you, Mr Fart.",
      "A telegram?! For real? Give it here!!",
  };
  // Each wait adds one line of the talk two rows below the last, from row 5 down to row 15.
  for (int i = 0; i < 6; ++i)
    ExpectCentred(At(kFirstPostman + i), 5 + 2 * i, said[i]);

  const Snap& s = At(kStatement);
  EXPECT_EQ(s.Text(2, 6, 12), "║ Hank Fart ");
  EXPECT_EQ(s.Text(2, 8, 77),
            "║ Stingy Bank plc   |   Account number: 12.34.56.789   |   Date: "
            "13-08-1999 ║");
  // The stains hide the first two figures of the new balance and leave its 0, which the second
  // remark below depends on.
  EXPECT_EQ(s.Text(2, 10, 77),
            "║ Old balance in GBP:   950 in credit | New balance in GBP:   "
            "██0 in credit ║");
  ExpectCentred(At(kStatementRemark1), 23,
                "Oh, great. The whole sheet is covered in disgusting stains.");
  ExpectCentred(
      At(kStatementRemark2), 24,
      "But there's a 0 by the new balance, so you're totally skint, mate!");
}

TEST(EnglishHideoutAnswer, YesAddsAJokeToTheEnglishFileOnly) {
  using namespace chapter10;
  // The test keeps the directory itself, so that it can read both files after the run has ended.
  GameDir dir;
  dir.Write("SNORKADE.DAT", "");
  dir.Write("SNORKADE-EN.DAT", "");
  // The first 53 waits lead up to the question. There j, the Dutch yes, must be ignored, and y
  // opens the line for the joke; the waits at the end carry the chapter to its close.
  std::string script = Waits(1 + 52) + "j snap y \"Parp#\" Enter a " +
                       Waits(1 + 8 + 1 + 6 + 1 + 3 + 1);
  RunResult r = RunHeadless(
      [] {
        SetProgramLanguage(Language::English);
        Chapter10Hideout();
      },
      script, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  EXPECT_EQ(r.snaps.at(kQuestion).Text(34, 5, 13), "(y)es    (n)o");
  // The joke is stored as typed, its # included, with a carriage return and line feed behind it.
  EXPECT_EQ(dir.Read("SNORKADE-EN.DAT"), "Parp#\r\n");
  EXPECT_EQ(dir.Read("SNORKADE.DAT"), "");
}

// The park.

TEST(EnglishPark, ThreeScreensOnTheDutchRows) {
  Editions e = PlayBoth(Chapter11Park, "snap a snap a snap a snap a", NoJokes);
  ExpectSameLayout(e);
  ASSERT_EQ(e.english.snaps.size(), 4u);
  std::string row = e.english.snaps[1].Row(13);
  // The blanks are part of the search, so both gaps are fixed. Index 16 is column 17, and thirteen
  // blanks later the first word starts in column 30.
  EXPECT_EQ(row.find(std::string(13, ' ') + "SAMURAI GRANNY" +
                     std::string(9, ' ') + "in disguise!"),
            16u)
      << row;
  EXPECT_EQ(e.english.snaps[3].FindRow("shout: \"Jesus, Gerrit, that's"), 5);
  EXPECT_EQ(e.english.snaps[3].Text(1, 6, 12), "fantastic!\" ");
}

// The tram.

TEST(EnglishTram, EveryScreenStandsWhereTheDutchOneDoes) {
  std::string script;
  for (int i = 0; i < 9; ++i) script += "snap a ";
  Editions e = PlayBoth(Chapter12Tram, script, NoJokes);
  ExpectSameLayout(e);
  ASSERT_EQ(e.english.snaps.size(), 9u);
  const Snap& ride = e.english.snaps[0];
  for (int row = 1; row <= 10; ++row) {
    // The story is broken by hand into full lines, so the right edge of its ten long rows may vary
    // by only a few columns.
    EXPECT_GE(Span(ride, row).second, 72) << ride.Row(row);
    EXPECT_LE(Span(ride, row).second, 77) << ride.Row(row);
  }
  EXPECT_EQ(ride.Text(1, 11, 14), "disgusting... ");

  const Snap& stain = e.english.snaps[1];
  EXPECT_EQ(stain.Text(14, 14, 53),
            "(    SEED    )~~~'  '.__.'  '~~  ███  █  ███  █  █ ██");
  for (int row = 12; row <= 16; ++row) {
    EXPECT_EQ(Span(stain, row).first, Span(e.dutch.snaps[1], row).first);
    // Columns 14 to 66 are the 53 read above. The left edge is compared with the Dutch drawing,
    // while the right one is a fixed column for the English word.
    EXPECT_EQ(Span(stain, row).second, 66) << row;
  }
  EXPECT_EQ(stain.Text(77, 17, 4), "Ugh ");
  // The exclamation fills columns 77 to 79, and the cursor waits in the last column.
  EXPECT_EQ(stain.cursorCol, 80);

  const Snap& word = e.english.snaps[3];
  EXPECT_EQ(word.Text(1, 1, 77),
            "Now it clicks: the raver behind you wasn't raving at all, he was "
            "having a... ");
  // W A N K and a full stop, in the Dutch word's 33 columns.
  EXPECT_EQ(word.Text(24, 13, 33), " █  █  █  █████  █ █ █  ███      ");
  EXPECT_EQ(word.Text(24, 15, 33), "  █   █   █   █  █   █  █   █ ██ ");
  for (int row = 22; row <= 24; ++row)
    EXPECT_EQ(word.Row(row), e.dutch.snaps[3].Row(row));

  ExpectCentred(e.english.snaps[6], 22,
                "Result! Your statement has come out of the wash squeaky "
                "clean!!!");
  ExpectCentred(e.english.snaps[7], 24,
                "Would you look at that, you're not skint after all! Bird seed "
                "it is, then!");
}

// Pictures with words: the English ones have the Dutch ones' size; the
// statement is in pounds, its stains on the same figures as the Dutch.

TEST(EnglishPictures, SameSizesAndStainsOverTheSameFigures) {
  struct Size {
    int width, height;
  };
  auto sizes = [](Language language) {
    SetProgramLanguage(language);
    std::vector<Size> s = {
        {SpermCellPicture().Width(), SpermCellPicture().Height()},
        {BankStatementPicture(true).Width(),
         BankStatementPicture(true).Height()},
    };
    // The language is set for the whole program, so it is put back to Dutch before the sizes are
    // returned.
    SetProgramLanguage(Language::Dutch);
    return s;
  };
  std::vector<Size> nl = sizes(Language::Dutch), en = sizes(Language::English);
  for (size_t i = 0; i < nl.size(); ++i) {
    EXPECT_EQ(en[i].width, nl[i].width) << i;
    EXPECT_EQ(en[i].height, nl[i].height) << i;
  }

  SetProgramLanguage(Language::English);
  // Both pictures and the name are fetched while English is set; the copies stay English after the
  // switch back.
  const Picture stained = BankStatementPicture(true);
  const Picture clean = BankStatementPicture(false);
  const std::string name = Tr(kFakeName);
  SetProgramLanguage(Language::Dutch);
  // In CP437 the frame is one byte, so the name starts at index 2, behind the frame and a blank.
  EXPECT_EQ(clean.lines[1].substr(2, name.size()), name);
  // What lies under the stains, row by row: the new balances (the 0 of the
  // pounds left showing), then the hundreds and units of the debits.
  std::vector<std::string> under(clean.lines.size());
  for (size_t row = 0; row < clean.lines.size(); ++row) {
    // The stained line is read at the clean line's indexes, so the two must be equally long.
    ASSERT_EQ(stained.lines[row].size(), clean.lines[row].size()) << row;
    for (size_t col = 0; col < clean.lines[row].size(); ++col) {
      if (stained.lines[row][col] == clean.lines[row][col]) continue;
      // Where the pictures differ, the stained one must show a full block, 219. The cast matters
      // because a signed char would give -37.
      EXPECT_EQ(static_cast<uint8_t>(stained.lines[row][col]), 219);
      under[row] += clean.lines[row][col];
    }
  }
  // The new balance is 120, with its 1 and 2 hidden and the 0 left showing. A debit of 830 loses
  // its 8 and its 0, which gives the "80" further down.
  EXPECT_EQ(under[5], "12");
  EXPECT_EQ(under[6], " 63");
  EXPECT_EQ(under[8], "80");
  EXPECT_EQ(under[12], "80");
  // The string is split after the second block because a hex escape takes in all the hex digits
  // that follow: the 0 would become part of it.
  EXPECT_NE(stained.lines[5].find("GBP:   \xDB\xDB"
                                  "0 in credit"),
            std::string::npos);
  // Old less paid out is new; pints are pounds over the rate, rounded.
  double oldGbp = 0, newGbp = 0, oldPints = 0, newPints = 0, paid = 0, rate = 0;
  // The figures are read from the clean picture, as stains would hide digits. A count of 2 shows
  // that the wording up to the second figure matched too; a blank in the pattern accepts any
  // number of blanks, so padding is not checked here.
  ASSERT_EQ(std::sscanf(clean.lines[5].c_str(),
                        "\xBA Old balance in GBP: %lf in credit | New "
                        "balance in GBP: %lf",
                        &oldGbp, &newGbp),
            2);
  ASSERT_EQ(std::sscanf(clean.lines[6].c_str(),
                        "\xBA Old balance in pints: %lf in credit | New "
                        "balance in pints: %lf",
                        &oldPints, &newPints),
            2);
  ASSERT_EQ(std::sscanf(clean.lines[8].c_str(),
                        "\xBA Total amount paid out: %lf", &paid),
            1);
  ASSERT_EQ(std::sscanf(clean.lines[9].c_str(),
                        "\xBA Conversion rate (approximate): 1 pint of lager "
                        "= GBP %lf",
                        &rate),
            1);
  // The amounts are whole pounds, which a double holds exactly, so plain equality will do: 950 -
  // 830 = 120.
  EXPECT_EQ(oldGbp - paid, newGbp);
  // The pints are printed as whole numbers, so the quotient is rounded to the nearest one before
  // it is compared.
  EXPECT_EQ(std::lround(oldGbp / rate), oldPints);
  EXPECT_EQ(std::lround(newGbp / rate), newPints);
  EXPECT_NE(clean.lines[12].find("| 830.00 "), std::string::npos);
  // NLG is the code of the Dutch guilder, which must not be left on any line of the English
  // statement.
  for (const std::string& line : clean.lines)
    EXPECT_EQ(line.find("NLG"), std::string::npos) << line;
}

}  // namespace
