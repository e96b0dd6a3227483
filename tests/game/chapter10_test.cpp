// The hide-out, played through as a player sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "game/chapters.h"
#include "tests/game/chapter10_script.h"
#include "tests/harness.h"

using namespace console;

namespace {

using namespace chapter10;

// Rows that hold text, and the first and last column of the text.
struct Line {
  int row, first, last;
  int Length() const { return last - first + 1; }
};

// Scans the 25 rows of 80 columns top to bottom and gives one entry for each row with text, so the
// result is in row order. A space and a zero byte both count as blank. Columns start at 1, so a
// first of 0 means nothing was found yet. Gaps inside a row belong to its length.
std::vector<Line> Lines(const Snap& s) {
  std::vector<Line> lines;
  for (int row = 1; row <= 25; ++row) {
    int first = 0, last = 0;
    for (int col = 1; col <= 80; ++col) {
      if (s.Char(col, row) != ' ' && s.Char(col, row) != 0) {
        if (!first) first = col;
        last = col;
      }
    }
    if (first) lines.push_back({row, first, last});
  }
  return lines;
}

// The halving drops the remainder: a line of 70 columns must start at 40 - 35 = 5, one of 23 at 40
// - 11 = 29.
bool Centred(const Line& l) { return l.first == 40 - l.Length() / 2; }

// Plays the chapter once for the whole suite and lets each test read the snapshots of that one
// run. The tests only look at the result, so they do not depend on their order. The snapshot
// numbers hold for this script with an empty joke file; a wait added to the chapter shifts those
// after it.
class Hideout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new GameDir;
    // Must be written before the run. A joke in it would add a screen before the question and
    // shift the later snapshot numbers.
    dir_->Write("SNORKADE.DAT", "");
    run_ =
        new RunResult(RunHeadless([] { Chapter10Hideout(); }, Script(), *dir_));
  }
  // The directory lives as long as the result, because a test reads the joke file back after the
  // run.
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  // The checked access throws when a run took too few snapshots, instead of reading past the end.
  const Snap& At(int i) const { return run_->snaps.at(i); }
  static GameDir* dir_;
  static RunResult* run_;
};
GameDir* Hideout::dir_ = nullptr;
RunResult* Hideout::run_ = nullptr;

TEST_F(Hideout, PlaysThroughAndReturns) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  EXPECT_EQ(run_->exitCode, 0);
  // Snapshots count from 0, so the last number, 81, means 82 of them.
  EXPECT_EQ(run_->snaps.size(), static_cast<size_t>(kWalkingHome + 1));
  EXPECT_EQ(run_->final.Attr(1, 1), 0x07);
  EXPECT_TRUE(run_->final.cursorVisible);
  // Answer "n" leaves the joke file alone.
  EXPECT_EQ(dir_->Read("SNORKADE.DAT"), "");
}

TEST_F(Hideout, HidingPassageFillsRowsOneToFour) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  std::vector<Line> lines = Lines(At(kHiding));
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].row, i + 1);
    EXPECT_EQ(lines[i].first, 1);
  }
}

