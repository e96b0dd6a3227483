// The pixel screen: glyphs, the ninth column, colours, blink and cursor,
// and that only changed cells are redrawn.
#include "console/raster/raster.h"

#include <gtest/gtest.h>

#include "console/raster/font.h"

using namespace console;

namespace {

using raster::BlinkPhase;
using raster::kCellHeight;
using raster::kCellWidth;
using raster::PaletteColour;
using raster::Raster;
using raster::Rect;

// The first flag is the text phase and the second the cursor phase, so with both on neither
// blinking text nor the cursor is hidden.
constexpr BlinkPhase kAllOn{true, true};

// A screen of 80 by 25 cells, two bytes each: the code at the even offset, the attribute at the
// odd one. The cursor is off, so that a test sees glyphs alone unless it turns the cursor on.
ScreenState Blank(uint8_t attr = 0x07) {
  ScreenState s;
  for (int i = 0; i < 2000; ++i) {
    s.cells[i * 2] = ' ';
    s.cells[i * 2 + 1] = attr;
  }
  s.cursorVisible = false;
  return s;
}

// Columns and rows count from 0 and are not checked. Column 10 of row 20 is cell 1610, which puts
// its code in byte 3220 and its attribute in byte 3221.
void Put(ScreenState& s, int col, int row, uint8_t code, uint8_t attr) {
  s.cells[(row * 80 + col) * 2] = code;
  s.cells[(row * 80 + col) * 2 + 1] = attr;
}

// The cell's pixels as text: '#' foreground, '.' background, '?' other.
std::string CellPicture(const Raster& r, int col, int row, uint32_t fg,
                        uint32_t bg) {
  std::string out;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      uint32_t p = r.Pixel(col * kCellWidth + x, row * kCellHeight + y);
      // The foreground is compared first, so a cell with equal colours would come out as all '#'.
      // The cases here use two different colours.
      out += p == fg ? '#' : p == bg ? '.' : '?';
    }
    out += '\n';
  }
  return out;
}

