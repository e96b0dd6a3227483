// The window backend in this process under SDL's dummy video driver: SDL
// key and text events as the console reads them, and the bell's beep,
// recorded through SDL's disk audio driver.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/files.h"
#include "console/language.h"
#include "console/raster/raster.h"
#include "console/sound/stream.h"
#include "console/window/keyboard.h"
#include "console/window/window.h"
#include "tests/sound/recording.h"

using namespace console;

namespace {

std::string gSoundFile;

// The window the backend opened.
SDL_Window* TheWindow() {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 10 && !window; ++id)
    window = SDL_GetWindowFromID(id);
  return window;
}

class SdlEvents : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    UseSquarePixels(true);  // the raster as it is, for the pictures
    gSoundFile = UseAudioDriver("disk");
    std::string error;
    Backend* window = StartWindow("Snorkade", "org.snorkade.Snorkade", nullptr,
                                  error, VideoDrivers::AnyForTests);
    ASSERT_NE(window, nullptr) << error;
    ConsoleStart(window);
  }
};

SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = 0,
                  bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event KeyUp(SDL_Scancode scancode, SDL_Keycode sym) {
  SDL_Event e = KeyDown(scancode, sym);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// The codes the console hands out after the events.
std::vector<int> CodesAfter(std::vector<SDL_Event> events) {
  for (SDL_Event& e : events) SDL_PushEvent(&e);
  std::vector<int> codes;
  while (KeyReady()) codes.push_back(GetKey());
  return codes;
}

TEST_F(SdlEvents, KeyAndTextEventsToDosCodes) {
  using V = std::vector<int>;
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    V want;
  } cases[] = {
      {"a letter comes as text",
       {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("a")},
       V{'a'}},
      {"the desktop's repeat is passed over",
       {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("a"),
        KeyDown(SDL_SCANCODE_A, SDLK_a, 0, true), Text("a"),
        KeyUp(SDL_SCANCODE_A, SDLK_a)},
       V{'a'}},
      {"accented text", {Text("é"), Text("ü")}, V{130, 129}},
      {"no glyph, no key", {Text("€")}, V{}},
      {"Esc at once", {KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)}, V{27}},
      {"Enter", {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN)}, V{13}},
      {"Backspace", {KeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE)}, V{8}},
      {"Up", {KeyDown(SDL_SCANCODE_UP, SDLK_UP)}, V{0, 72}},
      {"Delete", {KeyDown(SDL_SCANCODE_DELETE, SDLK_DELETE)}, V{0, 83}},
      {"F12 is the window's own", {KeyDown(SDL_SCANCODE_F12, SDLK_F12)}, V{}},
      {"Alt+J", {KeyDown(SDL_SCANCODE_J, SDLK_j, KMOD_LALT)}, V{0, 36}},
      // The letter as the layout has it: the key marked A on a French
      // keyboard sits where Q is on others.
      {"Alt+A on another layout",
       {KeyDown(SDL_SCANCODE_Q, SDLK_a, KMOD_LALT)},
       V{0, 30}},
      {"AltGr types, it is no Alt",
       {KeyDown(SDL_SCANCODE_E, SDLK_e, KMOD_RALT), Text("é")},
       V{130}},
      {"Ctrl+A", {KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL)}, V{1}},
      {"keypad 8 without Num Lock",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8)},
       V{0, 72}},
      {"keypad 8 with Num Lock",
       {KeyDown(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), Text("8")},
       V{'8'}},
      {"keypad Enter", {KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)}, V{13}},
      {"Alt+Enter is the window's own",
       {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT)},
       V{}},
      // Ctrl and Alt by the key's place where the layout has no Latin
      // letter on it; a Latin layout keeps its own.
      {"Ctrl+A on a Cyrillic layout",
       {KeyDown(SDL_SCANCODE_A, 0x444, KMOD_LCTRL)},
       V{1}},
      {"Ctrl+A on a French layout",
       {KeyDown(SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL)},
       V{1}},
      {"Alt+J on a Greek layout",
       {KeyDown(SDL_SCANCODE_J, 0x3be, KMOD_LALT)},
       V{0, 36}},
      // Alt and the keypad's digits: the character of that code, once
      // Alt is let go; above 255 it counts on from 0, as in DOS.
      {"Alt+130",
       {KeyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
        KeyDown(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_LALT),
        KeyDown(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_LALT),
        KeyDown(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_LALT),
        KeyUp(SDL_SCANCODE_LALT, SDLK_LALT)},
       V{130}},
      {"Alt+321",
       {KeyDown(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
        KeyDown(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_LALT | KMOD_NUM),
        KeyDown(SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_LALT | KMOD_NUM),
        KeyDown(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_LALT | KMOD_NUM),
        KeyUp(SDL_SCANCODE_LALT, SDLK_LALT)},
       V{'A'}},
      {"F11 is the window's own", {KeyDown(SDL_SCANCODE_F11, SDLK_F11)}, V{}},
      {"a lone Shift gives nothing",
       {KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)},
       V{}},
  };
  for (const Case& c : cases) EXPECT_EQ(CodesAfter(c.events), c.want) << c.what;
}

