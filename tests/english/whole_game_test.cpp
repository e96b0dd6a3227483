// The whole English edition, from the start-up check to the last cleared
// screen, on the key script the Dutch edition is played with: the same
// waits and times, no Dutch left on any screen, and the Dutch edition's
// files untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "console/language.h"
#include "game/shell.h"
#include "tests/game/chapter09_path.h"
#include "tests/game/whole_game_script.h"
#include "tests/harness.h"

using namespace console;

namespace {

using whole_game::Landmarks;
using whole_game::Script;

// The closing test compares the file with this text again, so the game has to leave it byte for
// byte the same.
const char kEnglishJokes[] =
    "What's green and hangs on the wall?\r\nA herring with a nail "
    "through it.\r\n#\r\n";

// Words that only Dutch has; a screen holding one was left untranslated.
const char* const kDutchWords[] = {" je ",    " jij ",   " het ",  " een ",
                                   " niet ",  " maar ",  " naar ", " zijn ",
                                   " wordt ", " heeft ", " jouw ", " ook "};

// Plays each edition once and lets the four tests read the recordings, as a whole game is too long
// to repeat for each. The shared members are static because GoogleTest builds a new fixture object
// for every test.
class EnglishWholeGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new GameDir;
    dir_->Write("Snorkade-en.doc", "Snorkade\r\n");
    dir_->Write("SNORKADE-EN.DAT", kEnglishJokes);
    // Building the script also fills at_ with the snap numbers of known scenes, which the tests
    // use as indexes into run_->snaps.
    Script english =
        whole_game::WinningScript(at_, whole_game::kEnglishWin, true);
    run_ = new RunResult(RunHeadless(
        [] {
          SetProgramLanguage(Language::English);
          GameMain();
        },
        english.text, *dir_));
    snapsWanted_ = english.snaps;
    // The Dutch run has its own landmarks, so those in at_ stay the English ones. Its directory
    // may go when this function ends; dir_ has to live on, because the last test reads its files.
    Landmarks dutchAt;
    GameDir dutchDir;
    Script dutch = whole_game::WinningScript(dutchAt, chapter01::kWin, true);
    dutch_ =
        new RunResult(RunHeadless([] { GameMain(); }, dutch.text, dutchDir));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dutch_;
    delete dir_;
  }
  // Guards the tests that index by landmark or judge the whole game: a run cut short has fewer
  // snaps than the script asked for, and would pass a search for leftovers too easily.
  static bool Complete() {
    return run_->ok() && static_cast<int>(run_->snaps.size()) == snapsWanted_;
  }

  static GameDir* dir_;
  static RunResult* run_;
  static RunResult* dutch_;
  static Landmarks at_;
  static int snapsWanted_;
};
GameDir* EnglishWholeGame::dir_ = nullptr;
RunResult* EnglishWholeGame::run_ = nullptr;
RunResult* EnglishWholeGame::dutch_ = nullptr;
Landmarks EnglishWholeGame::at_;
int EnglishWholeGame::snapsWanted_ = 0;

TEST_F(EnglishWholeGame, PlaysToTheEndOnTheDutchScriptAndTime) {
  ASSERT_TRUE(run_->ok()) << Explain(*run_);
  EXPECT_FALSE(run_->starved);
  EXPECT_EQ(run_->exitCode, 0);
  EXPECT_EQ(static_cast<int>(run_->snaps.size()), snapsWanted_);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(run_->final.Row(row), std::string(80, ' ')) << row;
  EXPECT_TRUE(run_->out.empty()) << run_->out;
  // Every wait comes at the same moment as in the Dutch edition.
  ASSERT_TRUE(dutch_->ok()) << Explain(*dutch_);
  // The loop below uses one index for both lists. It stops at the first wait that differs, since
  // one shifted wait would move all later ones too.
  ASSERT_EQ(run_->snaps.size(), dutch_->snaps.size());
  for (size_t i = 0; i < run_->snaps.size(); ++i)
    ASSERT_EQ(run_->snaps[i].timeMs, dutch_->snaps[i].timeMs) << "wait " << i;
  EXPECT_EQ(run_->endTimeMs, dutch_->endTimeMs);
}

TEST_F(EnglishWholeGame, NoDutchIsLeftOnAnyScreen) {
  ASSERT_TRUE(Complete()) << Explain(*run_);
  for (size_t i = 0; i < run_->snaps.size(); ++i) {
    for (int row = 1; row <= 25; ++row) {
      // The words in the list carry a blank on both sides, so that " je " is not found inside a
      // longer word. The blanks added here let a word at either edge of the row match as well.
      std::string text = " " + run_->snaps[i].Row(row) + " ";
      // tolower is only defined for unsigned char values, hence the parameter type: box-drawing
      // and accented characters have bytes that may be negative as plain char.
      std::transform(text.begin(), text.end(), text.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      for (const char* word : kDutchWords)
        EXPECT_EQ(text.find(word), std::string::npos)
            << "wait " << i << ", row " << row << ": '" << word << "'\n"
            << run_->snaps[i].Dump();
    }
  }
}

TEST_F(EnglishWholeGame, OpensAndEndsInEnglish) {
  ASSERT_TRUE(Complete()) << Explain(*run_);
  EXPECT_EQ(run_->snaps[at_.title].Text(1, 1, 16), "It is: Patented ");
  EXPECT_EQ(run_->snaps[at_.castTitle].FindRow("The Cast"), 13)
      << run_->snaps[at_.castTitle].Dump();
  EXPECT_TRUE(run_->snaps[at_.farewell].Contains("SOD OFF!"))
      << run_->snaps[at_.farewell].Dump();
}

TEST_F(EnglishWholeGame, TheDutchEditionsFilesAreNeverTouched) {
  ASSERT_TRUE(Complete()) << Explain(*run_);
  // An unused directory holds the Dutch files just as the harness makes them, which is what the
  // played one must still contain.
  GameDir fresh;
  for (const char* name : {"snorkade.ini", "Snorkade.doc", "SNORKADE.DAT"})
    EXPECT_EQ(dir_->Read(name), fresh.Read(name)) << name;
  EXPECT_EQ(dir_->Read("SNORKADE-EN.DAT"), kEnglishJokes);
}

}  // namespace
