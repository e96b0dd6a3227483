// The real game in a window on a private X server: what it shows matches
// the raster, keys reach it, and closing the window ends it at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "common/program_icon.h"
#include "console/cp437.h"
#include "console/raster/icon.h"
#include "console/raster/raster.h"
#include "game/shell.h"
#include "tests/pty/pty_session.h"
#include "tests/window/window_game.h"
#include "tests/window/xsession.h"

using namespace console;

namespace {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!x_.ok()) GTEST_SKIP() << x_.why();
  }
  XSession x_;
};

TEST_F(WindowTest, DrawsTheScreenAsTheRasterAndEndsOnAKey) {
  GameCopy game(kWithoutDoc);
  WindowGame run(x_, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u) << "no window";
  ScreenState want = MissingDocScreen();
  // At twice the size on this large screen; the cursor blinks at row 4.
  EXPECT_EQ(WaitForPicture(x_, w, want, 3 * 80), 0);
  ASSERT_TRUE(x_.Type(w, "x"));
  int status = run.Wait(5000);
  // A wait that timed out fails here too: -1 does not read as a normal exit.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The game ends at once without settings; the window keeps its last words
// until the player has read them, and whatever ends the wait, the program
// had ended normally.
TEST_F(WindowTest, WithoutSettingsTheLastScreenStaysUntilAKeyOrTheClose) {
  enum class End { Key, Close, ServerGone };
  for (End end : {End::Key, End::Close, End::ServerGone}) {
    // Each round has its own server, since the last way of ending kills it.
    XSession x;
    ASSERT_TRUE(x.ok());
    GameCopy game({"Snorkade.doc", "SNORKADE.DAT", "setup"});
    WindowGame run(x, game, TempFile("window-sound"));
    unsigned long w = FindGameWindow(x);
    ASSERT_NE(w, 0u) << "no window";
    ScreenState want =
        TextScreen({"Voer eerst SETUP.EXE uit (Ooh, ik kots van nederlands)"});
    // The cursor is passed as a cell index: 1 * 80 is the first column of the second row, just
    // below the line of text.
    EXPECT_EQ(WaitForPicture(x, w, want, 1 * 80), 0);
    // Here -1 is the wanted result: the process must still be waiting after 300 ms.
    EXPECT_EQ(run.Wait(300), -1) << "the window went before it was read";
    EXPECT_EQ(x.Title(w), "Snorkade - druk op een toets of sluit het venster");
    switch (end) {
      case End::Key:
        ASSERT_TRUE(x.Type(w, "space"));
        break;
      case End::Close:
        x.AskToClose(w);
        break;
      case End::ServerGone:
        // After this only the process may be asked anything, as the session has no connection
        // left.
        x.Kill();
        break;
    }
    // All three ends must give exit code 0, unlike a close during play, which ends in SIGHUP.
    int status = run.Wait(3000);
    ASSERT_TRUE(WIFEXITED(status)) << int(end) << ": " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << int(end);
  }
}

// Whatever was sounding, the last of the stream is silence.
void ExpectSilentEnd(const std::string& sound) {
  std::string bytes = ReadFile(sound);
  ASSERT_GT(bytes.size(), 2000u);
  for (size_t i = bytes.size() - 2000; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], 0) << "sound at byte " << i << " of " << bytes.size();
}

