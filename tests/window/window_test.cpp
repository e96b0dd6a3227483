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
#include <cstring>
#include <fstream>
#include <thread>

#include "console/cp437.h"
#include "console/raster/icon.h"
#include "console/raster/raster.h"
#include "game/pictures/program_icon.h"
#include "game/shell.h"
#include "tests/harness.h"
#include "tests/pty/pty_session.h"
#include "tests/window/xsession.h"

namespace {

const std::vector<std::string> kWithoutDoc = {"snorkade.ini", "SNORKADE.DAT",
                                              "setup"};

// The game started with --window on the session's display, sound going to
// a file through SDL's disk driver.
class WindowGame {
 public:
  // program: the copy's game unless given.
  WindowGame(const XSession& x, const GameCopy& game, const std::string& sound,
             const std::string& program = "")
      : pid_(fork()) {
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
      setenv("DISPLAY", x.name().c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_VIDEODRIVER", "x11", 1);
      setenv("SDL_AUDIODRIVER", "disk", 1);
      setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
      setenv("SDL_DISKAUDIODELAY", "10", 1);
      setenv("LSAN_OPTIONS",
             "print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS, 1);
      std::string path = program.empty() ? game.Program() : program;
      execl(path.c_str(), path.c_str(), "--window", (char*)nullptr);
      _exit(127);
    }
  }
  ~WindowGame() {
    if (pid_ > 0 && Wait(0) == -1) kill(pid_, SIGKILL), Wait(5000);
  }
  void Signal(int sig) { kill(pid_, sig); }
  // The wait status, or -1 when still running after timeoutMs.
  int Wait(int timeoutMs) {
    for (int waited = 0;; waited += 10) {
      int status;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      if (pid_ < 0) return -2;
      if (waited >= timeoutMs) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  pid_t pid_;
};

// A screen of light grey on black text, the cursor hidden.
ScreenState TextScreen(const std::vector<std::string>& rows) {
  ScreenState s;
  for (int i = 0; i < 2000; ++i) {
    s.cells[i * 2] = ' ';
    s.cells[i * 2 + 1] = 7;
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    std::string text = Cp437(rows[r]);
    for (size_t c = 0; c < text.size() && c < 80; ++c)
      s.cells[(r * 80 + c) * 2] = static_cast<uint8_t>(text[c]);
  }
  s.cursorVisible = false;
  return s;
}

ScreenState MissingDocScreen() {
  return TextScreen({"De volgende bestanden missen : Snorkade.doc ", "",
                     "Het programma heeft deze bestanden nodig"});
}

uint32_t Rgb(uint32_t rgba) {
  const auto* b = reinterpret_cast<const uint8_t*>(&rgba);
  return uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2];
}

// Cells of the captured window that differ from the raster's picture of
// want, the picture scaled by scale at (ox, oy), skipping the cell skip.
int CellsDiffering(const std::vector<uint32_t>& shot, int width,
                   const ScreenState& want, int scale, int ox, int oy,
                   int skip = -1) {
  raster::Raster r;
  r.Draw(want, {true, true});
  int differ = 0;
  for (int cell = 0; cell < 2000; ++cell) {
    if (cell == skip) continue;
    int cx = cell % 80 * raster::kCellWidth,
        cy = cell / 80 * raster::kCellHeight;
    bool same = true;
    for (int y = cy; y < cy + raster::kCellHeight && same; ++y)
      for (int x = cx; x < cx + raster::kCellWidth && same; ++x)
        for (int dy = 0; dy < scale && same; ++dy)
          for (int dx = 0; dx < scale && same; ++dx) {
            size_t at =
                size_t(oy + y * scale + dy) * width + ox + x * scale + dx;
            same = at < shot.size() && shot[at] == Rgb(r.Pixel(x, y));
          }
    differ += !same;
  }
  return differ;
}

// Captures until the window shows want (up to timeoutMs); the differing
// cells of the last capture.
int WaitForPicture(XSession& x, unsigned long w, const ScreenState& want,
                   int skip, int timeoutMs = 5000) {
  int differ = 2000;
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    int width, height;
    std::vector<uint32_t> shot = x.Capture(w, width, height);
    if (shot.empty()) w = x.FindWindow("Snorkade", 0);
    int scale = std::min(width / 720, height / 400);
    if (scale > 0)
      differ =
          CellsDiffering(shot, width, want, scale, (width - 720 * scale) / 2,
                         (height - 400 * scale) / 2, skip);
    if (differ == 0) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return differ;
}

// The game's window, moved to the screen's top-left corner so that all of
// it is on the screen whatever size it takes.
unsigned long FindGameWindow(XSession& x) {
  unsigned long w = x.FindWindow("Snorkade");
  if (w) x.Move(w, 0, 0);
  return w;
}

std::string TempFile(const char* name) {
  return testing::TempDir() + name + std::to_string(getpid());
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!x_.ok()) GTEST_SKIP() << "no Xvfb";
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
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The game ends at once without settings; the window keeps its last words
// until the player has read them, and whatever ends the wait, the program
// had ended normally.
TEST_F(WindowTest, WithoutSettingsTheLastScreenStaysUntilAKeyOrTheClose) {
  enum class End { Key, Close, ServerGone };
  for (End end : {End::Key, End::Close, End::ServerGone}) {
    XSession x;
    ASSERT_TRUE(x.ok());
    GameCopy game({"Snorkade.doc", "SNORKADE.DAT", "setup"});
    WindowGame run(x, game, TempFile("window-sound"));
    unsigned long w = FindGameWindow(x);
    ASSERT_NE(w, 0u) << "no window";
    ScreenState want =
        TextScreen({"Voer eerst SETUP.EXE uit (Ooh, ik kots van nederlands)"});
    EXPECT_EQ(WaitForPicture(x, w, want, 1 * 80), 0);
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
        x.Kill();
        break;
    }
    int status = run.Wait(3000);
    ASSERT_TRUE(WIFEXITED(status)) << int(end) << ": " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << int(end);
  }
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Whatever was sounding, the last of the stream is silence.
void ExpectSilentEnd(const std::string& sound) {
  std::string bytes = Contents(sound);
  ASSERT_GT(bytes.size(), 2000u);
  for (size_t i = bytes.size() - 2000; i < bytes.size(); ++i)
    ASSERT_EQ(bytes[i], 0) << "sound at byte " << i << " of " << bytes.size();
}

TEST_F(WindowTest, TheFirstScreenOfTheGameIsTheOneTheHeadlessConsoleHas) {
  GameDir dir;
  RunOptions opt;
  opt.programDir = dir.path();
  opt.expectFailure = true;  // nothing typed after the first wait
  RunResult head = RunHeadless([] { GameMain(); }, "snap", opt);
  ASSERT_FALSE(head.snaps.empty()) << Explain(head);
  const Snap& snap = head.snaps[0];
  ScreenState want;
  std::memcpy(want.cells, snap.cells, sizeof want.cells);
  want.cursorVisible = false;
  int cursor = (snap.cursorRow - 1) * 80 + snap.cursorCol - 1;

  GameCopy game;
  WindowGame run(x_, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  EXPECT_EQ(WaitForPicture(x_, w, want, cursor), 0) << snap.Dump();
}

TEST_F(WindowTest, ResizedTheScreenStaysWholeScaledAndCentred) {
  GameCopy game(kWithoutDoc);
  WindowGame run(x_, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  ScreenState want = MissingDocScreen();
  ASSERT_EQ(WaitForPicture(x_, w, want, 3 * 80), 0);
  struct Case {
    int width, height, scale;
  } cases[] = {
      {1000, 700, 1}, {2000, 1000, 2}, {2200, 1300, 3}, {1440, 800, 2}};
  for (const Case& c : cases) {
    x_.Resize(w, c.width, c.height);
    int ox = (c.width - 720 * c.scale) / 2, oy = (c.height - 400 * c.scale) / 2;
    int differ = -1, width = 0, height = 0;
    std::vector<uint32_t> shot;
    for (int tries = 0; tries < 50 && differ != 0; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      shot = x_.Capture(w, width, height);
      if (width != c.width || height != c.height) continue;
      differ = CellsDiffering(shot, width, want, c.scale, ox, oy, 3 * 80);
    }
    EXPECT_EQ(differ, 0) << c.width << "x" << c.height;
    ASSERT_EQ(width, c.width);
    // Black borders round the picture.
    EXPECT_EQ(shot[0], 0u);
    EXPECT_EQ(shot[size_t(height - 1) * width + width - 1], 0u);
  }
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
  ASSERT_EQ(width, 1440);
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
  for (const std::string& f : files) before.push_back(Contents(game.Dir() + f));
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
    EXPECT_EQ(Contents(game.Dir() + files[i]), before[i]) << files[i];
  unlink(sound.c_str());
}

TEST_F(WindowTest, CtrlCIsCtrlBreak) {
  GameCopy game;
  WindowGame run(x_, game, TempFile("window-sound"));
  unsigned long w = FindGameWindow(x_);
  ASSERT_NE(w, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(x_.Type(w, "ctrl+c"));
  int status = run.Wait(3000);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 255);
}

// The value of key in a desktop entry of dist/.
std::string DesktopKey(const std::string& entry, const std::string& key) {
  std::ifstream in(DIST_DIR "/" + entry);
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
    unsigned long w = x_.FindWindow(c.title);
    ASSERT_NE(w, 0u) << "no window";
    const std::string wmClass = DesktopKey(c.entry, "StartupWMClass");
    EXPECT_FALSE(wmClass.empty());
    EXPECT_EQ(x_.ClassOf(w), wmClass);
    int side = 0;
    std::vector<uint32_t> icon = x_.IconOf(w, side);
    ASSERT_EQ(side, want.side);
    int differ = 0;
    for (size_t i = 0; i < icon.size(); ++i) {
      const auto* b = reinterpret_cast<const uint8_t*>(&want.pixels[i]);
      uint32_t argb = uint32_t(b[3]) << 24 | uint32_t(b[0]) << 16 |
                      uint32_t(b[1]) << 8 | b[2];
      differ += icon[i] != argb;
    }
    EXPECT_EQ(differ, 0);
    run.Signal(SIGTERM);
    EXPECT_NE(run.Wait(3000), -1);
  }
}

TEST_F(WindowTest, SignalsEndItAsInTheTerminal) {
  struct Case {
    int sig;
    bool exits;  // else it dies by the signal
    int code;
  } cases[] = {
      {SIGINT, true, 255}, {SIGTERM, false, SIGTERM}, {SIGHUP, false, SIGHUP}};
  for (const Case& c : cases) {
    GameCopy game;
    WindowGame run(x_, game, TempFile("window-sound"));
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
