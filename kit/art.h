// Pictures are kept in the source as UTF-8 art and turned into code page
// 437 lines here, so every chapter draws them the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"

struct Picture {
  std::vector<console::Text> lines;  // code page 437
  int Width() const;                 // longest line
  int Height() const { return static_cast<int>(lines.size()); }
};

// Splits screen text into lines. One leading and one trailing newline
// (as a raw string literal gives them) are dropped; nothing else is
// trimmed, so trailing blanks that erase are kept.
Picture SplitLines(std::string_view text);
// The same for raw UTF-8 art, turned into code page 437.
Picture Art(console::Utf8 utf8);

// Line i at (col, row + i) through MoveTo and ordinary writing.
void DrawPicture(const Picture& pic, int col, int row);
// Writes each line of a passage (screen text) at the cursor and ends it.
void WriteLines(std::string_view text);
