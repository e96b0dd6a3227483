// The page's key events (KeyboardEvent.code and .key with modifiers) as
// the DOS codes the game reads, and which of them the page keeps from the
// browser.
#include "console/browser/keycodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"
#include "console/console.h"

using namespace console;

namespace {

using pixelkeys::kAlt;
using pixelkeys::kCtrl;
using pixelkeys::kNumLock;
using pixelkeys::kShift;

// Only the key queue matters here.
class QueueOnly final : public Backend {
 public:
  void Present(const ScreenState&) override {}
  void WaitInput(long long) override {}
  long long NowUs() override { return 0; }
  void SleepUntilUs(long long) override {}
  void Tone(int) override {}
  void Bell() override {}
  TimeOfDay LocalTime() override { return {12, 0, 0, 0}; }
  std::string ExePath() override { return "/snorkade/snorkade"; }
  int Exit(const ProgramEnd& end) override { return end.code; }
};

std::vector<int> Queued() {
  std::vector<int> codes;
  while (KeyReady()) codes.push_back(GetKey());
  return codes;
}

TEST(BrowserKeys, KeyEventsGiveDosCodes) {
  struct Case {
    const char* code;
    const char* key;
    unsigned mods;
    bool taken;
    std::vector<int> codes;
  } cases[] = {
      {"KeyA", "a", 0, true, {'a'}},
      {"KeyA", "A", kShift, true, {'A'}},
      {"KeyQ", "a", 0, true, {'a'}},  // the layout decides the letter
      {"Digit1", "!", kShift, true, {'!'}},
      {"Space", " ", 0, true, {' '}},
      {"Quote", "é", 0, true, {130}},
      {"KeyE", "€", 0, true, {}},  // no glyph: kept, but nothing typed
      {"Enter", "Enter", 0, true, {13}},
      {"Escape", "Escape", 0, true, {27}},
      {"Tab", "Tab", 0, true, {9}},
      {"Backspace", "Backspace", 0, true, {8}},
      {"KeyS", "s", kCtrl, true, {19}},
      {"KeyJ", "j", kAlt, true, {0, 36}},
      {"ArrowUp", "ArrowUp", 0, true, {0, 72}},
      {"PageDown", "PageDown", 0, true, {0, 81}},
      {"F1", "F1", 0, true, {0, 59}},
      {"F5", "F5", 0, true, {0, 63}},
      {"F12", "F12", 0, true, {0, 134}},
      {"Numpad8", "8", kNumLock, true, {'8'}},
      {"Numpad8", "ArrowUp", 0, true, {0, 72}},
      // Virtual keyboards often give no code, only the key.
      {"", "Enter", 0, true, {13}},
      {"", "Backspace", 0, true, {8}},
      {"", "x", 0, true, {'x'}},
      // Left to the browser: modifiers, dead keys, input methods.
      {"ShiftLeft", "Shift", kShift, false, {}},
      {"BracketLeft", "Dead", 0, false, {}},
      {"KeyA", "Process", 0, false, {}},
      {"", "Unidentified", 0, false, {}},
  };
  QueueOnly backend;
  ConsoleStart(&backend);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.key);
    EXPECT_EQ(PressKey(c.code, c.key, c.mods), c.taken);
    EXPECT_EQ(Queued(), c.codes);
  }
}

TEST(BrowserKeys, CtrlCBreaksTheProgram) {
  QueueOnly backend;
  ConsoleStart(&backend);
  EXPECT_TRUE(PressKey("KeyC", "c", kCtrl));
  EXPECT_EQ(RunProgram([] { KeyReady(); }), 255);
}

}  // namespace