// The glyph as the font has it, plus the ninth column given.
std::string GlyphPicture(uint8_t code, bool ninthRepeats) {
  std::string out;
  for (int y = 0; y < 16; ++y) {
    uint8_t bits = kFont8x16[code][y];
    for (int x = 0; x < 8; ++x) out += (bits & (0x80 >> x)) ? '#' : '.';
    // Bit 0 is the glyph's eighth column. The ninth copies it or stays background; with the
    // newline a row is ten characters, which the offsets of y * 10 further down rely on.
    out += ninthRepeats && (bits & 1) ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(RasterPalette, StandardVgaColoursInMemoryOrderRgba) {
  struct Case {
    int colour;
    uint8_t r, g, b;
  } cases[] = {{0, 0, 0, 0},           {1, 0, 0, 0xAA},
               {2, 0, 0xAA, 0},        {4, 0xAA, 0, 0},
               {6, 0xAA, 0x55, 0},     {7, 0xAA, 0xAA, 0xAA},
               {8, 0x55, 0x55, 0x55},  {9, 0x55, 0x55, 0xFF},
               {14, 0xFF, 0xFF, 0x55}, {15, 0xFF, 0xFF, 0xFF}};
  for (const Case& c : cases) {
    uint32_t p = PaletteColour(c.colour);
    // Reading the bytes in place tests their order in memory, whatever the byte order of the
    // machine.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&p);
    EXPECT_EQ(bytes[0], c.r) << c.colour;
    EXPECT_EQ(bytes[1], c.g) << c.colour;
    EXPECT_EQ(bytes[2], c.b) << c.colour;
    EXPECT_EQ(bytes[3], 0xFF) << c.colour;
  }
}

// The codes stand on both sides of each end of the repeating range: 179 and 192 at the lower end,
// 223 and 224 at the upper. The attributes leave bit 7 clear, so the high four bits are simply the
// background: 0x1E is colour 14 on colour 1.
TEST(RasterCells, GlyphsInTheirColoursAndTheNinthColumnRule) {
  struct Case {
    uint8_t code, attr;
    bool ninthRepeats;
  } cases[] = {
      {'A', 0x1E, false},                      // yellow on blue
      {'g', 0x07, false}, {130, 0x4F, false},  // é, white on red
      {179, 0x07, false},                      // │ just below the range
      {192, 0x06, true},  // └ brown: the first that repeats
      {196, 0x07, true},  {205, 0x70, true},
      {219, 0x0F, true},  {222, 0x02, true},  // ▐ spills into the ninth column
      {223, 0x07, true},                      // the last that repeats
      {224, 0x07, false},                     // α
      {176, 0x07, false},                     // ░ is outside the range
  };
  for (const Case& c : cases) {
    ScreenState s = Blank();
    Put(s, 37, 11, c.code, c.attr);
    // A new Raster for each case, so that no pixels or remembered cells carry over from the case
    // before.
    Raster r;
    r.Draw(s, kAllOn);
    EXPECT_EQ(CellPicture(r, 37, 11, PaletteColour(c.attr & 15),
                          PaletteColour(c.attr >> 4)),
              GlyphPicture(c.code, c.ninthRepeats))
        << "code " << int(c.code);
  }
}

TEST(RasterCells, BlinkHidesTheForegroundInTheOffPhaseOnly) {
  ScreenState s = Blank();
  // The attribute becomes 0x9C: bit 7 asks for blinking, the next three bits give background 1 and
  // the low four give foreground 12.
  Put(s, 0, 0, 'X', 0x80 | 0x1C);  // blinking light red on blue
  Put(s, 1, 0, 'X', 0x1C);         // the same, steady
  uint32_t fg = PaletteColour(12), bg = PaletteColour(1);
  std::string steady = GlyphPicture('X', false);
  // Sixteen rows of nine dots, with a newline at index 9 of each group of ten: the picture of a
  // cell showing background alone.
  std::string hidden(16 * 10, '.');
  for (int y = 0; y < 16; ++y) hidden[y * 10 + 9] = '\n';
  struct Case {
    bool textOn;
    std::string blinking;
  } cases[] = {{true, steady}, {false, hidden}};
  for (const Case& c : cases) {
    Raster r;
    r.Draw(s, {c.textOn, true});
    EXPECT_EQ(CellPicture(r, 0, 0, fg, bg), c.blinking) << c.textOn;
    EXPECT_EQ(CellPicture(r, 1, 0, fg, bg), steady) << c.textOn;
  }
}

TEST(RasterCursor, UnderlineOfTheCursorTypeInTheForegroundColour) {
  struct Case {
    int start, end;
    bool visible, phaseOn;
    int first, last;  // lines covered; first > last: none
  } cases[] = {
      {0x10, 0x11, true, true, 13, 14},  // what ShowCursor asks
      {0x0D, 0x0E, true, true, 13, 14},  // the adapter's own underline
      {0x20, 0x20, false, true, 1, 0},   // HideCursor
      {0x10, 0x11, true, false, 1, 0},   // blink phase off
      {0x00, 0x0F, true, true, 0, 15},   // a full block
      {0x06, 0x07, true, true, 6, 7},
      {0x0E, 0x1F, true, true, 14, 15},  // end clipped to the cell
      {0x0A, 0x05, true, true, 1, 0},    // end before start: none
  };
  for (const Case& c : cases) {
    ScreenState s = Blank();
    Put(s, 5, 3, 'a', 0x2E);
    s.cursorX = 5;
    s.cursorY = 3;
    s.cursorVisible = c.visible;
    s.cursorStart = c.start;
    s.cursorEnd = c.end;
    Raster r;
    r.Draw(s, {true, c.phaseOn});
    std::string want = GlyphPicture('a', false);
    // The cursor is laid over the glyph's rows across all nine columns. Replacing nine characters
    // leaves the row's newline alone, and a first line after the last makes the loop do nothing.
    for (int y = c.first; y <= c.last; ++y)
      want.replace(y * 10, 9, std::string(9, '#'));
    EXPECT_EQ(CellPicture(r, 5, 3, PaletteColour(14), PaletteColour(2)), want)
        << std::hex << c.start << "/" << c.end << " phase " << c.phaseOn;
  }
}

TEST(RasterCursor, ShowsOnBlinkingTextInItsOffPhase) {
  ScreenState s = Blank();
  Put(s, 0, 0, 'A', 0x87);
  s.cursorVisible = true;
  s.cursorStart = 0x10;
  s.cursorEnd = 0x11;
  Raster r;
  // Text off and cursor on: row 13 must be lit across the full cell although the letter itself is
  // hidden, as row 2 shows.
  r.Draw(s, {false, true});
  for (int x = 0; x < kCellWidth; ++x) {
    EXPECT_EQ(r.Pixel(x, 13), PaletteColour(7));
    EXPECT_EQ(r.Pixel(x, 2), PaletteColour(0));
  }
}

TEST(RasterRedraw, OnlyChangedCellsAreDrawn) {
  ScreenState s = Blank();
  Raster r;
  Rect first = r.Draw(s, kAllOn);
  EXPECT_EQ(first.x, 0);
  EXPECT_EQ(first.y, 0);
  EXPECT_EQ(first.w, 720);
  EXPECT_EQ(first.h, 400);
  EXPECT_TRUE(r.Draw(s, kAllOn).Empty()) << "nothing changed";

  Put(s, 10, 20, 219, 0x07);
  // A copy is needed because the next Draw changes the same pixel buffer.
  std::vector<uint32_t> before(r.Pixels(), r.Pixels() + 720 * 400);
  Rect one = r.Draw(s, kAllOn);
  // Column 10 times 9 pixels is 90, and row 20 times 16 is 320.
  EXPECT_EQ(one.x, 90);
  EXPECT_EQ(one.y, 320);
  EXPECT_EQ(one.w, 9);
  EXPECT_EQ(one.h, 16);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) {
      bool inside = x >= 90 && x < 99 && y >= 320 && y < 336;
      if (inside) continue;
      ASSERT_EQ(r.Pixel(x, y), before[y * 720 + x]) << x << "," << y;
    }

  // A blink toggle redraws the blinking cells, a cursor move two cells.
  Put(s, 79, 24, 'Z', 0x87);
  // This draw takes in the new letter, so that the next rectangle comes from the change of phase
  // alone.
  r.Draw(s, kAllOn);
  Rect blink = r.Draw(s, {false, true});
  EXPECT_EQ(blink.x, 711);
  EXPECT_EQ(blink.y, 384);
  EXPECT_EQ(blink.w, 9);
  s.cursorVisible = true;
  s.cursorX = 2;
  s.cursorY = 0;
  r.Draw(s, {false, true});
  s.cursorX = 4;
  Rect moved = r.Draw(s, {false, true});
  // The rectangle encloses both the cell left and the cell entered: columns 2 to 4, so x is 18 and
  // the width 27, with the unchanged column 3 in between.
  EXPECT_EQ(moved.x, 18);
  EXPECT_EQ(moved.w, 27);
  EXPECT_EQ(moved.h, 16);

  // The state is the same as in the last draw, so the full width can come only from Invalidate.
  r.Invalidate();
  EXPECT_EQ(r.Draw(s, {false, true}).w, 720);
}

// Both phases start on. The cursor goes off first and is on again by the time the text goes off.
// The next toggle is given as a point in time, not as a wait, and is -1 when nothing on the screen
// blinks.
TEST(RasterBlink, PhasesAndTheNextToggleThatMatters) {
  EXPECT_TRUE(raster::BlinkPhaseAt(0).text);
  EXPECT_TRUE(raster::BlinkPhaseAt(0).cursor);
  EXPECT_TRUE(raster::BlinkPhaseAt(raster::kCursorBlinkUs).text);
  EXPECT_FALSE(raster::BlinkPhaseAt(raster::kCursorBlinkUs).cursor);
  EXPECT_FALSE(raster::BlinkPhaseAt(raster::kTextBlinkUs).text);
  EXPECT_TRUE(raster::BlinkPhaseAt(raster::kTextBlinkUs).cursor);
  EXPECT_NEAR(raster::kTextBlinkUs, 230000, 5000);

  ScreenState quiet = Blank();
  EXPECT_EQ(raster::NextBlinkToggleUs(quiet, 1000), -1);
  ScreenState blinking = quiet;
  Put(blinking, 3, 3, '*', 0x8F);
  EXPECT_EQ(raster::NextBlinkToggleUs(blinking, 1000), raster::kTextBlinkUs);
  // Asked exactly at a toggle, the answer is the one after it; returning the same moment would
  // leave a caller waiting for a time already reached.
  EXPECT_EQ(raster::NextBlinkToggleUs(blinking, raster::kTextBlinkUs),
            2 * raster::kTextBlinkUs);
  ScreenState cursor = quiet;
  cursor.cursorVisible = true;
  cursor.cursorStart = 0x10;
  EXPECT_EQ(raster::NextBlinkToggleUs(cursor, 1000), raster::kCursorBlinkUs);
  cursor.cursorStart = 0x20;  // hidden by its type alone
  EXPECT_EQ(raster::NextBlinkToggleUs(cursor, 1000), -1);
}

}  // namespace
