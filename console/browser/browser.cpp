#include "console/browser/browser.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "console/browser/keycodes.h"
#include "console/browser/library.h"
#include "console/browser/reader.h"
#include "console/cp437.h"
#include "console/raster/keys.h"
#include "console/raster/raster.h"
#include "console/raster/scale.h"
#include "console/scancodes.h"
#include "console/sound/sound.h"

namespace console {

namespace {

// Set by the page's key calls, which arrive while the program waits.
bool gKeysArrived = false;
char gInput[256];
// The screen last presented, for the page's tests: the cells, then cursor
// column, row, visibility, first and last scan line as 32-bit numbers.
constexpr int kCellWords = kScreenBytes / sizeof(int32_t);
int32_t gScreenDump[kCellWords + 5];

// Blinking text stays lit (the player asked for less motion).
bool gSteady = false;
// Polls give the page its turn at least this often.
constexpr long long kPollYieldUs = 8000;

class BrowserBackend final : public Backend {
 public:
  BrowserBackend() : startMs_(snk_now_ms()) {
    std::memset(rows_, 0xff, sizeof rows_);  // every row unsent
    int size[2];
    snk_picture_size(size);
    scaler_.Resize(size[0], size[1]);
  }

  // The page shows the picture at another size now: all of it anew.
  void Resize(int width, int height) {
    scaler_.Resize(width, height);
    if (haveScreen_) Put(scaler_.ScaleAll(raster_.Pixels()));
  }

  // What blinking shows now, after it was switched on or off.
  void Redraw() {
    if (haveScreen_) Show();
  }

  void Present(const ScreenState& screen) override {
    screen_ = screen;
    haveScreen_ = true;
    Show();
  }

  void WaitInput(long long timeoutUs) override {
    long long now = NowUs();
    Repeat();
    if (timeoutUs == 0) {
      if (now - lastYieldUs_ < kPollYieldUs) return;
      Wait(0, false);
      return;
    }
    long long deadline = timeoutUs < 0 ? -1 : now + timeoutUs;
    for (;;) {
      long long until = deadline;
      long long toggle = haveScreen_ ? NextTextBlinkUs(now) : -1;
      if (toggle >= 0 && (until < 0 || toggle < until)) until = toggle;
      long long repeat = held_.NextUs();
      if (repeat >= 0 && (until < 0 || repeat < until)) until = repeat;
      gKeysArrived = false;
      Wait(until < 0 ? -1 : std::max(until - now, 0LL), until == deadline,
           deadline < 0);
      Repeat();
      if (haveScreen_) Show();  // what blinking changed
      now = NowUs();
      if (gKeysArrived) return;
      if (deadline >= 0 && now >= deadline) return;
    }
  }

  long long NowUs() override {
    return static_cast<long long>((snk_now_ms() - startMs_) * 1000);
  }

  void SleepUntilUs(long long us) override {
    long long left = us - NowUs();
    if (left > 0) snk_sleep(left / 1000.0);
    lastYieldUs_ = NowUs();
    Repeat();
  }

  // The keys the page holds down repeat from here, at the PC's rate.
  typematic::Repeater& Held() { return held_; }
  void Repeat() {
    if (held_.Deliver(NowUs())) gKeysArrived = true;
  }

  void Tone(int divisor) override {
    divisor_ = divisor;
    snk_tone(divisor);
  }

  void Bell() override {
    snk_tone(kBeepDivisor);
    snk_sleep(kBeepMs);
    snk_tone(divisor_);
    lastYieldUs_ = NowUs();
  }

  void OfferKeys(KeyOffer::Kind kind, std::string_view codes) override {
    std::string keys;
    for (size_t i = 0; i < codes.size(); ++i) {
      std::string key =
          KeyName(codes[i], i + 1 < codes.size() ? codes[i + 1] : 0);
      if (codes[i] == 0) ++i;
      if (key.empty()) continue;
      if (!keys.empty()) keys += '\n';
      keys += key;
    }
    snk_offer(kind, keys.c_str());
  }

