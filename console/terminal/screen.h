// The terminal backend's drawing of the cell memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/terminal/caps.h"

namespace console {

// Text rows of a screen, as a player would copy them from the terminal:
// UTF-8, trailing blanks cut, up to the last row that is not blank.
std::string ScreenText(const uint8_t* cells);

// Draws frames on a terminal through its capabilities. Keeps
// what the terminal shows, so a frame sends only the cells that changed,
// by the shortest motion the terminal offers, and only the attribute
// changes that show.
class TerminalScreen {
 public:
  // False when the terminal cannot place the cursor. caps outlives the
  // screen; the bytes go to sink.
  bool Open(const TerminalCaps& caps, TerminalSink sink);
  // Takes the terminal over: alternate screen, keypad, a blank screen.
  void Enter();
  // What puts the terminal back (attributes, cursor, keypad, main
  // screen); safe to write from a signal handler.
  const std::string& LeaveBytes() const { return leave_; }
  // Puts the terminal back; without a second screen the game's last
  // screen stays, with the cursor below it.
  void Leave();
  // The terminal has a second screen, so the game's goes on leaving.
  bool HasAltScreen() const { return !rmcup_.empty(); }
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
  // Drops what is not yet written (the program is being stopped).
  void Discard() { out_.clear(); }

 private:
  struct Style {
    int fg = -1, bg = -1;  // terminal colours, -1 the default
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Style&) const = default;
  };

  Style StyleOf(uint8_t attr) const;
  // A cell as it looks: blanks keep only what shows on a blank.
  uint16_t Look(uint8_t ch, uint8_t attr) const;
  // Writing cell (ch, attr) in the current style would look right.
  bool Fits(uint8_t ch, uint8_t attr) const;
  void SetStyleFor(uint8_t ch, uint8_t attr);
  void Goto(int x, int y);
  // The shortest bytes that take the cursor to (x, y).
  std::string Moves(int x, int y) const;
  // Along row y, or up and down; nothing when the terminal cannot.
  std::optional<std::string> Across(int from, int to, int y) const;
  std::optional<std::string> Vertical(int from, int to) const;
  // The shortest of one-step motions, the counted and the absolute one.
  std::optional<std::string> Stepped(int from, int to, const std::string& one,
                                     const char* many,
                                     const char* absolute) const;
  // The cells from..to-1 of row y written again, where that looks right.
  std::optional<std::string> Redrawn(int from, int to, int y) const;
  void Cap(const char* str);  // with padding, into the buffer
  std::string Expand(const char* str) const;
  std::string Expand(const char* cap, int p1, int p2 = 0) const;
  std::string BelowScreen() const;
  void ShowCursor(bool visible);
  void PaintNotice();
  void PutCell(int x, int y, uint8_t ch, uint8_t attr);
  // Blanks n cells from (x, y) on with the erase capability; false when
  // that would not look right or cost more.
  bool EraseRun(int x, int y, int n, uint8_t attr);
  // Where row y of the new looks is the shown one moved right (a picture
  // driving along), inserts blanks instead of redrawing the row.
  void ShiftRow(const uint16_t* looks, int y);
  bool Erasable(uint8_t attr) const;
  void Flush();

  const TerminalCaps* caps_ = nullptr;
  TerminalSink sink_;
  // Capabilities, with padding.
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
  const char* ech_ = nullptr;
  const char* el_ = nullptr;
  const char* ich_ = nullptr;
  const char* hpa_ = nullptr;
  const char* vpa_ = nullptr;
  const char* cuf_ = nullptr;
  const char* cub_ = nullptr;
  const char* cuu_ = nullptr;
  const char* cud_ = nullptr;
  // Motions without a parameter, expanded.
  std::string cr_, cuf1_, cub1_, cuu1_, cud1_;
  std::string enter_, leave_, leaveModes_, rmcup_;
  std::string glyph_[256];
  int colors_ = 0;
  bool bce_ = false;           // erasing takes the current background
  bool xenl_ = false;          // the last column leaves the cursor there
  bool skipLastCell_ = false;  // writing it would scroll the terminal
  bool softBlink_ = false;
  bool hasBlink_ = false;
  bool blinkVisible_ = true;

  int rows_ = 25, cols_ = 80;
  std::string out_;
  uint8_t shown_[kScreenBytes] = {};  // as drawn: a blinked-out cell as blank
  bool valid_ = false;
  bool notice_ = false;
  int cursorShown_ = -1;       // -1 unknown
  int curX_ = -1, curY_ = -1;  // -1 unknown
  Style style_;
  bool styleKnown_ = false;
};

}  // namespace console
