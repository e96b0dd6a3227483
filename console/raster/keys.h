// Physical keys and typed text to DOS key codes, for the frontends that see
// real key events (the window and the browser). Each frontend maps its own
// key identifiers onto Key; the rest is shared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/typematic.h"

namespace console {

namespace pixelkeys {

// clang-format off
enum class Key : uint8_t {
  None,
  // Letters and digits of the main block, in order.
  A, B, C, D, E, F, G, H, I, J, K, L, M,
  N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4,
  Digit5, Digit6, Digit7, Digit8, Digit9,
  // Any other key that types a character (space, punctuation).
  Printable,
  Enter, Escape, Tab, Backspace,
  Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // The numeric keypad.
  Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
  KpPeriod, KpEnter, KpPlus, KpMinus, KpMultiply, KpDivide,
  Pause,  // Ctrl+Pause is Ctrl-Break
};
// clang-format on

// Modifier bits. Alt is the left Alt only: the right one is often AltGr,
// which types accented letters.
enum Mod : unsigned {
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
  kNumLock = 8,
};

struct Result {
  enum Kind : uint8_t {
    Nothing,   // the key gives no code
    Text,      // its character comes as typed text: use TextCodes on that
    Code,      // value is a plain code 1..255
    Extended,  // 0 then value as the scan code
    Break,     // Ctrl-Break
  };
  Kind kind;
  int value = 0;
  bool operator==(const Result&) const = default;
};

// What pressing key with mods held gives.
Result Translate(Key key, unsigned mods);

// Typed text (UTF-8) to the code page 437 codes it gives: characters
// without a glyph, and anything that would arrive as a control code, are
// dropped.
std::string TextCodes(std::string_view utf8);

// The keystrokes a held key repeats: r's code, or for Text the codes of
// the text it typed (none where that comes later, as its own event).
std::vector<typematic::Stroke> Strokes(const Result& r,
                                       std::string_view text = {});

// Hands the codes of r (Code, Extended or Break) to the console; returns
// whether it handed anything.
bool Deliver(const Result& r);
// Hands the codes of typed text to the console; returns whether any came.
bool DeliverText(std::string_view utf8);
// The same for pasted text, which is no typing: all of it is queued, each
// line end ('\n') as Enter.
bool DeliverPasted(std::string_view utf8);

}  // namespace pixelkeys

}  // namespace console