  TimeOfDay LocalTime() override {
    int t[4];
    snk_local_time(t);
    return {t[0], t[1], t[2], t[3]};
  }

  std::string ExePath() override {
    char path[1024];
    snk_exe_path(path, sizeof path);
    return path;
  }

  int Exit(const ProgramEnd& end) override {
    if (haveScreen_) Show();
    snk_exit(end.code, end.kind == ExitKind::RuntimeError, end.message.c_str());
    std::abort();  // the page never resumes an ended program
  }

 private:
  // forPlayer: a part of a wait for a key without end (blinking text
  // wakes it up).
  void Wait(long long us, bool exact, bool forPlayer = false) {
    snk_wait(us < 0 ? -1.0 : us / 1000.0,
             (exact ? 1 : 0) | (forPlayer ? 2 : 0));
    lastYieldUs_ = NowUs();
  }

  // A key code (an extended key: 0 and its scan code) as the page names
  // it; empty for what no button types.
  static std::string KeyName(char code, char scanCode) {
    switch (static_cast<uint8_t>(code)) {
      case 0:
        switch (scanCode) {
          case scan::kUp:
            return "ArrowUp";
          case scan::kDown:
            return "ArrowDown";
          case scan::kLeft:
            return "ArrowLeft";
          case scan::kRight:
            return "ArrowRight";
          default:
            return "";
        }
      case 8:
        return "Backspace";
      case 13:
        return "Enter";
      case 27:
        return "Escape";
      default:
        break;
    }
    if (code >= 32 && code < 127) return std::string(1, code);
    return "";
  }

  // The page blinks the cursor itself: only blinking text wakes the
  // program at rest.
  long long NextTextBlinkUs(long long now) const {
    if (gSteady) return -1;
    ScreenState still = screen_;
    still.cursorVisible = false;
    return raster::NextBlinkToggleUs(still, now);
  }

  // Where the page draws the cursor, and in what colour.
  void ShowCursor() {
    raster::CursorLines lines = raster::CursorLinesOf(screen_);
    int x = screen_.cursorX, y = screen_.cursorY;
    uint32_t colour = 0;
    if (lines.first <= lines.last) {
      uint8_t attr = screen_.cells[(y * 80 + x) * 2 + 1];
      colour = raster::PaletteColour(attr & 15);
    } else {
      x = y = 0;
    }
    int shown[5] = {x, y, lines.first, lines.last, static_cast<int>(colour)};
    if (std::memcmp(shown, cursorShown_, sizeof shown) == 0) return;
    std::memcpy(cursorShown_, shown, sizeof shown);
    const auto* rgba = reinterpret_cast<const uint8_t*>(&colour);
    snk_cursor(x, y, lines.first, lines.last,
               rgba[0] << 16 | rgba[1] << 8 | rgba[2]);
  }

  void Show() {
    std::memcpy(gScreenDump, screen_.cells, sizeof screen_.cells);
    int32_t* cursor = gScreenDump + kCellWords;
    cursor[0] = screen_.cursorX;
    cursor[1] = screen_.cursorY;
    cursor[2] = screen_.cursorVisible;
    cursor[3] = screen_.cursorStart;
    cursor[4] = screen_.cursorEnd;
    raster::BlinkPhase phase = raster::BlinkPhaseAt(NowUs());
    phase.cursor = false;
    if (gSteady) phase.text = true;
    raster::Rect r = raster_.Draw(screen_, phase);
    if (!r.Empty()) Put(scaler_.Scale(raster_.Pixels(), r));
    ShowCursor();
    for (int row = 0; row < 25; ++row) {
      const uint8_t* cells = &screen_.cells[row * 160];
      LitBar bar = LitBarOf(cells);
      bool same =
          bar.start == bars_[row].start && bar.length == bars_[row].length;
      bars_[row] = bar;
      for (int col = 0; col < 80; ++col) {
        if (rows_[row][col] != cells[col * 2]) same = false;
        rows_[row][col] = cells[col * 2];
      }
      if (same) continue;
      std::string text;
      for (int col = 0; col < 80; ++col) text += Utf8Of(rows_[row][col]);
      snk_row(row, text.data(), static_cast<int>(text.size()), bar.start,
              bar.length);
    }
  }

