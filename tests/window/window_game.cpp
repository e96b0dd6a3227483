/*
 * Runs the game as a child process on a test's X display and judges what its window shows. The
 * expected screen is either typed in as text or taken from a headless run. The wait for a picture
 * captures the window over and over, works out where the picture lies for that window size, and
 * compares cells at a whole factor or single pixels at any other size. Both comparisons draw the
 * expected screen with the game's own raster code, so 0 means an exact match.
 */
#include "tests/window/window_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "console/cp437.h"
#include "console/raster/raster.h"
#include "console/raster/scale.h"
#include "tests/harness.h"
#include "tests/pty/captured.h"

using namespace console;

const std::vector<std::string> kWithoutDoc = {"snorkade.ini", "SNORKADE.DAT",
                                              "setup"};

WindowGame::WindowGame(const XSession& x, const GameCopy& game,
                       const std::string& sound, const std::string& program,
                       const std::vector<std::string>& args,
                       const std::vector<std::string>& env)
    : pid_(fork()), sound_(sound) {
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
    // Applied after the settings above, so a test's env can replace or unset any of them.
    ApplyEnv(env);
    std::string path = program.empty() ? game.Program() : program;
    std::vector<const char*> argv = {path.c_str(), "--window"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    execv(path.c_str(), const_cast<char* const*>(argv.data()));
    // Reached only when execv fails: the child must not return into the test's code, and Wait sees
    // exit code 127.
    _exit(127);
  }
}

WindowGame::~WindowGame() {
  // A game still running is killed and then waited for, so it is reaped before its sound file is
  // removed.
  if (pid_ > 0 && Wait(0) == -1) kill(pid_, SIGKILL), Wait(5000);
  unlink(sound_.c_str());
}

void WindowGame::Signal(int sig) { kill(pid_, sig); }

