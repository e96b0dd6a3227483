// The English edition's start-up check and joke file: its own names, its
// own files, and the Dutch edition's files never read or written.
#include <gtest/gtest.h>

#include "console/language.h"
#include "game/jokes/jokes.h"
#include "game/shell.h"
#include "tests/harness.h"

using namespace console;

namespace {

const char kEnglishJokes[] = "Why did the chicken cross the road?\r\n#\r\n";

// The Dutch files the harness makes, and the English ones beside them.
void AddEnglishFiles(const GameDir& dir) {
  // Written beside the Dutch files, so each test can take one edition's file away while the
  // other's is still there.
  dir.Write("Snorkade-en.doc", "Snorkade\r\n");
  dir.Write("SNORKADE-EN.DAT", kEnglishJokes);
}

TEST(EnglishCheckFiles, SpeaksEnglishAndNamesTheEnglishFiles) {
  // The expected texts keep their trailing blanks, because only as many columns are compared as
  // the text is long. The 80 blanks in the first case therefore demand an empty row 3: missing
  // settings bring no second message.
  struct Case {
    std::vector<std::string> remove;
    std::string line1, line3;
  } cases[] = {
      {{"snorkade.ini"},
       "Run setup first (Ugh, English makes me puke) ",
       std::string(80, ' ')},
      {{"Snorkade-en.doc", "SNORKADE-EN.DAT", "setup"},
       "The following files are missing: Snorkade-en.doc Snorkade-en.dat "
       "Setup.exe  ",
       "The program needs these files "},
      // The Dutch files do not count for the English edition.
      {{"SNORKADE-EN.DAT"},
       "The following files are missing: Snorkade-en.dat  ",
       "The program needs these files "},
  };
  for (const Case& c : cases) {
    // A new directory for each case, or files removed for one would still be gone in the next.
    GameDir dir;
    AddEnglishFiles(dir);
    for (const std::string& name : c.remove) dir.Remove(name);
    RunResult r = RunHeadless(
        [] {
          SetProgramLanguage(Language::English);
          CheckFiles();
        },
        "x", dir);
    SCOPED_TRACE(c.line1);
    ASSERT_TRUE(r.ok()) << Explain(r);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.final.Text(1, 1, static_cast<int>(c.line1.size())), c.line1);
    EXPECT_EQ(r.final.Text(1, 3, static_cast<int>(c.line3.size())), c.line3);
  }
}

TEST(EnglishCheckFiles, TheEnglishFilesDoNotCountForTheDutchEdition) {
  GameDir dir;
  AddEnglishFiles(dir);
  dir.Remove("SNORKADE.DAT");
  // No language is set, so this relies on a run starting out in Dutch. The English joke file is
  // present and must not satisfy the check.
  RunResult r = RunHeadless([] { CheckFiles(); }, "x", dir);
  EXPECT_EQ(r.final.Text(1, 1, 44),
            "De volgende bestanden missen : Snorkade.dat ");
}

TEST(EnglishJokes, ShowsAndAddsToItsOwnFileOnly) {
  GameDir dir;
  AddEnglishFiles(dir);
  // Read before the run, to show at the end that adding a joke left the Dutch file as it was.
  const std::string dutch = dir.Read("SNORKADE.DAT");
  RunResult r = RunHeadless(
      [] {
        SetProgramLanguage(Language::English);
        ShowJokes();
        AddJoke();
      },
      "snap x snap \"Knock knock#\" Enter snap x", dir);
  ASSERT_TRUE(r.ok()) << Explain(r);
  ASSERT_EQ(r.snaps.size(), 3u);
  EXPECT_EQ(r.snaps[0].Text(1, 1, 35), "Why did the chicken cross the road?");
  const Snap& asked = r.snaps[1];
  // The prompt is checked over the full row: 8 blanks, 63 characters and 9 blanks make 80.
  EXPECT_EQ(asked.Row(1), std::string(8, ' ') +
                              "Okay, write a joke down here. Sign it, so we "
                              "know who to blame." +
                              std::string(9, ' '));
  EXPECT_EQ(asked.Text(16, 2, 48),
            "End you're text with a # and then press <Enter>.");
  EXPECT_EQ(asked.Text(23, 3, 35), "And no other hashes in you're text.");
  EXPECT_EQ(asked.cursorRow, 5);
  EXPECT_EQ(r.snaps[2].Text(25, 24, 30), "Ha ha ha ha ha ha ha ha ha ha.");
  // The new joke goes behind the existing ones, with the typed # kept as its end mark and a line
  // break added.
  EXPECT_EQ(dir.Read("SNORKADE-EN.DAT"),
            std::string(kEnglishJokes) + "Knock knock#\r\n");
  EXPECT_EQ(dir.Read("SNORKADE.DAT"), dutch);
}

TEST(EnglishJokes, AMissingFileIsNamedInEnglish) {
  // The English files are left out on purpose while the Dutch joke file exists: the wall must
  // report its own file, not fall back on the other.
  GameDir dir;
  RunResult r = RunHeadless(
      [] {
        SetProgramLanguage(Language::English);
        ShowJokes();
      },
      "x", dir);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.final.Text(1, 1, 29), "! SNORKADE-EN.DAT not found !");
}

}  // namespace
