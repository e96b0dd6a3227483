// Pictures that move or rise must erase what they leave behind, so their
// lines are padded with blanks to one width.
#pragma once

#include "kit/art.h"

inline Picture PadLines(Picture pic, int width) {
  for (console::Text& line : pic.lines)
    if (static_cast<int>(line.size()) < width) line.resize(width, ' ');
  return pic;
}
