// A full screen of text in several colours, as a chapter would leave it.
#pragma once

#include "console/console.h"

inline void FillScreen() {
  for (int row = 1; row <= 25; ++row) {
    MoveTo(1, row);
    SetColor(row % 15 + 1);
    for (int col = 1; col < 80; ++col) WriteChar('a' + (row + col) % 26);
  }
  MoveTo(1, 1);
  SetColor(7);
}