// The desktop repeats at 25 a second; the window at the PC's rate, from
// the press until the release.
TEST_F(SdlEvents, AHeldKeyRepeatsAtThePcsRateUntilItIsLetGo) {
  for (bool text : {false, true}) {
    std::vector<SDL_Event> held;
    if (text) {
      held = {KeyDown(SDL_SCANCODE_A, SDLK_a), Text("a")};
    } else {
      held = {KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT)};
    }
    long long pressed = ClockMs();
    std::vector<int> codes = CodesAfter(held);
    // Read as a game reads them: repeats at 500 and 592 ms.
    while (ClockMs() - pressed < 640) {
      PauseMs(10);
      for (int code : CodesAfter({})) codes.push_back(code);
    }
    std::vector<SDL_Event> more;
    for (int i = 0; i < 10; ++i) {
      more.push_back(text ? KeyDown(SDL_SCANCODE_A, SDLK_a, 0, true)
                          : KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, true));
      if (text) more.push_back(Text("a"));
    }
    more.push_back(text ? KeyUp(SDL_SCANCODE_A, SDLK_a)
                        : KeyUp(SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    for (int code : CodesAfter(more)) codes.push_back(code);
    PauseMs(300);
    for (int code : CodesAfter({})) codes.push_back(code);
    std::vector<int> three = text ? std::vector<int>{'a', 'a', 'a'}
                                  : std::vector<int>{0, 77, 0, 77, 0, 77};
    EXPECT_EQ(codes, three) << (text ? "text" : "arrow");
  }
}

// The clipboard (Ctrl+Shift+V, Shift+Insert) and the primary selection (the
// middle button) arrive whole, longer than the 15 keys typed ahead, where
// the program reads typed text; elsewhere they are no keys.
TEST_F(SdlEvents, PastedTextArrivesWholeWhereTheProgramReadsText) {
  const std::string first = "Waarom lacht een bakker nooit om zijn eigen mop?";
  SDL_SetClipboardText((first + "\r\nOmdat hij oud brood is, café.\n").c_str());
  EXPECT_EQ(
      CodesAfter({KeyDown(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL | KMOD_LSHIFT)}),
      std::vector<int>{});
  for (SDL_Event key :
       {KeyDown(SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL | KMOD_LSHIFT),
        KeyDown(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LSHIFT)}) {
    SDL_PushEvent(&key);
    EXPECT_EQ(ReadLine(), first);
    EXPECT_EQ(ReadLine(), Cp437("Omdat hij oud brood is, café."));
  }
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_SetPrimarySelectionText("gekozen tekst\n");
  SDL_Event middle{};
  middle.type = SDL_MOUSEBUTTONDOWN;
  middle.button.button = SDL_BUTTON_MIDDLE;
  middle.button.state = SDL_PRESSED;
  SDL_PushEvent(&middle);
  EXPECT_EQ(ReadLine(), "gekozen tekst");
#endif
}

// Where the layout has no AltGr the right Alt is an Alt; elsewhere it types.
TEST_F(SdlEvents, TheRightAltIsAltWhereTheLayoutHasNoAltGr) {
  for (bool alt : {true, false}) {
    WindowKeyboard keyboard;
    keyboard.SetRightAltIsAlt(alt);
    WindowKeyboard::Action action;
    SDL_Event j = KeyDown(SDL_SCANCODE_J, SDLK_j, KMOD_RALT);
    keyboard.KeyDown(j.key, 0, action);
    std::vector<int> codes;
    while (KeyReady()) codes.push_back(GetKey());
    const std::vector<int> want =
        alt ? std::vector<int>{0, 36} : std::vector<int>{};
    EXPECT_EQ(codes, want) << alt;
  }
}

// The pointer goes over the picture: in a window after a second without
// moving, in full screen at once.
TEST_F(SdlEvents, ThePointerHidesWhenStillAndInFullScreen) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  CodesAfter({motion});
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  PauseMs(500);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  PauseMs(600);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  CodesAfter({motion});
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  CodesAfter({KeyDown(SDL_SCANCODE_F11, SDLK_F11)});
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  CodesAfter({motion});
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  CodesAfter({KeyDown(SDL_SCANCODE_F11, SDLK_F11)});
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(SdlEvents, AltEnterAndF11ToggleFullScreen) {
  SDL_Window* window = TheWindow();
  ASSERT_NE(window, nullptr);
  // Each press flips the state, whatever an earlier test left.
  const bool start = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  for (SDL_Event key : {KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
                        KeyDown(SDL_SCANCODE_F11, SDLK_F11)}) {
    for (bool full : {!start, start}) {
      CodesAfter({key});
      EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0,
                full);
    }
  }
}

