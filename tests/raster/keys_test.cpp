// Physical keys with modifiers to DOS codes, and typed text to code page 437.
#include "console/raster/keys.h"

#include <gtest/gtest.h>

using namespace console;

namespace {

using pixelkeys::kAlt;
using pixelkeys::kCtrl;
using pixelkeys::Key;
using pixelkeys::kNumLock;
using pixelkeys::kShift;
using pixelkeys::Result;
using pixelkeys::Translate;

TEST(PixelKeys, KeysToDosCodes) {
  const Result text{Result::Text}, nothing{Result::Nothing};
  auto code = [](int c) { return Result{Result::Code, c}; };
  auto ext = [](int s) { return Result{Result::Extended, s}; };
  struct Case {
    Key key;
    unsigned mods;
    Result want;
  } cases[] = {
      // Characters come as typed text, so the layout decides them.
      {Key::A, 0, text},
      {Key::A, kShift, text},
      {Key::Digit7, 0, text},
      {Key::Printable, kShift, text},
      {Key::Enter, 0, code(13)},
      {Key::KpEnter, kNumLock, code(13)},
      {Key::Enter, kCtrl, code(10)},
      {Key::Escape, 0, code(27)},
      {Key::Tab, 0, code(9)},
      {Key::Tab, kShift, ext(15)},
      {Key::Backspace, 0, code(8)},
      // Ctrl+letter, Ctrl-C and Ctrl+Pause as Ctrl-Break.
      {Key::A, kCtrl, code(1)},
      {Key::S, kCtrl, code(19)},
      {Key::Z, kCtrl | kShift, code(26)},
      {Key::C, kCtrl, Result{Result::Break}},
      {Key::Pause, kCtrl, Result{Result::Break}},
      {Key::Pause, 0, nothing},
      // Alt+letter: 0 then the letter key's scan code.
      {Key::J, kAlt, ext(36)},
      {Key::N, kAlt, ext(49)},
      {Key::M, kAlt, ext(50)},
      {Key::Q, kAlt, ext(16)},
      {Key::L, kAlt | kShift, ext(38)},
      {Key::Digit1, kAlt, nothing},
      {Key::Digit1, kCtrl, nothing},
      // Editing keys.
      {Key::Up, 0, ext(72)},
      {Key::Down, 0, ext(80)},
      {Key::Left, 0, ext(75)},
      {Key::Right, kShift, ext(77)},
      {Key::Home, 0, ext(71)},
      {Key::End, 0, ext(79)},
      {Key::PageUp, 0, ext(73)},
      {Key::PageDown, 0, ext(81)},
      {Key::Insert, 0, ext(82)},
      {Key::Delete, 0, ext(83)},
      // Function keys, also with Shift, Ctrl and Alt.
      {Key::F1, 0, ext(59)},
      {Key::F10, 0, ext(68)},
      {Key::F11, 0, ext(133)},
      {Key::F12, 0, ext(134)},
      {Key::F1, kShift, ext(84)},
      {Key::F12, kShift, ext(136)},
      {Key::F3, kCtrl, ext(96)},
      {Key::F11, kCtrl, ext(137)},
      {Key::F4, kAlt, ext(107)},
      {Key::F12, kAlt, ext(140)},
      // The keypad: digits with Num Lock, the editing keys without; Shift
      // turns it round.
      {Key::Kp8, kNumLock, text},
      {Key::Kp0, kNumLock, text},
      {Key::KpPeriod, kNumLock, text},
      {Key::Kp8, 0, ext(72)},
      {Key::Kp2, 0, ext(80)},
      {Key::Kp4, 0, ext(75)},
      {Key::Kp6, 0, ext(77)},
      {Key::Kp7, 0, ext(71)},
      {Key::Kp1, 0, ext(79)},
      {Key::Kp9, 0, ext(73)},
      {Key::Kp3, 0, ext(81)},
      {Key::Kp0, 0, ext(82)},
      {Key::KpPeriod, 0, ext(83)},
      {Key::Kp5, 0, nothing},
      {Key::Kp8, kNumLock | kShift, ext(72)},
      {Key::Kp8, kShift, text},
      {Key::KpPlus, 0, text},
      {Key::KpMultiply, kNumLock, text},
      {Key::None, 0, nothing},
  };
  for (const Case& c : cases) {
    Result got = Translate(c.key, c.mods);
    EXPECT_EQ(got, c.want) << "key " << int(c.key) << " mods " << c.mods
                           << ": got kind " << int(got.kind) << " value "
                           << got.value;
  }
}

TEST(PixelKeys, TypedTextToCodePage437) {
  struct Case {
    const char* utf8;
    std::string want;
  } cases[] = {
      {"a", "a"},         {"Hé ü!", "H\x82 \x81!"}, {"ëïç", "\x89\x8b\x87"},
      {"€", ""},     // no glyph
      {"☺", ""},     // its code would be Ctrl-A
      {"\t\r", ""},  // control codes come as keys, not text
      {"ß½", "\xe1\xab"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pixelkeys::TextCodes(c.utf8), c.want) << c.utf8;
}

}  // namespace
