/*
 * Paints the text screen into a pixel buffer, redrawing just the cells whose appearance changed.
 * Draw reduces each cell, with blinking and cursor applied, to a Look, compares it with the one
 * kept in drawn_ and lets DrawCell paint those that differ. The blink functions hold no clock:
 * they derive the phase, and the time of the next toggle, from the microseconds the caller passes
 * in.
 */
#include "console/raster/raster.h"

#include <algorithm>

#include "console/raster/font.h"

namespace console {

namespace raster {

namespace {

constexpr uint32_t kPalette[16] = {
    Rgb(0x00, 0x00, 0x00), Rgb(0x00, 0x00, 0xAA), Rgb(0x00, 0xAA, 0x00),
    Rgb(0x00, 0xAA, 0xAA), Rgb(0xAA, 0x00, 0x00), Rgb(0xAA, 0x00, 0xAA),
    Rgb(0xAA, 0x55, 0x00), Rgb(0xAA, 0xAA, 0xAA), Rgb(0x55, 0x55, 0x55),
    Rgb(0x55, 0x55, 0xFF), Rgb(0x55, 0xFF, 0x55), Rgb(0x55, 0xFF, 0xFF),
    Rgb(0xFF, 0x55, 0x55), Rgb(0xFF, 0x55, 0xFF), Rgb(0xFF, 0xFF, 0x55),
    Rgb(0xFF, 0xFF, 0xFF)};

constexpr int kCells = 80 * 25;

// The line-drawing codes carry their eighth column into the ninth, so
// lines and blocks join across cells.
bool RepeatsEighthColumn(uint8_t code) { return code >= 192 && code <= 223; }

bool CursorOnScreen(const ScreenState& s) {
  return s.cursorX >= 0 && s.cursorX < 80 && s.cursorY >= 0 && s.cursorY < 25;
}

bool AnythingBlinks(const ScreenState& s) {
  for (int i = 0; i < kCells; ++i)
    if (s.cells[i * 2 + 1] & 0x80) return true;
  return false;
}

// The result is later than now even when now is itself a multiple: 114286 with that period gives
// 228572.
long long NextMultiple(long long now, long long period) {
  return (std::max(now, 0LL) / period + 1) * period;
}

}  // namespace

uint32_t PaletteColour(int colour) { return kPalette[colour & 15]; }

BlinkPhase BlinkPhaseAt(long long us) {
  us = std::max(us, 0LL);
  // At 150000 us the text count is 0, so text is on, and the cursor count is 1, so the cursor is
  // off.
  return {(us / kTextBlinkUs) % 2 == 0, (us / kCursorBlinkUs) % 2 == 0};
}

CursorLines CursorLinesOf(const ScreenState& s) {
  constexpr CursorLines kNone{1, 0}, kUnderline{13, 14};
  if (!s.cursorVisible || (s.cursorStart & 0x20) || !CursorOnScreen(s))
    return kNone;
  int first = s.cursorStart & 0x1F, last = s.cursorEnd & 0x1F;
  // Start lines past the cell are what programs ask for the normal cursor
  // on adapters with taller cells; the adapter shows its underline.
  if (first >= kCellHeight) return kUnderline;
  last = std::min(last, kCellHeight - 1);
  return first <= last ? CursorLines{first, last} : kNone;
}

long long NextBlinkToggleUs(const ScreenState& s, long long nowUs) {
  CursorLines lines = CursorLinesOf(s);
  // The cursor's period divides the text's, so its toggles include those of blinking text and the
  // cells need no scan.
  if (lines.first <= lines.last) return NextMultiple(nowUs, kCursorBlinkUs);
  if (AnythingBlinks(s)) return NextMultiple(nowUs, kTextBlinkUs);
  return -1;
}

Raster::Raster()
    : pixels_(kWidth * kHeight, kPalette[0]), drawn_(kCells, Look{}) {}

void Raster::Invalidate() { valid_ = false; }

Rect Raster::Draw(const ScreenState& s, BlinkPhase phase) {
  CursorLines lines = CursorLinesOf(s);
  if (!phase.cursor) lines = {1, 0};
  // With the cursor off screen this could name a wrong cell, but lines is then empty and a match
  // has no effect.
  int cursorCell = s.cursorY * 80 + s.cursorX;
  int x1 = kWidth, y1 = kHeight, x2 = -1, y2 = -1;
  for (int i = 0; i < kCells; ++i) {
    // Bit 7 is blink, which leaves three bits of background: 0x9E is colour 14 on 1, blinking.
    uint8_t attr = s.cells[i * 2 + 1];
    Look look{s.cells[i * 2],
              static_cast<uint8_t>(attr & 15),
              static_cast<uint8_t>((attr >> 4) & 7),
              1,
              0,
              static_cast<uint8_t>(attr & 15)};
    // Painting the glyph in the background colour hides it; cursorColour keeps the real
    // foreground, so the cursor stays visible.
    if ((attr & 0x80) && !phase.text) look.fg = look.bg;
    if (i == cursorCell && lines.first <= lines.last) {
      look.cursorFirst = static_cast<uint8_t>(lines.first);
      look.cursorLast = static_cast<uint8_t>(lines.last);
    }
    // When the cursor moves, both the cell it left and the one it entered differ here, so no
    // separate erase is needed.
    if (valid_ && look == drawn_[i]) continue;
    drawn_[i] = look;
    int col = i % 80, row = i / 80;
    DrawCell(col, row, look);
    x1 = std::min(x1, col * kCellWidth);
    y1 = std::min(y1, row * kCellHeight);
    x2 = std::max(x2, (col + 1) * kCellWidth);
    y2 = std::max(y2, (row + 1) * kCellHeight);
  }
  valid_ = true;
  if (x2 < 0) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

void Raster::DrawCell(int col, int row, const Look& look) {
  const uint8_t* glyph = kFont8x16[look.code];
  uint32_t fg = kPalette[look.fg], bg = kPalette[look.bg];
  uint32_t cursor = kPalette[look.cursorColour];
  bool repeat = RepeatsEighthColumn(look.code);
  for (int y = 0; y < kCellHeight; ++y) {
    uint32_t* out =
        &pixels_[(row * kCellHeight + y) * kWidth + col * kCellWidth];
    if (y >= look.cursorFirst && y <= look.cursorLast) {
      std::fill(out, out + kCellWidth, cursor);
      continue;
    }
    uint8_t bits = glyph[y];
    for (int x = 0; x < 8; ++x) out[x] = (bits & (0x80 >> x)) ? fg : bg;
    out[8] = repeat && (bits & 1) ? fg : bg;
  }
}

}  // namespace raster

}  // namespace console
