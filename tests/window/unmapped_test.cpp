// Signals, and losing the X server, while the window manager has not yet
// mapped the window (a busy or just-started desktop; the test is that
// window manager): they end the game as they do once it shows.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/window/window_game.h"
#include "tests/window/xsession.h"

using namespace console;

namespace {

TEST(UnmappedWindow, SignalsAndALostDisplayEndItAsOnceItShows) {
  struct Case {
    int sig;     // 0: the X server goes away
    bool exits;  // else it dies by a signal
    int code;
  } cases[] = {{SIGINT, true, 255},
               {SIGTERM, false, SIGTERM},
               {SIGHUP, false, SIGHUP},
               {0, false, SIGHUP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sig);
    XSession x;
    if (!x.ok()) GTEST_SKIP() << x.why();
    x.HoldMaps(true);
    GameCopy game;
    WindowGame run(x, game, TempFile("window-sound"));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(x.FindWindow("Snorkade", 100), 0u) << "mapped all the same";
    if (c.sig) {
      run.Signal(c.sig);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      x.HoldMaps(false);
    } else {
      x.Kill();
    }
    int status = run.Wait(5000);
    ASSERT_NE(status, -1) << "still running";
    if (c.exits) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.code);
    }
  }
}

}  // namespace
