// The game on a real Wayland compositor (weston, nested in a private X
// server, which gives it a seat with a keyboard): the window shows and
// takes keys, and where SDL can give no surface the game says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "console/raster/raster.h"
#include "console/raster/scale.h"
#include "game/chapters.h"
#include "tests/on_path.h"
#include "tests/pty/captured.h"
#include "tests/pty/pty_session.h"
#include "tests/temp_path.h"
#include "tests/window/window_game.h"
#include "tests/window/xsession.h"

using namespace console;

namespace {

namespace fs = std::filesystem;

class Weston {
 public:
  explicit Weston(XSession& x, int scale = 1) : x_(x) {
    std::string dir = TempPattern("snorkade-wayland");
    if (!mkdtemp(dir.data())) return;
    runtime_ = dir;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setenv("DISPLAY", x.name().c_str(), 1);
      setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      std::string scaled = "--scale=" + std::to_string(scale);
      // The same 1600 x 1000 screen at any scale.
      std::string width = "--width=" + std::to_string(1600 / scale);
      std::string height = "--height=" + std::to_string(1000 / scale);
      execlp("weston", "weston", "--backend=x11-backend.so", "--use-pixman",
             "--socket=wayland-snk", width.c_str(), height.c_str(),
             scaled.c_str(), "--idle-time=0", (char*)nullptr);
      _exit(127);
    }
    for (int i = 0; i < 500 && !fs::exists(runtime_ + "/wayland-snk"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    output_ = x.AnyWindow();
  }
  ~Weston() {
    if (pid_ > 0) kill(pid_, SIGTERM), waitpid(pid_, nullptr, 0);
    std::error_code ec;
    if (!runtime_.empty()) fs::remove_all(runtime_, ec);
  }
  bool ok() const { return output_ != 0; }
  // What a program needs to find the compositor, and no X server.
  std::vector<std::string> Env() const {
    return {"DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR=" + runtime_,
            "WAYLAND_DISPLAY=wayland-snk", "SDL_AUDIODRIVER=dummy"};
  }
  // Pixels of the compositor's output in the light grey of text.
  int GreyPixels() {
    int width, height;
    int n = 0;
    for (uint32_t p : x_.Capture(output_, width, height)) n += p == 0xAAAAAA;
    return n;
  }
  unsigned long output() const { return output_; }

 private:
  XSession& x_;
  std::string runtime_;
  pid_t pid_ = -1;
  unsigned long output_ = 0;
};

// The program with env, not waited for.
pid_t Start(const std::string& program, const std::vector<std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    ApplyEnv(env);
    setenv("LSAN_OPTIONS",
           "print_suppressions=0:suppressions=" LSAN_SUPPRESSIONS, 1);
    execl(program.c_str(), program.c_str(), "--window", (char*)nullptr);
    _exit(127);
  }
  return pid;
}

// Waits until the compositor shows at least least grey pixels, or more
// (or fewer) than before; returns the last count.
int WaitForGrey(Weston& w, int least, int timeoutMs = 5000) {
  int n = 0;
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    n = w.GreyPixels();
    if (n >= least) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return n;
}

// A private X server of 1600 x 1000 for weston to run on.
class Wayland : public testing::Test {
 protected:
  void SetUp() override {
    if (!x_.ok()) GTEST_SKIP() << x_.why();
    if (!OnPath("weston")) GTEST_SKIP() << "weston is not installed";
  }
  XSession x_{1600, 1000};
};

TEST_F(Wayland, TheWindowShowsAndTakesKeys) {
  Weston weston(x_);
  ASSERT_TRUE(weston.ok()) << "weston did not start";
  GameCopy game(std::vector<std::string>{});
  pid_t pid = Start(game.AddProgram(SPACE_DRIVER, "space"), weston.Env());
  // The first screen's text, some thousands of pixels.
  int intro = WaitForGrey(weston, 5000);
  EXPECT_GE(intro, 5000) << "nothing shows";
  // A key starts the shooting game: the screen is another.
  ASSERT_TRUE(x_.Type(weston.output(), "x"));
  int game_ = intro;
  for (int i = 0; i < 40 && game_ == intro; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    game_ = weston.GreyPixels();
  }
  EXPECT_NE(game_, intro) << "the key did not arrive";
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// On an output scaled twice the picture is drawn at the output's pixels:
// as many pixels of the text's grey as the picture has at that size.
TEST_F(Wayland, AScaledOutputGetsThePictureAtItsPixels) {
  int cursor = -1;
  const ScreenState want =
      HeadlessScreen([] { Chapter06Space(); }, "snap", &cursor);
  ASSERT_GE(cursor, 0);
  raster::Raster picture;
  picture.Draw(want, {true, false});
  int counts[2];
  for (int i = 0; i < 2; ++i) {
    raster::Scaler scaler;
    scaler.Resize(720 * (i + 1), 540 * (i + 1));
    scaler.ScaleAll(picture.Pixels());
    counts[i] = 0;
    for (int p = 0; p < scaler.Width() * scaler.Height(); ++p)
      counts[i] += Rgb(scaler.Pixels()[p]) == 0xAAAAAA;
  }
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    Weston weston(x_, scale);
    ASSERT_TRUE(weston.ok()) << "weston did not start";
    int before = weston.GreyPixels();
    GameCopy game(std::vector<std::string>{});
    pid_t pid = Start(game.AddProgram(SPACE_DRIVER, "space"), weston.Env());
    int grey = WaitForGrey(weston, before + counts[scale - 1] - 200) - before;
    EXPECT_NEAR(grey, counts[scale - 1], 200);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
}

// SDL draws a Wayland window through a texture; forbidden that, it has no
// surface to give.
TEST_F(Wayland, WithoutASurfaceTheGameSaysSoInOneLine) {
  Weston weston(x_);
  ASSERT_TRUE(weston.ok()) << "weston did not start";
  GameCopy game(std::vector<std::string>{});
  std::vector<std::string> env = weston.Env();
  env.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  // What Wayland's decoration libraries keep is no leak of ours.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  Captured run =
      RunCaptured({game.AddProgram(SPACE_DRIVER, "space"), "--window"}, env);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  ASSERT_FALSE(run.err.empty());
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_TRUE(
      run.err.starts_with("space: geen venster mogelijk: SDL geeft "
                          "het venster geen beeld"))
      << run.err;
}

}  // namespace