TEST_F(WindowTest, TheFirstScreenOfTheGameIsTheOneTheHeadlessConsoleHas) {
  int cursor = -1;
  const ScreenState want = HeadlessScreen([] { GameMain(); }, "snap", &cursor);
  ASSERT_GE(cursor, 0);

  GameCopy game;
  WindowGame run(x_, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(WaitForPicture(x_, w, want, cursor), 0);
}

TEST_F(WindowTest, KeysPlayTheGameAndClosingEndsItAtOnceInSilence) {
  GameCopy game;
  std::string sound = TempFile("window-sound");
  WindowGame run(x_, game, sound);
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  int width, height;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::vector<uint32_t> before = x_.Capture(w, width, height);
  ASSERT_EQ(width, 720);  // 720 x 540: twice that is more than 3/4 of 1400
  // The opening waits for keys; a few move it on to another screen.
  bool changed = false;
  for (int i = 0; i < 4 && !changed; ++i) {
    ASSERT_TRUE(x_.Type(w, "space"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::vector<uint32_t> after = x_.Capture(w, width, height);
    int rows = 0;  // pixel rows that changed, the cursor's blink aside
    for (int y = 0; y < height; ++y)
      rows += !std::equal(before.begin() + size_t(y) * width,
                          before.begin() + size_t(y + 1) * width,
                          after.begin() + size_t(y) * width);
    changed = rows > 2 * 16;
  }
  EXPECT_TRUE(changed) << "the screen did not change on keys";
  x_.AskToClose(w);
  int status = run.Wait(2000);
  ASSERT_NE(status, -1) << "still running after the window closed";
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
  ExpectSilentEnd(sound);
  unlink(sound.c_str());
}

// Xlib's own way out would be exit code 1, "could not start".
TEST_F(WindowTest, TheXServerGoingAwayDuringPlayIsAHangUp) {
  GameCopy game;
  const std::vector<std::string> files = {"snorkade.ini", "SNORKADE.DAT"};
  std::vector<std::string> before;
  for (const std::string& f : files) before.push_back(ReadFile(game.Dir() + f));
  std::string sound = TempFile("window-sound");
  WindowGame run(x_, game, sound);
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x_.Type(w, "space"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x_.Kill();
  int status = run.Wait(3000);
  ASSERT_NE(status, -1) << "still running without its X server";
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
  ExpectSilentEnd(sound);
  for (size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(ReadFile(game.Dir() + files[i]), before[i]) << files[i];
  unlink(sound.c_str());
}

TEST_F(WindowTest, CtrlCIsCtrlBreak) {
  GameCopy game;
  WindowGame run(x_, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // This arrives as a key press through the X server, not as a signal, yet must end in the same
  // code 255 as SIGINT does in the test of signals.
  ASSERT_TRUE(x_.Type(w, "ctrl+c"));
  int status = run.Wait(3000);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 255);
}

// The value of key in a desktop entry of dist/.
std::string DesktopKey(const std::string& entry, const std::string& key) {
  std::ifstream in(DIST_DIR "/" + entry);
  // The first match wins. The "=" is part of the match, so a longer key that merely begins with
  // the same letters is passed over.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

// Each window is its desktop entry's (so a dock shows the entry's name and
// icon) and carries the programs' icon as the raster draws it.
TEST_F(WindowTest, BothWindowsAreTheirDesktopEntriesWithTheIcon) {
  const raster::IconImage want = raster::DrawIcon(ProgramIcon());
  struct Case {
    const char* program;
    const char* title;
    const char* entry;
  } cases[] = {
      {"snorkade", "Snorkade", "org.snorkade.Snorkade.desktop"},
      {"setup", "Snorkade setup", "org.snorkade.Snorkade.Setup.desktop"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    GameCopy game(kWithoutDoc);
    const std::string program =
        game.AddProgram(GAME_DIR "/" + std::string(c.program), c.program);
    WindowGame run(x_, game, TempFile("window-sound"), program);
    // Titles are matched by their start, so "Snorkade" would also find "Snorkade setup". The
    // rounds share one server, and each ends its program before the next looks for a window.
    unsigned long w = x_.FindWindow(c.title);
    ASSERT_NE(w, 0u) << "no window";
    const std::string wmClass = DesktopKey(c.entry, "StartupWMClass");
    // A missing entry and a window without a class both give an empty string, and would otherwise
    // count as equal.
    EXPECT_FALSE(wmClass.empty());
    EXPECT_EQ(x_.ClassOf(w), wmClass);
    int side = 0;
    std::vector<uint32_t> icon = x_.IconOf(w, side);
    // The side is 0 when the window has no usable icon, so this stops the test before the pixels
    // are compared.
    ASSERT_EQ(side, want.side);
    int differ = 0;
    for (size_t i = 0; i < icon.size(); ++i) {
      // The raster keeps R, G, B, A as bytes in memory, while the window's icon is 0xAARRGGBB.
      // Bytes 10 20 30 FF become 0xFF102030.
      const auto* b = reinterpret_cast<const uint8_t*>(&want.pixels[i]);
      uint32_t argb = uint32_t(b[3]) << 24 | uint32_t(b[0]) << 16 |
                      uint32_t(b[1]) << 8 | b[2];
      differ += icon[i] != argb;
    }
    EXPECT_EQ(differ, 0);
    run.Signal(SIGTERM);
    // Only that the program ended counts here; how it ended is left to the test of signals.
    EXPECT_NE(run.Wait(3000), -1);
  }
}

TEST_F(WindowTest, SignalsEndItAsInTheTerminal) {
  struct Case {
    int sig;
    bool exits;  // else it dies by the signal
    // The exit code when exits is true, else the number of the signal that ended the process.
    int code;
  } cases[] = {
      {SIGINT, true, 255}, {SIGTERM, false, SIGTERM}, {SIGHUP, false, SIGHUP}};
  for (const Case& c : cases) {
    GameCopy game;
    WindowGame run(x_, game, TempFile("window-sound"));
    // The signal goes out only once the window is up, so it reaches a running game and not one
    // still starting.
    ASSERT_NE(FindGameWindow(x_), 0u);
    run.Signal(c.sig);
    int status = run.Wait(3000);
    ASSERT_NE(status, -1) << "still running after signal " << c.sig;
    if (c.exits) {
      ASSERT_TRUE(WIFEXITED(status)) << c.sig << ": " << status;
      EXPECT_EQ(WEXITSTATUS(status), c.code);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << c.sig << ": " << status;
      EXPECT_EQ(WTERMSIG(status), c.code);
    }
  }
}

}  // namespace