// Polls every 10 ms without blocking; a timeout of 0 looks exactly once.
int WindowGame::Wait(int timeoutMs) {
  for (int waited = 0;; waited += 10) {
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The status can be had only once; clearing pid_ keeps the destructor from killing a process
      // number that may be in use again.
      pid_ = -1;
      return status;
    }
    if (pid_ < 0) return -2;
    if (waited >= timeoutMs) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

ScreenState TextScreen(const std::vector<std::string>& rows) {
  ScreenState s;
  for (int i = 0; i < 2000; ++i) {
    s.cells[i * 2] = ' ';
    s.cells[i * 2 + 1] = 7;
  }
  for (size_t r = 0; r < rows.size(); ++r) {
    // Converted first, so that one byte is one cell; text past column 80 is dropped. Row 2, column
    // 0 lands at byte 320.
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

ScreenState HeadlessScreen(const std::function<void()>& body,
                           const std::string& script, int* cursorCell) {
  if (cursorCell) *cursorCell = -1;
  RunOptions opt;
  opt.expectFailure = true;
  RunResult head = RunHeadless(body, script, opt);
  ScreenState s{};
  if (head.snaps.empty()) {
    // This marks the test failed but does not stop it: the caller gets a zeroed screen and should
    // check that cursorCell is not -1.
    ADD_FAILURE() << "no snap: " << Explain(head);
    return s;
  }
  const Snap& snap = head.snaps[0];
  std::memcpy(s.cells, snap.cells, sizeof s.cells);
  s.cursorVisible = false;
  // The snap counts rows and columns from 1: row 4, column 1 is cell 240.
  if (cursorCell) *cursorCell = (snap.cursorRow - 1) * 80 + snap.cursorCol - 1;
  return s;
}

// Reads the bytes in memory order, red first, so the result is the same on any byte order; the
// fourth byte is dropped.
uint32_t Rgb(uint32_t rgba) {
  const auto* b = reinterpret_cast<const uint8_t*>(&rgba);
  return uint32_t(b[0]) << 16 | uint32_t(b[1]) << 8 | b[2];
}

int CellsDiffering(const std::vector<uint32_t>& shot, int width,
                   const ScreenState& want, int scale, int ox, int oy,
                   int skip) {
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
            // Each raster pixel must fill a block of scale x scale. With scale 2 at (80, 50),
            // raster pixel (9, 0) starts at column 98 of row 50.
            size_t at =
                size_t(oy + y * scale + dy) * width + ox + x * scale + dx;
            same = at < shot.size() && shot[at] == Rgb(r.Pixel(x, y));
          }
    differ += !same;
  }
  return differ;
}

int PixelsDiffering(const std::vector<uint32_t>& shot, int width, int height,
                    const ScreenState& want, int skip, raster::Shape shape) {
  raster::Raster r;
  r.Draw(want, {true, true});
  raster::Rect fit = raster::FitPicture(width, height, shape);
  raster::Scaler scaler;
  scaler.Resize(fit.w, fit.h);
  scaler.ScaleAll(r.Pixels());
  // The cell skip, scaled, and the pixels blended with it.
  raster::Rect skipped;
  if (skip >= 0) {
    int cx = skip % 80 * raster::kCellWidth,
        cy = skip / 80 * raster::kCellHeight;
    // One pixel early and three wider than the rounded-up cell, to take in rounding and blending.
    // For cell 240 in a 1200 x 900 picture at (200, 0), the cell's rows 108 to 143 become 107 to
    // 145.
    skipped.x = fit.x + cx * fit.w / raster::kWidth - 1;
    skipped.y = fit.y + cy * fit.h / raster::kHeight - 1;
    skipped.w =
        (raster::kCellWidth * fit.w + raster::kWidth - 1) / raster::kWidth + 3;
    skipped.h =
        (raster::kCellHeight * fit.h + raster::kHeight - 1) / raster::kHeight +
        3;
  }
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (x >= skipped.x && x < skipped.x + skipped.w && y >= skipped.y &&
          y < skipped.y + skipped.h)
        continue;
      int px = x - fit.x, py = y - fit.y;
      bool in = px >= 0 && px < fit.w && py >= 0 && py < fit.h;
      // Outside the fitted picture the border must be black, so stray pixels there count too.
      uint32_t want = in ? Rgb(scaler.Pixel(px, py)) : 0;
      differ += shot[size_t(y) * width + x] != want;
    }
  return differ;
}

int WaitForPicture(XSession& x, unsigned long w, const ScreenState& want,
                   int skip, int timeoutMs, raster::Shape shape) {
  int differ = -1;
  for (int waited = 0; waited <= timeoutMs; waited += 50) {
    int width, height;
    std::vector<uint32_t> shot = x.Capture(w, width, height);
    // The window may have been replaced by a new one, so it is looked up again by name for the
    // next try.
    if (shot.empty()) w = x.FindWindow("Snorkade", 0);
    raster::Rect fit = raster::FitPicture(width, height, shape);
    // Rounded down, then checked by multiplying back: 1440 x 800 gives 2 and compares cells, 1200
    // x 900 gives 1, does not match, and compares pixels.
    int scale = fit.w / raster::kWidth;
    if (shot.empty()) {
      differ = -1;
    } else if (fit.w == raster::kWidth * scale &&
               fit.h == raster::kHeight * scale) {
      differ = CellsDiffering(shot, width, want, scale, fit.x, fit.y, skip);
    } else {
      differ = PixelsDiffering(shot, width, height, want, skip, shape);
    }
    if (differ == 0) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return differ;
}

unsigned long FindGameWindow(XSession& x) {
  unsigned long w = x.FindWindow("Snorkade");
  if (w) x.Move(w, 0, 0);
  return w;
}

// The process number keeps test programs running side by side apart; two games within one test
// need different names.
std::string TempFile(const char* name) {
  return testing::TempDir() + name + std::to_string(getpid());
}