TEST_F(Hideout, JokesOnTheirRowsEachEndedByTheJingle) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  // Per joke, per screen: first and last row of its lines.
  const std::vector<std::vector<std::pair<int, int>>> table = {
      {{13, 13}, {13, 13}},
      {{12, 13}, {13, 13}},
      {{12, 14}, {12, 13}, {12, 13}},
      {{12, 14}, {12, 13}, {13, 13}},
      {{13, 13}, {13, 13}},
      {{13, 13}, {13, 13}},
      {{13, 13}, {13, 13}},
      {{13, 13}, {13, 13}},
      {{12, 13}, {12, 13}, {12, 14}, {12, 13}},
      {{13, 13}, {13, 13}},
      {{13, 13}, {13, 13}},
      {{12, 13}, {13, 13}},
      {{12, 13}, {13, 13}},
      {{11, 14}, {11, 14}, {13, 13}},
      {{13, 13}, {13, 13}},
      {{12, 13}, {11, 13}, {11, 14}, {13, 13}},
      {{12, 13}, {13, 13}},
      {{11, 13}, {12, 13}, {11, 13}, {12, 13}},
      {{12, 13}, {13, 13}},
      {{12, 13}},
      {{12, 13}, {12, 13}},
      {{13, 13}, {13, 13}},
  };
  // Runs on through the jokes without a reset. The table holds 52 screens, so it goes from 1 to
  // 53, the number of the question.
  int snap = kFirstJoke;
  int longest = 0;
  for (size_t joke = 0; joke < table.size(); ++joke) {
    for (size_t screen = 0; screen < table[joke].size(); ++screen, ++snap) {
      SCOPED_TRACE("joke " + std::to_string(joke + 1) + " screen " +
                   std::to_string(screen + 1));
      std::vector<Line> lines = Lines(At(snap));
      auto [top, bottom] = table[joke][screen];
      ASSERT_EQ(lines.size(), static_cast<size_t>(bottom - top + 1))
          << At(snap).Dump();
      for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].row, top + static_cast<int>(i));
        EXPECT_TRUE(Centred(lines[i])) << At(snap).Row(lines[i].row);
        EXPECT_LE(lines[i].Length(), 78);
        if (lines[i].Length() > longest) longest = lines[i].Length();
      }
      // Only the key of a joke's last screen is followed by the jingle.
      bool last = screen + 1 == table[joke].size();
      // Compares with the next snapshot, which for a joke's last screen is the first one after the
      // jingle. The 22 jingles add up to 22 * 710 = 15620 ms, the start time the face test relies
      // on.
      EXPECT_EQ(At(snap + 1).timeMs - At(snap).timeMs, last ? 710 : 0);
    }
  }
  EXPECT_EQ(snap, kQuestion);
  // Together with the limit above, this proves that at least one line really reaches the full 78
  // columns.
  EXPECT_EQ(longest, 78);
  int cymbals = 0;
  for (const ToneEvent& t : run_->tones) cymbals += t.hz == 7500;
  // Four tones of 7500 Hz for each jingle, so 88 in the run.
  EXPECT_EQ(cymbals, 22 * 4);
}

TEST_F(Hideout, QuestionTakesOnlyLowerCaseJAndN) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  // The script types J, N and x between these two snapshots. Finding the same screen in both shows
  // that none of them was taken as an answer.
  for (int i : {kQuestion, kQuestionAfterWrongKeys}) {
    const Snap& s = At(i);
    std::vector<Line> lines = Lines(s);
    ASSERT_EQ(lines.size(), 4u) << s.Dump();
    EXPECT_EQ(lines[0].row, 1);
    EXPECT_EQ(lines[0].Length(), 70);
    EXPECT_EQ(lines[0].first, 5);
    EXPECT_EQ(lines[1].row, 2);
    EXPECT_EQ(lines[1].Length(), 23);
    EXPECT_EQ(lines[1].first, 29);
    EXPECT_EQ(s.Text(26, 4, 29), "Wil je er zelf 1 bij zetten ?");
    EXPECT_EQ(s.Text(34, 5, 13), "(J)a    (N)ee");
  }
  const Snap& reply = At(kReply);
  EXPECT_EQ(reply.Text(1, 1, 62),
            "Oke, je schrijft geen mop op de muur, omdat je geen mop weet. ");
  EXPECT_EQ(reply.Text(1, 2, 10), "(You Wuz) ");
  // Only the two reply lines are left, so the question has been cleared away.
  EXPECT_EQ(Lines(reply).size(), 2u);
}

