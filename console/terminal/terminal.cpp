// The real-terminal backend: the terminal's terminfo description for
// output, our own reading of the input bytes, and the terminal put back
// on every way out.
#include "console/terminal/terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"
#include "console/language.h"
#include "console/monotonic.h"
#include "console/program.h"
#include "console/scancodes.h"
#include "console/sound/sound.h"
#include "console/terminal/keys.h"
#include "console/terminal/screen.h"
#include "console/timeofday.h"
#include "console/typematic.h"

namespace console {

namespace {

// ---- State the signal handlers may touch -------------------------------

volatile sig_atomic_t gStopSignal = 0;  // SIGTERM or SIGHUP seen
volatile sig_atomic_t gBreak = 0;       // SIGINT
volatile sig_atomic_t gSuspend = 0;     // SIGTSTP
volatile sig_atomic_t gResume = 0;      // SIGCONT
volatile sig_atomic_t gResize = 0;      // SIGWINCH
volatile sig_atomic_t gActive = 0;      // the terminal is ours
int gWakeFd[2] = {-1, -1};
termios gSavedTermios, gRawTermios;
// Lives to the process's end: the exit paths still draw with it.
Terminfo* gTerminfo = nullptr;
TerminalScreen gScreen;
// A copy of the screen's leave bytes for the crash handler.
char gRestoreSeq[512];
size_t gRestoreLen = 0;

const int kFlagSignals[] = {SIGINT,  SIGTERM, SIGHUP,
                            SIGTSTP, SIGCONT, SIGWINCH};
const int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
// What was installed before us (the default, or a sanitizer's report).
struct sigaction gOldCrash[sizeof kCrashSignals / sizeof kCrashSignals[0]];

// Only async-signal-safe calls: put the terminal's modes and screen back.
void RestoreFromSignal() {
  SoundSilence();  // no tone may outlive a crash
  if (!gActive) return;
  gActive = 0;
  ssize_t r = write(STDOUT_FILENO, gRestoreSeq, gRestoreLen);
  (void)r;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
}

void Wake() {
  if (gWakeFd[1] >= 0) {
    ssize_t r = write(gWakeFd[1], "", 1);
    (void)r;
  }
}

[[noreturn]] void DieBySignal(int sig) {
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

void OnFlagSignal(int sig) {
  int saved = errno;
  switch (sig) {
    case SIGTERM:
    case SIGHUP:
      // The second one is not asked politely.
      if (gStopSignal) {
        RestoreFromSignal();
        DieBySignal(sig);
      }
      gStopSignal = sig;
      break;
    case SIGINT:
      gBreak = 1;
      break;
    case SIGTSTP:
      gSuspend = 1;
      break;
    case SIGCONT:
      gResume = 1;
      break;
    case SIGWINCH:
      gResize = 1;
      break;
  }
  Wake();
  errno = saved;
}

void OnCrashSignal(int sig, siginfo_t* info, void*) {
  RestoreFromSignal();
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i) {
    if (kCrashSignals[i] == sig) sigaction(sig, &gOldCrash[i], nullptr);
  }
  // A fault repeats itself when the handler returns; a sent signal is
  // sent again.
  if (info == nullptr || info->si_code <= 0 || sig == SIGABRT ||
      sig == SIGQUIT) {
    raise(sig);
  }
}

void InstallSignals() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = OnFlagSignal;
  sigemptyset(&sa.sa_mask);
  for (int s : kFlagSignals) sigaddset(&sa.sa_mask, s);
  sa.sa_flags = 0;  // no SA_RESTART: sleeps and polls wake up
  for (int s : kFlagSignals) sigaction(s, &sa, nullptr);

