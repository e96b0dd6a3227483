// A full screen of text in several colours, as a chapter would leave it.
#pragma once

#include "console/console.h"

inline void FillScreen() {
  for (int row = 1; row <= 25; ++row) {
    console::MoveTo(1, row);
    console::SetColor(row % 15 + 1);
    for (int col = 1; col < 80; ++col)
      console::WriteChar('a' + (row + col) % 26);
  }
  console::MoveTo(1, 1);
  console::SetColor(7);
}
