// Pasting into the real game's window: the clipboard with Shift+Insert or
// Ctrl+Shift+V and the primary selection with the middle button, offered
// by a desktop program, arrive whole where the game reads typed text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "game/shell.h"
#include "tests/window/window_game.h"

using namespace console;

namespace {

TEST(PasteWindow, TheClipboardAndTheSelectionArriveWhereTheGameReadsText) {
  // The screen after the opening's keys and then the pasted command.
  int cursor = -1;
  const ScreenState want = HeadlessScreen(
      [] { GameMain(); },
      "x x \"abcdef\\r\" \"abcdef\\r\" x \"pak pik\\r\" snap", &cursor);
  ASSERT_GE(cursor, 0);
  struct Case {
    const char* selection;
    const char* keys;  // "" for the middle button
  } cases[] = {{"clipboard", "shift+Insert"},
               {"clipboard", "ctrl+shift+v"},
               {"primary", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selection) + " " + c.keys);
    XSession x;
    if (!x.ok()) GTEST_SKIP() << x.why();
    GameCopy game;
    WindowGame run(x, game, TempFile("window-sound"));
    unsigned long w = FindGameWindow(x);
    ASSERT_NE(w, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pid_t offer = x.Offer(c.selection, "pak pik\n");
    ASSERT_GT(offer, 0);
    // A paste at the title is no key: the title stays.
    ASSERT_TRUE(*c.keys ? x.Type(w, c.keys) : x.Click(w, 2));
    ASSERT_TRUE(x.Type(w, "x x a b c d e f Return a b c d e f Return x"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(*c.keys ? x.Type(w, c.keys) : x.Click(w, 2));
    EXPECT_EQ(WaitForPicture(x, w, want, cursor), 0);
    kill(offer, SIGTERM);
    waitpid(offer, nullptr, 0);
  }
}

}  // namespace