  static char altStack[64 * 1024];
  stack_t st;
  st.ss_sp = altStack;
  st.ss_size = sizeof altStack;
  st.ss_flags = 0;
  sigaltstack(&st, nullptr);
  std::memset(&sa, 0, sizeof sa);
  sa.sa_sigaction = OnCrashSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (size_t i = 0; i < sizeof kCrashSignals / sizeof kCrashSignals[0]; ++i) {
    sigaction(kCrashSignals[i], &sa, &gOldCrash[i]);
  }
}

std::vector<KeySequence> TerminalKeySequences() {
  static const struct {
    const char* cap;
    int scan;
  } kCaps[] = {
      {"kcuu1", scan::kUp},    {"kcud1", scan::kDown},  {"kcub1", scan::kLeft},
      {"kcuf1", scan::kRight}, {"khome", scan::kHome},  {"kend", scan::kEnd},
      {"kpp", scan::kPgUp},    {"knp", scan::kPgDn},    {"kich1", scan::kIns},
      {"kdch1", scan::kDel},   {"kf1", scan::kF1},      {"kf2", scan::kF1 + 1},
      {"kf3", scan::kF1 + 2},  {"kf4", scan::kF1 + 3},  {"kf5", scan::kF1 + 4},
      {"kf6", scan::kF1 + 5},  {"kf7", scan::kF1 + 6},  {"kf8", scan::kF1 + 7},
      {"kf9", scan::kF1 + 8},  {"kf10", scan::kF1 + 9}, {"kf11", scan::kF11},
      {"kf12", scan::kF12}};
  std::vector<KeySequence> seqs;
  for (const auto& c : kCaps) {
    char* s = tigetstr(const_cast<char*>(c.cap));
    if (s && s != reinterpret_cast<char*>(-1)) seqs.push_back({s, c.scan});
  }
  return seqs;
}

// A terminal that is gone fails the write; the input side will notice.
void WriteOut(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }

void ReadSize() {
  winsize ws;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 &&
      ws.ws_col > 0) {
    gScreen.SetSize(ws.ws_row, ws.ws_col);
  }
}

void TakeOver() {
  tcsetattr(STDIN_FILENO, TCSANOW, &gRawTermios);
  gScreen.Enter();
  gActive = 1;
}

void GiveBack() {
  if (!gActive) return;
  gScreen.Leave();
  tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTermios);
  gActive = 0;
}

