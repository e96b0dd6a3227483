#include "console/browser/reader.h"

namespace console {

namespace {

int Background(const uint8_t* row, int col) {
  return (row[col * 2 + 1] >> 4) & 7;
}

}  // namespace

LitBar LitBarOf(const uint8_t* row) {
  // Runs of one background: the one before, this one, and where it ends.
  int before = -1, start = 0;
  while (start < 80) {
    int bg = Background(row, start);
    int end = start + 1;
    while (end < 80 && Background(row, end) == bg) ++end;
    bool boxed = before > 0 && end < 80 && Background(row, end) == before;
    if (boxed && bg != 0 && bg != before) return {start, end - start};
    before = bg;
    start = end;
  }
  return {};
}

}  // namespace console
