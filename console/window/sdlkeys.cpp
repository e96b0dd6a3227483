/*
 * Maps SDL's key events and modifier bits onto the shared keys and modifier flags, keeping no
 * state. A key is tried by its keycode for Latin letters and digits, then by its scancode, and
 * last by whether its keycode is a character. The order matters, because the first test that
 * matches wins. Keys that fit none, such as Shift, give None.
 */
#include "console/window/sdlkeys.h"

namespace console {

using pixelkeys::Key;

namespace {

// Counts on the enumerators after first following in the same order as SDL's codes.
Key Plus(Key first, int n) { return static_cast<Key>(int(first) + n); }

}  // namespace

Key KeyOfSdl(const SDL_Keysym& key) {
  SDL_Keycode sym = key.sym;
  if (sym >= SDLK_a && sym <= SDLK_z) return Plus(Key::A, sym - SDLK_a);
  // Keycodes run from 0 to 9, while the scancodes put 0 after 9.
  if (sym >= SDLK_0 && sym <= SDLK_9) return Plus(Key::Digit0, sym - SDLK_0);
  SDL_Scancode s = key.scancode;
  // A layout without Latin letters (Cyrillic, Greek): Ctrl and Alt go by
  // the key's place, as in terminals and browsers, so Ctrl+C still stops.
  if ((key.mod & (KMOD_CTRL | KMOD_ALT)) && s >= SDL_SCANCODE_A &&
      s <= SDL_SCANCODE_Z && sym > 127 && !(sym & SDLK_SCANCODE_MASK))
    return Plus(Key::A, s - SDL_SCANCODE_A);
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return Plus(Key::F1, s - SDL_SCANCODE_F1);
  // The keypad's 0 comes after its 9 in SDL's scancodes, so it has its own case below.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return Plus(Key::Kp1, s - SDL_SCANCODE_KP_1);
  switch (s) {
    case SDL_SCANCODE_RETURN:
      return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_TAB:
      return Key::Tab;
    case SDL_SCANCODE_BACKSPACE:
      return Key::Backspace;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_HOME:
      return Key::Home;
    case SDL_SCANCODE_END:
      return Key::End;
    case SDL_SCANCODE_PAGEUP:
      return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return Key::PageDown;
    case SDL_SCANCODE_INSERT:
      return Key::Insert;
    case SDL_SCANCODE_DELETE:
      return Key::Delete;
    case SDL_SCANCODE_KP_0:
      return Key::Kp0;
    case SDL_SCANCODE_KP_PERIOD:
      return Key::KpPeriod;
    case SDL_SCANCODE_KP_ENTER:
      return Key::KpEnter;
    case SDL_SCANCODE_KP_PLUS:
      return Key::KpPlus;
    case SDL_SCANCODE_KP_MINUS:
      return Key::KpMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return Key::KpMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return Key::KpDivide;
    case SDL_SCANCODE_PAUSE:
      return Key::Pause;
    default:
      break;
  }
  // Anything else that types a character.
  if (sym >= 32 && sym < 127) return Key::Printable;
  // Takes characters beyond ASCII, such as é (233). Keycodes made from a scancode carry the mask
  // bit and are no characters; 127 is left out by both tests.
  if (sym > 127 && !(sym & SDLK_SCANCODE_MASK)) return Key::Printable;
  return Key::None;
}

unsigned ModsOfSdl(Uint16 mod, bool rightAltIsAlt) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= pixelkeys::kShift;
  if (mod & KMOD_CTRL) m |= pixelkeys::kCtrl;
  // KMOD_ALT holds both Alt bits, so with rightAltIsAlt either key counts; otherwise the right one
  // sets no flag here.
  if (mod & (rightAltIsAlt ? KMOD_ALT : KMOD_LALT)) m |= pixelkeys::kAlt;
  if (mod & KMOD_NUM) m |= pixelkeys::kNumLock;
  return m;
}

}  // namespace console