TEST_F(SdlEvents, TheBellBeepsBrieflyOnTheSpeaker) {
  ASSERT_TRUE(SoundActive());
  long long before = SoundSamplesRendered();
  WriteChar(7);
  WaitForSample(before + kSoundRate / 2);
  std::vector<Sounding> runs = SoundingRuns(ReadSamples(gSoundFile), 1000);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].endMs - runs[0].startMs, 100, 15);
}

TEST_F(SdlEvents, CtrlCIsCtrlBreak) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(RunProgram([&] {
                CodesAfter({KeyDown(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL)});
              })),
              testing::ExitedWithCode(255), "");
  // On a Russian layout the key gives "с": Ctrl goes by its place.
  EXPECT_EXIT(std::exit(RunProgram([&] {
                CodesAfter({KeyDown(SDL_SCANCODE_C, 0x441, KMOD_LCTRL)});
              })),
              testing::ExitedWithCode(255), "");
}

// Ends the process with code 42 after ms unless the program ended first:
// a window still waiting then for its player exits with 42, or with 43
// when its title is not title.
void StillWaitingAfter(int ms, std::string title = {}) {
  std::thread([ms, title] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    SDL_Window* window = TheWindow();
    // Ended from here, the process leaves its recording to no one.
    unlink(gSoundFile.c_str());
    if (!title.empty() && (!window || title != SDL_GetWindowTitle(window)))
      std::_Exit(43);
    std::_Exit(42);
  }).detach();
}

// Ends the process after ms with 42 when the window's first rows show rows
// (light grey on black), else with 44.
void ShowsAfter(int ms, std::vector<std::string> rows) {
  std::thread([ms, rows] {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    SDL_Window* window = TheWindow();
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->w != raster::kWidth) std::_Exit(45);
    ScreenState want{};
    for (int i = 0; i < kScreenBytes; i += 2)
      want.cells[i] = ' ', want.cells[i + 1] = 7;
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        want.cells[(r * 80 + c) * 2] = static_cast<uint8_t>(rows[r][c]);
    want.cursorVisible = false;
    raster::Raster picture;
    picture.Draw(want, {true, true});
    for (int y = 0; y < int(rows.size()) * raster::kCellHeight; ++y)
      for (int x = 0; x < raster::kWidth; ++x) {
        Uint32 p = static_cast<const Uint32*>(
            surface->pixels)[y * surface->pitch / 4 + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, surface->format, &r, &g, &b);
        const auto* want = reinterpret_cast<const uint8_t*>(
            &picture.Pixels()[y * raster::kWidth + x]);
        if (r != want[0] || g != want[1] || b != want[2]) std::_Exit(44);
      }
    std::_Exit(42);
  }).detach();
}

// A runtime error shows on the screen as the program left it, the message
// at the cursor as DOS printed it.
TEST_F(SdlEvents, ARuntimeErrorShowsOnTheScreenAsItCame) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(RunProgram([&] {
                ClearWindow();
                WriteLn("Wil je er zelf 1 bij zetten ?");
                CodesAfter({Text("j")});
                ClearWindow();
                Write("Nieuw: ");
                ShowsAfter(300, {"Nieuw: Runtime error 005 at AddJoke."});
                RuntimeError(5, "AddJoke");
              })),
              testing::ExitedWithCode(42), "");
}

TEST_F(SdlEvents, AnUnreadLastScreenOrARuntimeErrorWaitsForTheEndingKey) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Written and ended at once: the player has not seen it yet.
  EXPECT_EXIT(std::exit(RunProgram([&] {
                WriteLn("Voer eerst SETUP.EXE uit");
                StillWaitingAfter(
                    300, "Snorkade - druk op een toets of sluit het venster");
                EndProgram(0);
              })),
              testing::ExitedWithCode(42), "");
  EXPECT_EXIT(std::exit(RunProgram([&] {
                SetProgramLanguage(Language::English);
                WriteLn("Run setup first");
                StillWaitingAfter(300,
                                  "Snorkade - press a key or close the window");
                EndProgram(0);
              })),
              testing::ExitedWithCode(42), "");
  // The title shows the error and how to go on.
  EXPECT_EXIT(std::exit(RunProgram([&] {
                StillWaitingAfter(
                    300,
                    "Runtime error 100 at ReadSpeed. - druk op een "
                    "toets of sluit het venster");
                RuntimeError(100, "ReadSpeed");
              })),
              testing::ExitedWithCode(42), "");
  // A key after the last change: it was read, the window goes.
  EXPECT_EXIT(std::exit(RunProgram([&] {
                WriteLn("Druk een toets");
                CodesAfter({Text("x")});
                StillWaitingAfter(3000);
                EndProgram(0);
              })),
              testing::ExitedWithCode(0), "");
  // The key or the close button that ends the wait ends the program with
  // its own code.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  for (SDL_Event ending : {Text("x"), close}) {
    EXPECT_EXIT(std::exit(RunProgram([&] {
                  WriteLn("Voer eerst SETUP.EXE uit");
                  SDL_PushEvent(&ending);
                  StillWaitingAfter(3000);
                  EndProgram(0);
                })),
                testing::ExitedWithCode(0), "");
  }
}

}  // namespace
