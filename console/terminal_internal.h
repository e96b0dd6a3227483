// Pieces of the terminal backend shared between its sources.
#pragma once

#include <cstdint>
#include <string>

#include "console/backend.h"

// Text rows of a screen, as a player would copy them from the terminal:
// UTF-8, trailing blanks cut, up to the last row that is not blank.
std::string ScreenText(const uint8_t* cells);

// Draws frames onto the curses screen; only cells that changed since the
// last frame are touched.
class TerminalPainter {
 public:
  void Init();  // after the curses screen exists
  void Paint(const ScreenState& screen);
  // The terminal lost what it showed (resume, resize): redraw it all.
  void Invalidate();
  bool TooSmall() const;

 private:
  void PaintNotice();
  short PairFor(int dosFg, int dosBg);

  uint8_t shown_[4000] = {};
  bool valid_ = false;
  bool notice_ = false;
  int cursorShown_ = -1;  // curs_set state last set
  bool colors_ = false;
  bool bright16_ = false;
  short pairs_[128];
  int nextPair_ = 1;
};