TEST_F(Hideout, EscapePodAndToiletNoises) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  std::vector<Line> pod = Lines(At(kEscapePod));
  ASSERT_EQ(pod.size(), 5u);
  EXPECT_EQ(pod.back().row, 5);

  struct Noise {
    int top, bottom, first, width;
  } noises[] = {
      {13, 13, 38, 4},  {11, 15, 32, 17}, {8, 16, 12, 56},  {13, 13, 29, 23},
      {13, 13, 19, 42}, {8, 16, 12, 56},  {13, 13, 14, 53}, {13, 13, 38, 5},
  };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("noise " + std::to_string(i + 1));
    const Snap& s = At(kFirstNoise + i);
    std::vector<Line> lines = Lines(s);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().row, noises[i].top) << s.Dump();
    EXPECT_EQ(lines.back().row, noises[i].bottom);
    // Starts from the opposite edges, so the first line replaces both values. The loop then widens
    // them to the box around the whole drawing.
    int first = 80, last = 1;
    for (const Line& l : lines) {
      first = std::min(first, l.first);
      last = std::max(last, l.last);
    }
    EXPECT_EQ(first, noises[i].first);
    EXPECT_LE(last - first + 1, noises[i].width);
    // For the two drawings of 56 columns the width is only an upper limit, checked above; the
    // others must match exactly.
    if (noises[i].width != 56) {
      EXPECT_EQ(last - first + 1, noises[i].width);
    }
  }
  EXPECT_EQ(At(kFirstNoise + 6).Text(14, 13, 53),
            std::string(26, 'A') + std::string(27, 'H'));
  // The block letters are full blocks; the sound word comes twice alike.
  const Snap& blocks = At(kFirstNoise + 1);
  for (const Line& l : Lines(blocks))
    for (int c = l.first; c <= l.last; ++c)
      EXPECT_TRUE(blocks.Char(c, l.row) == 219 || blocks.Char(c, l.row) == ' ');
  EXPECT_EQ(At(kFirstNoise + 2).Row(8), At(kFirstNoise + 5).Row(8));
  EXPECT_EQ(At(kFirstNoise + 2).Row(16), At(kFirstNoise + 5).Row(16));

  std::vector<Line> landing = Lines(At(kLanding));
  ASSERT_EQ(landing.size(), 7u);
  EXPECT_EQ(landing.back().row, 7);
}

TEST_F(Hideout, FaceBlushesDarkerFrameByFrameInRed) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  // Indexed by frame: blank first, then the three shade characters of code page 437 from light to
  // dark, and the full block last.
  const uint8_t shades[] = {' ', 176, 177, 178, 219};
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame + 1));
    const Snap& s = At(kFirstFace + frame);
    EXPECT_FALSE(s.cursorVisible);
    // The second frame, for example, is taken at 15620 + 250 + 500 = 16370 ms.
    EXPECT_EQ(s.timeMs, kFaceStartMs + 250 + frame * 500);
    std::vector<Line> lines = Lines(s);
    ASSERT_EQ(lines.size(), 14u) << s.Dump();
    EXPECT_EQ(lines.front().row, 7);
    EXPECT_EQ(lines.back().row, 20);
    for (const Line& l : lines) {
      EXPECT_GE(l.first, 28);
      EXPECT_LE(l.last, 51);
      EXPECT_EQ(s.Attr(l.first, l.row), 0x04);
    }
    // The drawing stays put; only blanks of the first frame change.
    const Snap& bare = At(kFirstFace);
    // Cells that are blank in the first frame are skipped, since those are the ones the blush may
    // fill.
    for (int row = 7; row <= 20; ++row)
      for (int c = 1; c <= 80; ++c)
        if (bare.Char(c, row) != ' ') {
          EXPECT_EQ(s.Char(c, row), bare.Char(c, row));
        }
    // Inside the outline of rows 9 to 17 every cell is drawn or shaded;
    // only the two nostrils on row 14 stay blank.
    for (const Line& l : lines) {
      if (l.row < 9 || l.row > 17) continue;
      int blanks = 0, shaded = 0;
      // Leaves out the first and last drawn cell of the row, which are the outline itself.
      for (int c = l.first + 1; c < l.last; ++c) {
        blanks += s.Char(c, l.row) == ' ';
        shaded += s.Char(c, l.row) == shades[frame];
      }
      if (frame == 0) {
        // The first frame must have blanks inside the outline, or the later frames would have
        // nothing to fill.
        EXPECT_GT(blanks, 0);
      } else {
        EXPECT_EQ(blanks, l.row == 14 ? 2 : 0) << s.Row(l.row);
        EXPECT_GT(shaded, 0);
      }
    }
  }
}

TEST_F(Hideout, KeysTypedDuringTheFaceAreDiscarded) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  // Had "q" and "w" stayed queued, the first two lines would have passed
  // before the first wait.
  const Snap& first = At(kFirstPostman);
  EXPECT_TRUE(first.cursorVisible);
  EXPECT_EQ(first.FindRow("Sorry"), 5);
  // Row 7 is where the second line of the dialogue comes, so it must still be empty at the first
  // wait.
  EXPECT_EQ(first.Row(7), std::string(80, ' '));
}

