#include "console/browser/keycodes.h"

#include <string>
#include <utility>

namespace console {

using pixelkeys::Key;

namespace {

struct Named {
  std::string_view code;
  Key key;
};

// clang-format off
constexpr Named kNamed[] = {
  {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
  {"Backspace", Key::Backspace}, {"Space", Key::Printable},
  {"ArrowUp", Key::Up}, {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left},
  {"ArrowRight", Key::Right}, {"Home", Key::Home}, {"End", Key::End},
  {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
  {"Insert", Key::Insert}, {"Delete", Key::Delete},
  {"NumpadDecimal", Key::KpPeriod}, {"NumpadEnter", Key::KpEnter},
  {"NumpadAdd", Key::KpPlus}, {"NumpadSubtract", Key::KpMinus},
  {"NumpadMultiply", Key::KpMultiply}, {"NumpadDivide", Key::KpDivide},
  {"Pause", Key::Pause},
};
// clang-format on

Key Offset(Key first, int n) { return static_cast<Key>(int(first) + n); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A key that types one character: its name is that character.
bool OneCharacter(std::string_view key) {
  if (key.empty()) return false;
  auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte tells how long one UTF-8 character is, so C3 A9 passes as one character while
  // Enter, five bytes with an ASCII lead, fails.
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return key.size() == length;
}

}  // namespace

Key KeyFromCode(std::string_view code) {
  // Offset needs the letters to be consecutive in Key: KeyC is A + 2.
  if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' &&
      code[3] <= 'Z')
    return Offset(Key::A, code[3] - 'A');
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && IsDigit(code[5]))
    return Offset(Key::Digit0, code[5] - '0');
  if (code.size() == 7 && code.substr(0, 6) == "Numpad" && IsDigit(code[6]))
    return Offset(Key::Kp0, code[6] - '0');
  if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
    int n = 0;
    // A non-digit sets 99, so F1x is refused; F12 gives 1, then 12, and lands 11 past F1.
    for (char c : code.substr(1)) n = IsDigit(c) ? n * 10 + (c - '0') : 99;
    if (n >= 1 && n <= 12) return Offset(Key::F1, n - 1);
  }
  for (const Named& named : kNamed)
    if (named.code == code) return named.key;
  return Key::None;
}

namespace {

// What the key gives, r unless it types text; false when it is none of
// the game's.
bool Resolve(std::string_view code, std::string_view key, unsigned mods,
             pixelkeys::Result& r) {
  Key k = KeyFromCode(code);
  // Virtual keyboards often leave the code empty but name the key.
  if (k == Key::None) k = KeyFromCode(key);
  if (k == Key::None && OneCharacter(key)) k = Key::Printable;
  if (k == Key::None) return false;
  r = pixelkeys::Translate(k, mods);
  // A dead key or an input method composes the character: it comes
  // later as typed text.
  return r.kind != pixelkeys::Result::Text || OneCharacter(key);
}

}  // namespace

bool IsGameKey(std::string_view code, std::string_view key, unsigned mods) {
  pixelkeys::Result r;
  return Resolve(code, key, mods, r);
}

bool PressKey(std::string_view code, std::string_view key, unsigned mods,
              std::vector<typematic::Stroke>* strokes) {
  pixelkeys::Result r;
  if (!Resolve(code, key, mods, r)) return false;
  if (r.kind == pixelkeys::Result::Text)
    pixelkeys::DeliverText(key);
  else
    pixelkeys::Deliver(r);
  if (strokes) *strokes = pixelkeys::Strokes(r, key);
  return true;
}

}  // namespace console
