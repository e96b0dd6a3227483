// The mouse pointer over the picture: hidden in full screen, and in a
// window once it has stood still a second (the game takes no mouse).
#pragma once

#include <SDL.h>

namespace console {

class Pointer {
 public:
  static constexpr long long kIdleUs = 1000000;

  void Moved(long long nowUs) {
    movedUs_ = nowUs;
    if (!full_) Show(true);
  }
  void FullScreen(bool full, long long nowUs) {
    full_ = full;
    if (full)
      Show(false);
    else
      Moved(nowUs);
  }
  // Hides the pointer once it is due; returns when that will be next
  // (-1: nothing due).
  long long Update(long long nowUs) {
    if (!shown_) return -1;
    if (nowUs - movedUs_ >= kIdleUs) {
      Show(false);
      return -1;
    }
    return movedUs_ + kIdleUs;
  }

 private:
  void Show(bool show) {
    if (show == shown_) return;
    shown_ = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  }

  long long movedUs_ = 0;
  bool shown_ = true;
  bool full_ = false;
};

}  // namespace console