TEST_F(Hideout, PostmanDialogueLineByLine) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  struct Said {
    int row, length, col;
  } said[] = {{5, 17, 32},  {7, 29, 26},  {9, 56, 12},
              {11, 28, 26}, {13, 45, 18}, {15, 37, 22}};
  for (int i = 0; i < 6; ++i) {
    const Snap& s = At(kFirstPostman + i);
    std::vector<Line> lines = Lines(s);
    // Three rows at the top stay, and each wait adds one spoken line below the earlier ones: 4
    // rows at the first, 9 at the sixth. The rows come in order, so the third being row 3 means
    // the top block fills rows 1 to 3, and the last is the newest line.
    ASSERT_EQ(lines.size(), 3u + i + 1) << s.Dump();
    EXPECT_EQ(lines[2].row, 3);
    const Line& l = lines.back();
    EXPECT_EQ(l.row, said[i].row);
    EXPECT_EQ(l.Length(), said[i].length) << s.Row(l.row);
    EXPECT_EQ(l.first, said[i].col);
    EXPECT_EQ(s.Attr(l.first, l.row), 0x07);
  }
  EXPECT_EQ(At(kFirstPostman + 1).Text(26, 7, 29),
            "Ik ben Scheet... Henk Scheet.");
  EXPECT_EQ(Lines(At(kTelegram)).size(), 5u);
  EXPECT_EQ(Lines(At(kWalkingHome)).size(), 3u);
}

TEST_F(Hideout, StainedStatementAndTheRemarks) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  const Snap& s = At(kStatement);
  std::vector<Line> lines = Lines(s);
  // Seventeen rows from row 5 down to the bottom border on row 21, each reaching from column 2 to
  // column 78.
  ASSERT_EQ(lines.size(), 17u) << s.Dump();
  for (const Line& l : lines) {
    EXPECT_EQ(l.first, 2);
    EXPECT_EQ(l.last, 78);
  }
  EXPECT_EQ(lines.front().row, 5);
  EXPECT_EQ(s.Text(2, 5, 2), "╔═");
  EXPECT_EQ(s.Text(77, 21, 2), "═╝");
  EXPECT_EQ(s.Text(3, 6, 12), " Henk Scheet");
  std::vector<Line> r1 = Lines(At(kStatementRemark1));
  // The statement stays on the screen: 17 rows plus the first remark make 18, and the second
  // remark makes 19.
  ASSERT_EQ(r1.size(), 18u);
  EXPECT_EQ(r1.back().row, 23);
  EXPECT_EQ(r1.back().Length(), 59);
  EXPECT_EQ(r1.back().first, 11);
  std::vector<Line> r2 = Lines(At(kStatementRemark2));
  ASSERT_EQ(r2.size(), 19u);
  EXPECT_EQ(r2.back().row, 24);
  EXPECT_EQ(r2.back().Length(), 66);
  EXPECT_EQ(r2.back().first, 7);
}

// The joke in the file takes one more wait before the question, so from there on the snapshots are
// one later than their names say: kQuestion is the file's joke, the question itself follows, and
// kQuestion + 2 is the reply to the added joke.
TEST(HideoutWithJokes, FileJokesFollowAndAnAddedJokeWaitsForTheNextGame) {
  GameDir dir;
  dir.Write("SNORKADE.DAT", "Uit het bestand#\r\n");
  std::string script = Waits(1 + 52) +
                       "snap a snap j \"Nieuw#\" Enter snap a " +
                       Waits(1 + 8 + 1 + 6 + 1 + 3 + 1);
  RunResult r = RunHeadless([] { Chapter10Hideout(); }, script, dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  // The sixteenth column is blank, so the # that closes the joke in the file is not shown.
  EXPECT_EQ(r.snaps.at(kQuestion).Text(1, 1, 16), "Uit het bestand ");
  // The jingle after the file's joke too.
  EXPECT_EQ(r.snaps.at(kQuestion + 1).timeMs - r.snaps.at(kQuestion).timeMs,
            710);
  EXPECT_EQ(r.snaps.at(kQuestion + 2).Text(25, 24, 30),
            "Ha ha ha ha ha ha ha ha ha ha.");
  // The new joke is appended after the old one, with its own line end.
  EXPECT_EQ(dir.Read("SNORKADE.DAT"), "Uit het bestand#\r\nNieuw#\r\n");
}

}  // namespace