  void Put(const raster::Rect& r) {
    if (r.Empty()) return;
    snk_draw(scaler_.Pixels(), scaler_.Width(), scaler_.Height(), r.x, r.y, r.w,
             r.h);
  }

  double startMs_;
  long long lastYieldUs_ = 0;
  int divisor_ = 0;
  ScreenState screen_{};
  bool haveScreen_ = false;
  raster::Raster raster_;
  raster::Scaler scaler_;
  typematic::Repeater held_;
  uint8_t rows_[25][80];
  LitBar bars_[25];
  int cursorShown_[5] = {-1, -1, -1, -1, -1};
};

BrowserBackend* gBackend = nullptr;

}  // namespace

Backend* StartBrowser() {
  static BrowserBackend backend;
  gBackend = &backend;
  return &backend;
}

// Called by the page while the program waits.
extern "C" {

EMSCRIPTEN_KEEPALIVE char* snk_input() { return gInput; }
EMSCRIPTEN_KEEPALIVE int32_t* snk_screen() { return gScreenDump; }

// The page's own bits beside the modifiers: the browser's repeat of a held
// key, and a key whose release the page tells.
constexpr unsigned kRepeat = 16, kReleaseTold = 32;

// A physical key as the repeater knows it.
int KeyId(std::string_view code) {
  return static_cast<int>(std::hash<std::string_view>{}(code)&0x7fffffff);
}

// The input buffer holds KeyboardEvent.code, a NUL, KeyboardEvent.key.
EMSCRIPTEN_KEEPALIVE int snk_key(unsigned bits) {
  gInput[sizeof gInput - 1] = 0;
  std::string_view code = gInput;
  size_t keyAt = code.size() + 1;
  std::string_view key =
      keyAt < sizeof gInput - 1 ? std::string_view(gInput + keyAt) : "";
  unsigned mods = bits & ~(kRepeat | kReleaseTold);
  // The browser repeats faster than the PC did: the repeater's stand.
  if (bits & kRepeat) return IsGameKey(code, key, mods);
  std::vector<typematic::Stroke> strokes;
  bool taken = PressKey(code, key, mods, &strokes);
  if (taken) gKeysArrived = true;
  if (taken && gBackend && (bits & kReleaseTold))
    gBackend->Held().Press(KeyId(code.empty() ? key : code), strokes,
                           gBackend->NowUs());
  return taken;
}

// The input buffer holds the KeyboardEvent.code of a key let go, or
// nothing when the page lost the keyboard. Returns whether repeats due
// before it went to the program.
EMSCRIPTEN_KEEPALIVE int snk_release() {
  gInput[sizeof gInput - 1] = 0;
  if (!gBackend) return 0;
  bool before = gKeysArrived;
  gKeysArrived = false;
  gBackend->Repeat();
  bool repeated = gKeysArrived;
  gKeysArrived |= before;
  if (*gInput)
    gBackend->Held().Release(KeyId(gInput));
  else
    gBackend->Held().ReleaseAll();
  return repeated;
}

// The page shows the picture at width x height device pixels from now on.
EMSCRIPTEN_KEEPALIVE void snk_resize(int width, int height) {
  if (gBackend) gBackend->Resize(width, height);
}

// on: blinking text stays lit from now on.
EMSCRIPTEN_KEEPALIVE void snk_steady(int on) {
  gSteady = on != 0;
  if (gBackend) gBackend->Redraw();
}

// The input buffer holds typed UTF-8 text.
EMSCRIPTEN_KEEPALIVE void snk_text() {
  gInput[sizeof gInput - 1] = 0;
  if (pixelkeys::DeliverText(gInput)) gKeysArrived = true;
}

// The input buffer holds a piece of pasted UTF-8 text, lines ended by '\n'.
EMSCRIPTEN_KEEPALIVE void snk_paste() {
  gInput[sizeof gInput - 1] = 0;
  if (pixelkeys::DeliverPasted(gInput)) gKeysArrived = true;
}

}  // extern "C"

}  // namespace console
