// The speaker under the real terminal backend, in a pseudo-terminal,
// recorded through SDL's disk audio driver.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "console/backend.h"
#include "console/console.h"
#include "console/sound/stream.h"
#include "console/terminal/terminal.h"
#include "tests/sound/recording.h"

using namespace console;

namespace {

// A tone on until 'q' ends the program.
[[noreturn]] void ToneUntilQ() {
  setenv("TERM", "xterm-256color", 1);
  ConsoleStart(StartTerminal());
  ToneOn(440);
  for (;;)
    if (GetKey() == 'q') EndProgram(0);
}

// A tone on while writing for ever, never waiting.
[[noreturn]] void ToneWhileWriting() {
  setenv("TERM", "xterm-256color", 1);
  ConsoleStart(StartTerminal());
  ToneOn(440);
  for (;;) WriteChar('x');
}

class TonePty {
 public:
  explicit TonePty(void (*program)() = ToneUntilQ) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      _exit(RunProgram(program));
    }
  }
  ~TonePty() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  // Reads the output for ms, or until it holds text.
  bool Read(int ms, const std::string& text = "") {
    for (int left = ms; left > 0; left -= 10) {
      if (!text.empty() && out_.find(text) != std::string::npos) return true;
      pollfd fd{master_, POLLIN, 0};
      char buf[4096];
      ssize_t n = poll(&fd, 1, 10) > 0 ? read(master_, buf, sizeof buf) : 0;
      if (n > 0) out_.append(buf, n);
      if (n < 0) usleep(10000);  // the program's side is closed
    }
    return text.empty();
  }
  // The terminal taken over, the signal handlers in, the tone playing.
  bool Started() { return Read(5000, "\x1b[?1049h") && Read(300); }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()),
              static_cast<ssize_t>(bytes.size()));
  }
  void Signal(int sig) { kill(pid_, sig); }
  int Wait() {
    int status = -1;
    for (int i = 0; i < 500; ++i) {
      Read(10);
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::string out_;
};

constexpr int kLoud = 2000;

// Without job control the stop itself is skipped, so the speaker comes
// straight back: what was handed to the device before the stop shows as
// the gap.
TEST(TerminalSound, CtrlZLetsTheSilenceReachTheDeviceBeforeTheStop) {
  std::string path = UseAudioDriver("disk");
  TonePty game;
  ASSERT_TRUE(game.Started());
  game.Send("\x1a");
  game.Read(300);
  game.Send("q");
  int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  std::vector<int16_t> s = ReadSamples(path);
  unlink(path.c_str());
  std::vector<Sounding> runs = SoundingRuns(s, kLoud);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_GE(runs[1].startMs - runs[0].endMs, 8);
}

TEST(TerminalSound, ToneOnAtEveryWayOutIsSilentAfterwards) {
  struct Case {
    const char* name;
    const char* keys;
    int signal;
    bool writing;  // during endless output, no wait in sight
  };
  const Case cases[] = {{"end", "q", 0, false},
                        {"Ctrl-C", "\x03", 0, false},
                        {"SIGTERM", "", SIGTERM, false},
                        {"SIGHUP", "", SIGHUP, false},
                        {"Ctrl-C while writing", "\x03", 0, true},
                        {"SIGINT while writing", "", SIGINT, true},
                        {"SIGTERM while writing", "", SIGTERM, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = UseAudioDriver("disk");
    TonePty game(c.writing ? ToneWhileWriting : ToneUntilQ);
    ASSERT_TRUE(game.Started());
    game.Send(c.keys);
    if (c.signal) game.Signal(c.signal);
    EXPECT_NE(game.Wait(), -1);
    std::vector<int16_t> s = ReadSamples(path);
    unlink(path.c_str());
    EXPECT_EQ(SoundingRuns(s, kLoud).size(), 1u);
    ASSERT_GT(s.size(), 480u);
    for (size_t i = s.size() - 480; i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
  }
}

}  // namespace
