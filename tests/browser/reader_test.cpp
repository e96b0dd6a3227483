// The lit bar a reader of the page hears as the chosen item.
#include "console/browser/reader.h"

#include <gtest/gtest.h>

#include <string>

using namespace console;

namespace {

// A row from a picture of backgrounds, one digit a cell ('.' is black).
LitBar BarOf(const std::string& backgrounds) {
  uint8_t row[160] = {};
  for (int col = 0; col < 80; ++col) {
    char c =
        col < static_cast<int>(backgrounds.size()) ? backgrounds[col] : '.';
    row[col * 2] = 'x';
    row[col * 2 + 1] =
        static_cast<uint8_t>(c == '.' ? 0x07 : (c - '0') << 4 | 15);
  }
  return LitBarOf(row);
}

TEST(Reader, ALitBarIsARunOfOneColourInsideABoxOfAnother) {
  struct Case {
    const char* row;
    int start, length;
  } cases[] = {
      {"....1133333333311....", 6, 9},  // setup's cyan bar in its blue box
      {"....111111111111.....", 0, 0},  // a box row without a bar
      {"....333....", 0, 0},            // a coloured word on black
      {"..11.11..", 0, 0},              // black inside a box is no bar
      {"1112111", 3, 1},
      {"11122", 0, 0},      // at the edge: not inside the box
      {"112114411", 2, 1},  // the first of two
  };
  for (const Case& c : cases) {
    LitBar bar = BarOf(c.row);
    EXPECT_EQ(bar.length, c.length) << c.row;
    if (c.length) {
      EXPECT_EQ(bar.start, c.start) << c.row;
    }
  }
}

}  // namespace
