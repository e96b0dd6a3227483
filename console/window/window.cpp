#include "console/window/window.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/files.h"
#include "console/language.h"
#include "console/monotonic.h"
#include "console/raster/icon.h"
#include "console/raster/keys.h"
#include "console/raster/raster.h"
#include "console/raster/scale.h"
#include "console/sound/sound.h"
#include "console/timeofday.h"
#include "console/window/keyboard.h"
#include "console/window/picture.h"
#include "console/window/pointer.h"
#include "console/window/x11.h"

namespace console {

namespace {

bool gSquarePixels = false;

// SDL turns SIGINT and SIGTERM into a quit event that wakes the wait; we
// note which signal it was, and let a hang-up ride on SIGTERM's.
volatile std::sig_atomic_t gSignal = 0;
void (*gSdlOnSignal)(int) = nullptr;

void OnSignal(int sig) {
  if (!gSignal) gSignal = sig;
  gSdlOnSignal(sig == SIGHUP ? SIGTERM : sig);
}

void WatchSignals() {
  struct sigaction old;
  if (sigaction(SIGTERM, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) ||
      old.sa_handler == SIG_DFL || old.sa_handler == SIG_IGN)
    return;  // SDL left the signals alone
  gSdlOnSignal = old.sa_handler;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

// SDL's drivers that show the window to a person; the others (offscreen,
// dummy) would leave the game waiting for ever for keys nobody can type.
bool ShowsWindows(const char* driver) {
  return driver && (std::strcmp(driver, "x11") == 0 ||
                    std::strcmp(driver, "wayland") == 0);
}

// The displays the environment names, for SDL to try in turn and for the
// message when none of them opens.
std::string NamedDisplays(bool forSdl) {
  std::string out;
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    if (!out.empty()) out += forSdl ? "," : " of ";
    out += forSdl ? (var[0] == 'D' ? "x11" : "wayland")
                  : std::string(var) + "=" + value;
  }
  return out;
}

void WatchDisplay();

// Writes text at the cursor as DOS's output did: line ends, wrapping, the
// screen scrolling up under the last row.
void WriteAtCursor(ScreenState& s, const std::string& text) {
  auto cell = [&](int x, int y) { return &s.cells[(y * kScreenCols + x) * 2]; };
  for (char c : text) {
    if (c == '\r') {
      s.cursorX = 0;
    } else if (c == '\n') {
      ++s.cursorY;
    } else {
      cell(s.cursorX, s.cursorY)[0] = static_cast<uint8_t>(c);
      if (++s.cursorX == kScreenCols) s.cursorX = 0, ++s.cursorY;
    }
    if (s.cursorY == kScreenRows) {
      std::memmove(cell(0, 0), cell(0, 1), (kScreenRows - 1) * kScreenCols * 2);
      for (int x = 0; x < kScreenCols; ++x)
        cell(x, kScreenRows - 1)[0] = ' ', cell(x, kScreenRows - 1)[1] = 7;
      s.cursorY = kScreenRows - 1;
    }
  }
}

class WindowBackend final : public Backend {
 public:
  bool Open(const std::string& title, const std::string& appId,
            const IconPicture* icon, VideoDrivers drivers, std::string& error) {
    // Read when the video starts: desktops match it with the entry.
    setenv("SDL_VIDEO_X11_WMCLASS", appId.c_str(), 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appId.c_str(), 1);
    // Only the window systems the environment names: left to itself SDL
    // falls back to drivers nobody sees.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool ours = drivers == VideoDrivers::Visible && (!asked || !*asked);
    if (ours) {
      std::string systems = NamedDisplays(true);
      if (systems.empty()) {
        error = Msg("geen beeldscherm voor een venster").c_str();
        return false;
      }
      SDL_SetHint(SDL_HINT_VIDEODRIVER, systems.c_str());
    }
    bool up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    std::string problem = up ? "" : SDL_GetError();
    const char* driver = up ? SDL_GetCurrentVideoDriver() : nullptr;
    if (up && drivers == VideoDrivers::Visible && !ShowsWindows(driver)) {
      problem = std::string("SDL_VIDEODRIVER=") + (driver ? driver : "") +
                Msg(" toont geen venster").c_str();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      up = false;
    }
    if (!up) {
      error = ours ? Msg("geen beeldscherm voor een venster op ").c_str() +
                         NamedDisplays(false)
                   : Msg("geen venster mogelijk: ").c_str() + problem;
      return false;
    }
    // The window system's own framebuffer where there is one (X11): it
    // takes changed rectangles alone, and starting needs no OpenGL probe.
    // Wayland has none: SDL draws the surface through a texture there.
    if (std::strcmp(driver, "wayland") != 0)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Signals and a lost display are ours before the window is shown: a
    // busy window manager may keep SDL_ShowWindow waiting a long time.
    WatchSignals();
    WatchDisplay();
    title_ = title;
    int ow, oh;
    OpeningSize(ow, oh);
    // Where the window manager puts it: a second copy does not cover the
    // first.
    window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ow, oh,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) LetManagerPlace(window_);
    if (!window_) {
      error = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    SDL_SetWindowMinimumSize(window_, raster::kWidth, raster::kHeight);
    if (icon) SetIcon(*icon);
    startUs_ = MonotonicNs() / 1000;
    SDL_ShowWindow(window_);
    // A Wayland output scaled up: the picture is drawn at its pixels, not
    // at the window's size for the compositor to blur.
    int w, h, pw, ph;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    bool drawn = std::strcmp(driver, "wayland") == 0 && (pw > w || ph > h) &&
                 picture_.UseRenderer(window_);
    // Without a surface nothing could ever be shown: say so, once.
    if (!drawn && !SDL_GetWindowSurface(window_)) {
      error = Msg("geen venster mogelijk: SDL geeft het venster geen beeld")
                  .c_str();
      if (*SDL_GetError()) error += std::string(" (") + SDL_GetError() + ")";
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    SDL_StartTextInput();
    keyboard_.SetRightAltIsAlt(RightAltIsAlt(window_));
    SoundOpen();
    return true;
  }

  // The largest whole factor of the picture in its shape that fits about
  // three quarters of the desktop, at least the desktop's own scale where
  // the whole desktop has room for that.
  void OpeningSize(int& w, int& h) const {
    const int pw = raster::kWidth;
    const int ph = picture_.Square() ? raster::kHeight : raster::kWidth * 3 / 4;
    SDL_Rect usable{0, 0, pw, ph};
    SDL_GetDisplayUsableBounds(0, &usable);
    auto fits = [&](int k, int num, int den) {
      return k * pw <= usable.w * num / den && k * ph <= usable.h * num / den;
    };
    int k = 1;
    while (fits(k + 1, 3, 4)) ++k;
    for (int wanted = DesktopScale(); k < wanted && fits(k + 1, 1, 1);) ++k;
    w = k * pw;
    h = k * ph;
  }

  // The X server went away, and with it the window: nothing more may be
  // asked of it. Called from Xlib's own code, which no exception may
  // cross, so this end goes at once.
  [[noreturn]] void DisplayLost() {
    window_ = nullptr;
    if (ending_) std::exit(Finish(endCode_, endMessage_));
    DieOf(SIGHUP);
  }

  void Present(const ScreenState& screen) override {
    if (!haveScreen_ ||
        std::memcmp(screen.cells, screen_.cells, sizeof screen.cells) != 0)
      keySinceChange_ = false;
    screen_ = screen;
    haveScreen_ = true;
    Draw();
  }

  void WaitInput(long long timeoutUs) override {
    long long deadline = timeoutUs < 0 ? -1 : NowUs() + timeoutUs;
    Pump(deadline, timeoutUs == 0, true);
  }

  long long NowUs() override { return MonotonicNs() / 1000 - startUs_; }

  void SleepUntilUs(long long us) override { Pump(us, false, false); }

  void Tone(int divisor) override {
    divisor_ = divisor;
    SoundSet(divisor);
  }

  // No terminal bell here: a short beep on the speaker.
  void Bell() override {
    SoundSet(kBeepDivisor);
    Pump(NowUs() + kBeepMs * 1000LL, false, false);
    SoundSet(divisor_);
  }

  TimeOfDay LocalTime() override { return LocalTimeOfDay(); }

  std::string ExePath() override { return SelfExePath(); }

  int Exit(const ProgramEnd& end) override {
    if (end.kind == ExitKind::Signal) DieOf(end.code - 128);
    const int code = end.code;
    const std::string& message = end.message;
    // A terminal keeps the last screen after the program, and a runtime
    // error's text; a window would take them along unread ("run setup
    // first"), so it stays until a key or the close button.
    bool error = end.kind == ExitKind::RuntimeError && !message.empty();
    // As DOS printed it: the message on the screen as the error found it.
    if (error && window_) {
      screen_ = ConsoleScreen();
      haveScreen_ = true;
      WriteAtCursor(screen_, message + "\r\n");
      Draw();
    }
    if (window_ && (error || (end.kind == ExitKind::Normal &&
                              !keySinceChange_ && AnythingShown()))) {
      std::string shown = error ? message : title_;
      while (!shown.empty() && shown.back() == '\n') shown.pop_back();
      SDL_SetWindowTitle(window_, (shown + EndingHint()).c_str());
      keySinceChange_ = false;
      endCode_ = code;
      endMessage_ = error ? message : "";
      ending_ = true;
      while (!keySinceChange_) Pump(-1, false, true);
    }
    return Finish(code, error ? message : "");
  }

 private:
  void SetIcon(const IconPicture& icon) {
    raster::IconImage image = raster::DrawIcon(icon);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.pixels.data(), image.side, image.side, 32, image.side * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }

  // The video subsystem stays up: the process ends right after, and
  // taking it down unloads the window system's libraries under whatever
  // they still hold.
  void Close() {
    SoundClose();
    picture_.Free();
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
  }

  // Closes, printing a runtime error's message; returns the program's own
  // code to end with.
  int Finish(int code, const std::string& message) {
    Close();
    if (!message.empty()) {
      std::fputs(message.c_str(), stdout);
      if (message.back() != '\n') std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return code;
  }

  [[noreturn]] void DieOf(int sig) {
    Close();
    std::fflush(stdout);
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
  }

  // The window closed: as when a terminal hangs up, go at once. Files are
  // only ever replaced whole, so none is left half written. Once the
  // program has ended (the window waits in Exit) there is nothing left to
  // unwind.
  [[noreturn]] void HangUp(int sig = SIGHUP) {
    if (ending_) DieOf(sig);
    EndWith({128 + sig, ExitKind::Signal, ""});
  }

  // Handles events until untilUs (< 0: no limit), redrawing blink toggles
  // on time. Returns at once after one round when poll, and as soon as a
  // key or a break was handed over when stopOnKey.
  void Pump(long long untilUs, bool poll, bool stopOnKey) {
    for (;;) {
      bool got = false;
      SDL_Event e;
      while (SDL_PollEvent(&e)) got |= Handle(e);
      long long now = NowUs();
      got |= Handle(keyboard_.Repeat(now));
      Draw();
      if (poll || (got && stopOnKey) || (untilUs >= 0 && now >= untilUs))
        return;
      long long wake = untilUs;
      long long blink =
          haveScreen_ ? raster::NextBlinkToggleUs(screen_, now) : -1;
      if (blink >= 0 && (wake < 0 || blink < wake)) wake = blink;
      for (long long at : {keyboard_.NextRepeatUs(), pointer_.Update(now)})
        if (at >= 0 && (wake < 0 || at < wake)) wake = at;
      bool have;
      if (wake < 0) {
        have = SDL_WaitEvent(&e) == 1;
      } else {
        long long ms = (wake - now + 999) / 1000;
        have =
            SDL_WaitEventTimeout(&e, static_cast<int>(std::min(ms, 1LL << 30)));
      }
      if (have) got |= Handle(e);
      if (got && stopOnKey) {
        while (SDL_PollEvent(&e)) Handle(e);
        Draw();
        return;
      }
    }
  }

  bool AnythingShown() const {
    if (!haveScreen_ || !window_) return false;
    for (int i = 0; i < kScreenBytes; i += 2) {
      uint8_t ch = screen_.cells[i];
      if (ch != 0 && ch != ' ' && ch != 255) return true;
    }
    return false;
  }

  // Returns whether a key or a break was handed to the console.
  bool Handle(const SDL_Event& e) { return Handle(HandleEvent(e)); }
  bool Handle(bool key) {
    keySinceChange_ |= key;
    return key;
  }

  bool HandleEvent(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        if (gSignal == SIGINT) {
          ConsoleSignalBreak();
          return true;
        }
        if (gSignal) HangUp(gSignal);
        // No signal: the last window closed (its close event came first)
        // or the window system went away.
        if (ending_) return true;
        HangUp();
      case SDL_WINDOWEVENT:
        // Once the program has ended, closing is one more way to go.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          if (ending_) return true;
          HangUp();
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN)
          picture_.Invalidate();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) keyboard_.LetGo();
        return false;
      case SDL_KEYDOWN: {
        WindowKeyboard::Action action;
        bool key = keyboard_.KeyDown(e.key, NowUs(), action);
        if (action == WindowKeyboard::Action::ToggleFullScreen)
          ToggleFullScreen();
        if (action == WindowKeyboard::Action::PasteClipboard)
          return Paste(SDL_GetClipboardText());
        if (action == WindowKeyboard::Action::ToggleShape) {
          picture_.ToggleShape();
        }
        return key;
      }
      case SDL_MOUSEBUTTONDOWN:
#if SDL_VERSION_ATLEAST(2, 26, 0)
        if (e.button.button == SDL_BUTTON_MIDDLE)
          return Paste(SDL_GetPrimarySelectionText());
#endif
        return false;
      case SDL_MOUSEMOTION:
        pointer_.Moved(NowUs());
        return false;
      case SDL_KEYMAPCHANGED:
        if (window_) keyboard_.SetRightAltIsAlt(RightAltIsAlt(window_));
        return false;
      case SDL_KEYUP:
        return keyboard_.KeyUp(e.key, NowUs());
      case SDL_TEXTINPUT:
        return keyboard_.Text(e.text.text);
      default:
        return false;
    }
  }

