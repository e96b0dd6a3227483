#include "console/window/keyboard.h"

#include <string>

#include "console/raster/keys.h"
#include "console/window/sdlkeys.h"

namespace console {

using pixelkeys::Result;

bool WindowKeyboard::KeyDown(const SDL_KeyboardEvent& e, long long nowUs,
                             Action& action) {
  action = Action::None;
  const SDL_Keysym& key = e.keysym;
  // The desktop's repeats come faster than the PC's: ours stand instead.
  if (e.repeat) {
    dropText_ = true;
    return false;
  }
  dropText_ = false;
  heldTypes_ = false;
  // The game reads no F11: it is full screen's key, as Alt+Enter is.
  if (key.scancode == SDL_SCANCODE_F11 ||
      ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) &&
       (key.mod & KMOD_ALT))) {
    action = Action::ToggleFullScreen;
    return false;
  }
  // The desktop's paste keys; Ctrl+V alone is the game's.
  const bool shift = key.mod & KMOD_SHIFT;
  if ((shift && (key.mod & KMOD_CTRL) && key.scancode == SDL_SCANCODE_V) ||
      (shift && key.scancode == SDL_SCANCODE_INSERT)) {
    action = Action::PasteClipboard;
    return false;
  }
  // Nor F12: it switches between the monitor's shape and square pixels.
  if (key.scancode == SDL_SCANCODE_F12) {
    action = Action::ToggleShape;
    return false;
  }
  if (IsAlt(key.sym)) {
    altCode_ = 0;
    altDigits_ = false;
  }
  unsigned mods = ModsOfSdl(key.mod, rightAltIsAlt_);
  // Alt and the keypad's digits type a character by its code.
  if ((mods & pixelkeys::kAlt) && key.scancode >= SDL_SCANCODE_KP_1 &&
      key.scancode <= SDL_SCANCODE_KP_0) {
    int digit = key.scancode == SDL_SCANCODE_KP_0
                    ? 0
                    : key.scancode - SDL_SCANCODE_KP_1 + 1;
    altCode_ = (altCode_ * 10 + digit) % 256;
    altDigits_ = true;
    return false;
  }
  pixelkeys::Key k = KeyOfSdl(key);
  if (k == pixelkeys::Key::None) return false;  // Shift and the like
  Result r = pixelkeys::Translate(k, mods);
  // As on the PC the key pressed last repeats, even one that gives nothing.
  repeater_.Press(key.scancode, pixelkeys::Strokes(r), nowUs);
  heldTypes_ = r.kind == Result::Text;
  return pixelkeys::Deliver(r);
}

bool WindowKeyboard::KeyUp(const SDL_KeyboardEvent& e, long long nowUs) {
  bool got = Repeat(nowUs);
  repeater_.Release(e.keysym.scancode);
  dropText_ = false;  // a desktop's repeat never outlasts its key
  if (IsAlt(e.keysym.sym) && altDigits_) {
    altDigits_ = false;
    if (altCode_ != 0) {
      pixelkeys::Deliver({Result::Code, altCode_});
      got = true;
    }
  }
  return got;
}

bool WindowKeyboard::Text(const char* utf8) {
  if (dropText_) {
    dropText_ = false;
    return false;
  }
  // With Ctrl or Alt held the key itself already said what it means.
  if (ModsOfSdl(SDL_GetModState(), rightAltIsAlt_) &
      (pixelkeys::kCtrl | pixelkeys::kAlt))
    return false;
  std::string codes = pixelkeys::TextCodes(utf8);
  if (heldTypes_)
    for (char c : codes) repeater_.Add({static_cast<uint8_t>(c)});
  heldTypes_ = false;
  return pixelkeys::DeliverText(utf8);
}

}  // namespace console