void RestoreAtExit() {
  GiveBack();
  SoundClose();
}

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(long escDelayMs, std::vector<KeySequence> keys)
      : escDelayNs_(escDelayMs * 1000000LL),
        decoder_(std::move(keys)),
        startNs_(MonotonicNs()) {}

  void Present(const ScreenState& screen) override {
    frame_ = screen;
    haveFrame_ = true;
    HandleSignals();
    gScreen.Paint(frame_);
  }

  void WaitInput(long long timeoutUs) override {
    long long deadline =
        timeoutUs < 0 ? -1 : MonotonicNs() + timeoutUs * 1000LL;
    for (;;) {
      if (HandleSignals()) return;
      long long now = MonotonicNs();
      long long wait = deadline < 0 ? -1 : deadline > now ? deadline - now : 0;
      if (decoder_.Pending()) {
        long long esc = lastByteNs_ + escDelayNs_ - now;
        if (esc < 0) esc = 0;
        if (wait < 0 || esc < wait) wait = esc;
      }
      if (gScreen.SoftBlinking()) {
        long long toggle = kBlinkNs - (now - startNs_) % kBlinkNs;
        if (wait < 0 || toggle < wait) wait = toggle;
      }
      int got = Pump(wait);
      got += FlushIfDue();
      Blink();
      if (got > 0 || timeoutUs == 0) return;
      if (deadline >= 0 && MonotonicNs() >= deadline) return;
    }
  }

  void Poll() override {
    if (gStopSignal) Stop(gStopSignal);
    if (gBreak) {
      gBreak = 0;
      ConsoleSignalBreak();
      return;
    }
    // Typed keys (Ctrl-C among them) are looked at every few milliseconds.
    if (++pollCalls_ % 256 != 0) return;
    long long now = MonotonicNs();
    if (now - lastPollNs_ < kPollNs) return;
    lastPollNs_ = now;
    if (HandleSignals()) return;
    Pump(0);
    FlushIfDue();
  }

  long long NowUs() override { return (MonotonicNs() - startNs_) / 1000; }

  void SleepUntilUs(long long us) override {
    timespec ts{static_cast<time_t>((startNs_ + us * 1000LL) / 1000000000LL),
                static_cast<long>((startNs_ + us * 1000LL) % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) ==
           EINTR) {
      if (gStopSignal) Stop(gStopSignal);
    }
  }

  void Tone(int divisor) override {
    divisor_ = divisor;
    SoundSet(divisor);
  }

  void Bell() override {
    if (gActive) gScreen.Bell();
  }

  TimeOfDay LocalTime() override { return LocalTimeOfDay(); }

  std::string ExePath() override { return SelfExePath(); }

  int Exit(const ProgramEnd& end) override {
    if (end.kind == ExitKind::Signal) {
      gScreen.Discard();
      GiveBack();
      SoundClose();
      std::fflush(stdout);
      DieBySignal(end.code - 128);
    }
    GiveBack();
    SoundClose();
    // What stays on the main screen once the game's screen is gone.
    std::string out;
    if (end.kind == ExitKind::RuntimeError) {
      out = end.message;
      if (!out.empty() && out.back() != '\n') out += '\n';
    } else if (gScreen.HasAltScreen()) {
      out = ScreenText(ConsoleScreen().cells);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    return end.code;
  }

 private:
  // Waits up to waitNs (< 0: no limit) for input or a signal, then reads
  // all input there is. Returns the keys (and breaks) handed over.
  int Pump(long long waitNs) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWakeFd[0], POLLIN, 0}};
    timespec ts{static_cast<time_t>(waitNs / 1000000000LL),
                static_cast<long>(waitNs % 1000000000LL)};
    int r = ppoll(fds, 2, waitNs < 0 ? nullptr : &ts, nullptr);
    if (r <= 0) return 0;  // timeout or a signal
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (read(gWakeFd[0], drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents & POLLIN) return ReadInput();
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) InputGone();
    return 0;
  }

  int ReadInput() {
    int keys = 0;
    for (;;) {
      char buf[512];
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n == 0) InputGone();
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN) break;
        InputGone();
      }
      lastByteNs_ = MonotonicNs();
      events_.clear();
      decoder_.Feed(std::string_view(buf, n), events_);
      keys += Deliver();
      // More waiting right now?
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (poll(&fd, 1, 0) <= 0 || !(fd.revents & POLLIN)) break;
    }
    return keys;
  }

  static constexpr long long kPollNs = 2000000LL;
  // Half a blink cycle, where the backend blinks itself.
  static constexpr long long kBlinkNs = 250000000LL;

  void Blink() {
    if (!gScreen.SoftBlinking() || !haveFrame_) return;
    bool visible = (MonotonicNs() - startNs_) / kBlinkNs % 2 == 0;
    if (gScreen.SetBlinkPhase(visible)) gScreen.Paint(frame_);
  }

  int FlushIfDue() {
    if (!decoder_.Pending()) return 0;
    if (MonotonicNs() - lastByteNs_ < escDelayNs_) return 0;
    events_.clear();
    decoder_.Flush(events_);
    return Deliver();
  }

  int Deliver() {
    int keys = 0;
    for (const KeyEvent& e : events_) {
      switch (e.kind) {
        case KeyEvent::Plain:
          if (e.pasted) {
            char code = static_cast<char>(e.code);
            ConsolePushPasted(std::string_view(&code, 1));
          } else {
            ConsolePushKey(e.code);
          }
          ++keys;
          break;
        case KeyEvent::Extended:
          // Only the extended keys (arrows ...) are thinned: a slow link
          // or a paste without brackets brings typed letters together
          // that no desktop repeated.
          if (!e.pasted && !thinner_.Pass({e.code, true}, lastByteNs_ / 1000))
            break;
          ConsolePushExtended(e.code);
          ++keys;
          break;
        case KeyEvent::Break:
          ConsoleSignalBreak();
          ++keys;
          break;
        case KeyEvent::Suspend:
          Suspend();
          break;
      }
    }
    return keys;
  }

  // Acts on the signals seen; true when a break was handed over.
  bool HandleSignals() {
    if (gStopSignal) Stop(gStopSignal);
    if (gSuspend) {
      gSuspend = 0;
      Suspend();
    }
    if (gResume) {
      gResume = 0;
      // Continued after a stop we did not see (SIGSTOP): the shell may
      // have reset the terminal modes.
      if (gActive) TakeOver();
      Redraw();
    }
    if (gResize) {
      gResize = 0;
      ReadSize();
      Redraw();
    }
    if (gBreak) {
      gBreak = 0;
      ConsoleSignalBreak();
      return true;
    }
    return false;
  }

  void Redraw() {
    gScreen.Invalidate();
    if (haveFrame_) gScreen.Paint(frame_);
  }

  void Suspend() {
    int divisor = divisor_;
    SoundHush();  // the audio thread stops with us
    GiveBack();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stops here; an orphaned group just goes on
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnFlagSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTSTP, &sa, nullptr);
    gResume = 0;
    TakeOver();
    ReadSize();  // the window may have changed meanwhile
    Redraw();
    SoundSet(divisor);
  }

  // SIGTERM, SIGHUP, the input gone: put back what we can and go.
  [[noreturn]] void Stop(int sig) {
    EndWith({128 + sig, ExitKind::Signal, ""});
  }

  [[noreturn]] void InputGone() { Stop(SIGHUP); }

  long long escDelayNs_;
  KeyDecoder decoder_;
  std::vector<KeyEvent> events_;
  // A held arrow comes as fast as the desktop repeats it: no faster than
  // the PC's keyboard did.
  typematic::Thinner thinner_;
  long long lastByteNs_ = 0;
  long long startNs_;
  unsigned pollCalls_ = 0;
  long long lastPollNs_ = 0;
  ScreenState frame_{};
  bool haveFrame_ = false;
  int divisor_ = 0;
};