  // Pasted text (SDL's, freed here) arrives whole, as the terminal's
  // bracketed paste does, where the program reads typed text.
  bool Paste(char* text) {
    bool got =
        text && ConsoleReadsTypedText() && pixelkeys::DeliverPasted(text);
    SDL_free(text);
    return got;
  }

  // Leaving full screen, the library gives back the window's size before
  // it was maximised; the player gets the maximised window back.
  void ToggleFullScreen() {
    uint32_t flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_FULLSCREEN) {
      SDL_SetWindowFullscreen(window_, 0);
      if (maximisedBeforeFull_) SDL_MaximizeWindow(window_);
      pointer_.FullScreen(false, NowUs());
    } else {
      maximisedBeforeFull_ = flags & SDL_WINDOW_MAXIMIZED;
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      pointer_.FullScreen(true, NowUs());
    }
    picture_.Invalidate();
  }

  // Brings the window up to date: changed cells only, everything after a
  // resize or when the window system lost its picture.
  void Draw() {
    if (haveScreen_ && window_)
      picture_.Draw(window_, screen_, raster::BlinkPhaseAt(NowUs()));
  }

  // The last screen does not say how it ends; the title does.
  static const char* EndingHint() {
    return Msg(" - druk op een toets of sluit het venster").c_str();
  }

