// The converted font: every code has a glyph, the blanks are blank, and
// the line-drawing codes join their neighbours.
#include "console/raster/font.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace console;

namespace {

bool Blank(int code) {
  for (int y = 0; y < 16; ++y)
    if (kFont8x16[code][y]) return false;
  return true;
}

TEST(Font, EveryCodeButTheBlanksHasAGlyph) {
  for (int code = 0; code < 256; ++code) {
    bool blank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(Blank(code), blank) << "code " << code;
  }
}

TEST(Font, DistinctGlyphsWhereTheCodesDiffer) {
  // Double lines are not single ones drawn twice by a fallback.
  const int pairs[][2] = {{201, 218}, {205, 196}, {186, 179}, {206, 197},
                          {130, 'e'}, {129, 'u'}, {225, 'B'}, {1, 2}};
  for (const auto& p : pairs)
    EXPECT_NE(0, std::memcmp(kFont8x16[p[0]], kFont8x16[p[1]], 16))
        << p[0] << " and " << p[1];
}

TEST(Font, HalfBlocksTogetherFillTheCell) {
  // ▀ over ▄ and ▌ beside ▐: each pixel lit by exactly one of the pair,
  // so block pictures show no seam and no overlap. As on a VGA card, ▀
  // is the top seven rows.
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(0xFF, kFont8x16[223][y] ^ kFont8x16[220][y]) << "row " << y;
    EXPECT_EQ(0, kFont8x16[223][y] & kFont8x16[220][y]) << "row " << y;
    EXPECT_EQ(kFont8x16[223][y] != 0, y < 7) << "row " << y;
    EXPECT_EQ(0xFF, kFont8x16[221][y] ^ kFont8x16[222][y]) << "row " << y;
    EXPECT_EQ(0, kFont8x16[221][y] & kFont8x16[222][y]) << "row " << y;
    EXPECT_EQ(0xFF, kFont8x16[219][y]) << "row " << y;
  }
}

// Arms of the line-drawing codes: 0 none, 1 single, 2 double.
struct Arms {
  int code, up, down, left, right;
};
const Arms kBoxes[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {181, 1, 1, 2, 0}, {182, 2, 2, 1, 0},
    {183, 0, 2, 1, 0}, {184, 0, 1, 2, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0},
    {187, 0, 2, 2, 0}, {188, 2, 0, 2, 0}, {189, 2, 0, 1, 0}, {190, 1, 0, 2, 0},
    {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1}, {194, 0, 1, 1, 1},
    {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {198, 1, 1, 0, 2},
    {199, 2, 2, 0, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2}, {202, 2, 0, 2, 2},
    {203, 0, 2, 2, 2}, {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2},
    {207, 1, 0, 2, 2}, {208, 2, 0, 1, 1}, {209, 0, 1, 2, 2}, {210, 0, 2, 1, 1},
    {211, 2, 0, 0, 1}, {212, 1, 0, 0, 2}, {213, 0, 1, 0, 2}, {214, 0, 2, 0, 1},
    {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

// The rows lit in one pixel column of a glyph, as a bit mask.
unsigned ColumnRows(int code, int x) {
  unsigned rows = 0;
  for (int y = 0; y < 16; ++y)
    if (kFont8x16[code][y] & (0x80 >> x)) rows |= 1u << y;
  return rows;
}

TEST(Font, LinesJoinAcrossCells) {
  // Each arm of a kind must meet the opposite arm of every code with it.
  for (const Arms& a : kBoxes)
    for (const Arms& b : kBoxes) {
      // a left of b: a's eighth column (repeated into the ninth) meets b's
      // first column.
      if (a.right && a.right == b.left && a.code >= 192) {
        EXPECT_EQ(ColumnRows(a.code, 7), ColumnRows(b.code, 0))
            << a.code << " left of " << b.code;
      }
      // a above b: a's last row meets b's first.
      if (a.down && a.down == b.up) {
        EXPECT_EQ(kFont8x16[a.code][15], kFont8x16[b.code][0])
            << a.code << " above " << b.code;
      }
    }
  // An arm reaches the edge; no arm leaves the edge empty.
  for (const Arms& a : kBoxes) {
    EXPECT_EQ(a.up != 0, kFont8x16[a.code][0] != 0) << a.code;
    EXPECT_EQ(a.down != 0, kFont8x16[a.code][15] != 0) << a.code;
    EXPECT_EQ(a.left != 0, ColumnRows(a.code, 0) != 0) << a.code;
    EXPECT_EQ(a.right != 0, ColumnRows(a.code, 7) != 0) << a.code;
  }
}

}  // namespace