// The player's own ESCDELAY, as curses programs take it, or a short one.
long EscDelayMs() {
  const char* env = std::getenv("ESCDELAY");
  if (env && *env) {
    char* end = nullptr;
    long ms = std::strtol(env, &end, 10);
    if (*end == '\0' && ms >= 0 && ms <= 10000) return ms;
  }
  return 25;
}

}  // namespace

void PutTerminalBack(const termios& saved) {
  auto caps = Terminfo::Load(nullptr, STDOUT_FILENO);
  if (caps) {
    auto screen = std::make_unique<TerminalScreen>();
    if (screen->Open(*caps, WriteOut)) {
      const std::string& leave = screen->LeaveBytes();
      WriteOut(leave);
    }
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

Backend* StartTerminal(const char* name) {
  if (!name) name = Program().name;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: %s\n", name,
                 Msg("dit programma moet in een terminal draaien").c_str());
    EndProgram(1);
  }
  gTerminfo = Terminfo::Load(nullptr, STDOUT_FILENO).release();
  if (!gTerminfo || !gScreen.Open(*gTerminfo, WriteOut)) {
    std::fprintf(stderr, "%s: %s\n", name,
                 Msg("dit terminaltype wordt niet ondersteund").c_str());
    EndProgram(1);
  }
  if (tcgetattr(STDIN_FILENO, &gSavedTermios) != 0) {
    std::fprintf(stderr, "%s: %s\n", name,
                 Msg("de terminal is niet in te stellen").c_str());
    EndProgram(1);
  }
  // Raw input: every key as bytes, Ctrl-C, Ctrl-S and Ctrl-Z included.
  gRawTermios = gSavedTermios;
  gRawTermios.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                           ICRNL | IXON | IXOFF);
  gRawTermios.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  gRawTermios.c_cflag |= CS8;
  // A line feed only moves down: the screen's shortest motions use it.
  gRawTermios.c_oflag &= ~OPOST;
  gRawTermios.c_cc[VMIN] = 1;
  gRawTermios.c_cc[VTIME] = 0;
  const std::string& leave = gScreen.LeaveBytes();
  gRestoreLen = std::min(leave.size(), sizeof gRestoreSeq);
  std::memcpy(gRestoreSeq, leave.data(), gRestoreLen);
  if (pipe2(gWakeFd, O_NONBLOCK | O_CLOEXEC) != 0) gWakeFd[0] = gWakeFd[1] = -1;

  InstallSignals();
  std::atexit(RestoreAtExit);
  ReadSize();
  TakeOver();
  SoundOpen();
  return new TerminalBackend(EscDelayMs(), TerminalKeySequences());
}

}  // namespace console
