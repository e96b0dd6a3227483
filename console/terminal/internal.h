// Pieces of the terminal backend shared between its sources.
#pragma once

#include <cstdint>
#include <string>

#include "console/backend.h"

// Text rows of a screen, as a player would copy them from the terminal:
// UTF-8, trailing blanks cut, up to the last row that is not blank.
std::string ScreenText(const uint8_t* cells);

// Draws frames on the terminal through its terminfo description. Keeps
// what the terminal shows, so a frame sends only the cells that changed,
// and never resets attributes it is going to need again.
class TerminalScreen {
 public:
  // After setupterm; false when the terminal cannot place the cursor.
  bool Open();
  // Takes the terminal over: alternate screen, keypad, a blank screen.
  void Enter();
  // What puts the terminal back (attributes, cursor, keypad, main
  // screen); safe to write from a signal handler.
  const std::string& LeaveBytes() const { return leave_; }
  void Leave();
  void SetSize(int rows, int cols);
  bool TooSmall() const { return rows_ < 25 || cols_ < 80; }
  void Paint(const ScreenState& screen);
  // The terminal lost what it showed (resume, resize): redraw it all.
  void Invalidate();
  void Bell();
  // Blinking done here, for terminals that cannot blink: true while the
  // last frame has blinking cells to switch.
  bool SoftBlinking() const { return softBlink_ && hasBlink_; }
  // The blinking cells' half of the cycle; true when that changed.
  bool SetBlinkPhase(bool visible);

 private:
  struct Style {
    int fg = -1, bg = -1;  // terminal colours, -1 the default
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Style&) const = default;
  };

  Style StyleOf(uint8_t attr) const;
  void SetStyle(const Style& want);
  void Goto(int x, int y);
  void Cap(const char* str);  // with padding, into the buffer
  void ShowCursor(bool visible);
  void PaintNotice();
  void Flush();

  // Capabilities.
  const char* cup_ = nullptr;
  const char* setaf_ = nullptr;
  const char* setab_ = nullptr;
  const char* sgr0_ = nullptr;
  const char* bold_ = nullptr;
  const char* blink_ = nullptr;
  const char* rev_ = nullptr;
  const char* clear_ = nullptr;
  const char* civis_ = nullptr;
  const char* cnorm_ = nullptr;
  const char* bel_ = nullptr;
  std::string enter_, leave_;
  int colors_ = 0;
  bool skipLastCell_ = false;  // writing it would scroll the terminal
  bool softBlink_ = false;
  bool hasBlink_ = false;
  bool blinkVisible_ = true;

  int rows_ = 25, cols_ = 80;
  std::string out_;
  uint8_t shown_[4000] = {};  // as drawn: a blinked-out cell as blank
  bool valid_ = false;
  bool notice_ = false;
  int cursorShown_ = -1;       // -1 unknown
  int curX_ = -1, curY_ = -1;  // -1 unknown
  Style style_;
  bool styleKnown_ = false;
};
