// What the page tells screen readers beyond the rows' text.
#pragma once

#include <cstdint>

namespace console {

// A lit bar in a row: a run of one background colour inside a box of
// another, as menus show their chosen item.
struct LitBar {
  int start = 0;   // the first cell, 0-based
  int length = 0;  // 0: none
};

// The first lit bar in a row of 80 cells (character, attribute).
LitBar LitBarOf(const uint8_t* row);

}  // namespace console
