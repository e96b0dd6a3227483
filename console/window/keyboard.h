// The window's keyboard: SDL's key and text events to the console's keys,
// a held key repeating at the PC's own rate.
#pragma once

#include <SDL.h>

#include "console/typematic.h"

namespace console {

class WindowKeyboard {
 public:
  // What a key press asks of the window rather than of the game.
  enum class Action { None, ToggleFullScreen, ToggleShape, PasteClipboard };

  // Where the layout has no AltGr, the right Alt is an Alt too.
  void SetRightAltIsAlt(bool alt) { rightAltIsAlt_ = alt; }
  // Each returns whether a key or a break went to the console; nowUs is
  // the backend's clock.
  bool KeyDown(const SDL_KeyboardEvent& key, long long nowUs, Action& action);
  bool KeyUp(const SDL_KeyboardEvent& key, long long nowUs);
  bool Text(const char* utf8);
  // The window lost the keyboard: no release will come.
  void LetGo() { repeater_.ReleaseAll(); }
  // Repeats due by nowUs.
  bool Repeat(long long nowUs) { return repeater_.Deliver(nowUs) > 0; }
  long long NextRepeatUs() const { return repeater_.NextUs(); }

 private:
  typematic::Repeater repeater_;
  bool IsAlt(SDL_Keycode sym) const {
    return sym == SDLK_LALT || (rightAltIsAlt_ && sym == SDLK_RALT);
  }

  bool dropText_ = false;   // the text of a desktop's repeat is to come
  bool heldTypes_ = false;  // the text to come is what the held key types
  bool rightAltIsAlt_ = false;
  // Alt held and keypad digits typed: the code they make, as in DOS.
  int altCode_ = 0;
  bool altDigits_ = false;
};

}  // namespace console
