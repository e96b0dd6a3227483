// Every text of the English edition reaches the screen in code page 437:
// the whole game, its start-up checks, the joke wall, the death screen
// and the settings' error, played on a catalog whose every o is an ö.
#include <gtest/gtest.h>

#include "common/settings.h"
#include "console/console.h"
#include "game/death_screen.h"
#include "game/jokes/jokes.h"
#include "game/shell.h"
#include "tests/game/whole_game_script.h"
#include "tests/umlaut_screens.h"

using namespace console;

namespace {

void AddEnglishFiles(const GameDir& dir) {
  dir.Write("Snorkade-en.doc", "Snorkade\r\n");
  dir.Write("SNORKADE-EN.DAT", "Knock knock.\r\n#\r\n");
}

TEST(EnglishScreenText, TheWholeGameShowsEachUmlautWhereItsTextHasOne) {
  whole_game::Landmarks at;
  whole_game::Script script =
      whole_game::WinningScript(at, whole_game::kEnglishWin, true);
  EXPECT_GT(
      umlaut::CompareRuns([] { GameMain(); }, script.text, AddEnglishFiles),
      1000);
}

TEST(EnglishScreenText, TheStartUpChecksJokesDeathAndSettingsErrorToo) {
  struct Case {
    const char* what;
    std::function<void()> scene;
    std::string script;
    std::vector<std::string> remove;
  } cases[] = {
      {"no settings", [] { CheckFiles(); }, "x", {"snorkade.ini"}},
      {"missing files",
       [] { CheckFiles(); },
       "x",
       {"Snorkade-en.doc", "SNORKADE-EN.DAT", "setup"}},
      {"jokes",
       [] {
         ShowJokes();
         AddJoke();
       },
       "snap x snap \"Who's there?#\" Enter snap x",
       {}},
      {"no jokes", [] { ShowJokes(); }, "x", {"SNORKADE-EN.DAT"}},
      {"death", [] { DeathScreen(); }, "snap x", {}},
      {"settings error", [] { ReadSpeed(); }, "x", {"snorkade.ini"}},
  };
  int shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown += umlaut::CompareRuns(c.scene, c.script, [&](const GameDir& dir) {
      AddEnglishFiles(dir);
      for (const std::string& name : c.remove) dir.Remove(name);
    });
  }
  EXPECT_GT(shown, 0);
}

}  // namespace