  std::string title_;
  SDL_Window* window_ = nullptr;
  WindowPicture picture_{gSquarePixels};
  bool maximisedBeforeFull_ = false;
  WindowKeyboard keyboard_;
  Pointer pointer_;
  ScreenState screen_{};
  bool haveScreen_ = false;
  bool keySinceChange_ = false;  // the player has seen the screen as it is
  bool ending_ = false;          // the program has ended; the window waits
  int endCode_ = 0;
  std::string endMessage_;
  int divisor_ = 0;
  long long startUs_ = 0;
};

WindowBackend* gWindow = nullptr;

// Xlib's own handler ends the program with 1, which says it could not
// start; losing the X server during play is a hang-up. It must not return.
int OnDisplayLost(_XDisplay*) { gWindow->DisplayLost(); }

void WatchDisplay() { WatchX11Display(OnDisplayLost); }

}  // namespace

void UseSquarePixels(bool square) { gSquarePixels = square; }

Backend* StartWindow(const std::string& title, const std::string& appId,
                     const IconPicture* icon, std::string& error,
                     VideoDrivers drivers) {
  static WindowBackend backend;
  gWindow = &backend;
  if (!backend.Open(title, appId, icon, drivers, error)) return nullptr;
  return &backend;
}

void ShowStartProblem(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                           nullptr);
}

}  // namespace console
