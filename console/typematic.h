// A held key repeats as the PC's keyboard repeated it, not as the desktop
// does: the desktop's faster repeats fill the 15-key buffer, and a held
// arrow then goes on long after it is let go.
#pragma once

#include <vector>

namespace console {

namespace typematic {

// The PC keyboard's default: the first repeat after 500 ms, then 10.9 a
// second.
constexpr long long kDelayUs = 500000;
constexpr long long kPeriodUs = 91743;

// One keystroke as a key gives it each time: a plain code, or an extended
// key's scan code.
struct Stroke {
  int code;
  bool extended = false;
  bool operator==(const Stroke&) const = default;
};

// For frontends that see a key's press and release (the window, the page):
// the repeats come from here, the desktop's own are ignored. As on the PC
// only the key pressed last repeats, and letting it go ends the repeats.
// A repeat that finds keys still unread waits for the next: a game that
// reads a little slower than the keyboard repeats would otherwise go on
// with a held arrow after it is let go.
class Repeater {
 public:
  // key (the frontend's own number for the physical key) went down at
  // nowUs, giving strokes; a desktop's repeat is no press.
  void Press(int key, std::vector<Stroke> strokes, long long nowUs);
  // More of what the key pressed last gives, arriving after the press
  // (typed text).
  void Add(const Stroke& stroke);
  void Release(int key);
  void ReleaseAll();
  // Hands the repeats due by nowUs to the console; returns how many keys.
  int Deliver(long long nowUs);
  // When the next repeat is due, or -1 when none will come.
  long long NextUs() const;

 private:
  int key_ = -1;
  std::vector<Stroke> strokes_;
  long long nextUs_ = -1;
};

// For a terminal, which sends a held key again and again but never its
// release: a key that comes again sooner than anybody presses a key
// twice is a repeat, and repeats pass at the PC's rate at most.
class Thinner {
 public:
  // Whether stroke, arriving at nowUs, goes to the console; as with the
  // repeater, a repeat that finds keys unread does not.
  bool Pass(const Stroke& stroke, long long nowUs);

 private:
  // Faster than a finger lets a key go and presses it again.
  static constexpr long long kRepeatGapUs = 70000;
  Stroke last_{-1};
  long long lastSeenUs_ = 0;
  long long lastPassedUs_ = 0;
};

}  // namespace typematic

}  // namespace console
