// The text screen drawn as a VGA text mode draws it: 80 x 25 cells of 9 x 16
// pixels, 720 x 400 in all. Pure code shared by every pixel frontend.
//
// Pixels are 32 bits, row after row, 720 to a row. In memory each pixel is
// the four bytes R, G, B, A (A always 255): what a canvas ImageData holds
// and what SDL calls SDL_PIXELFORMAT_RGBA32.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "console/backend.h"

namespace console {

namespace raster {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kWidth = 80 * kCellWidth;    // 720
constexpr int kHeight = 25 * kCellHeight;  // 400

// One pixel in memory order R, G, B, A.
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  if constexpr (std::endian::native == std::endian::little)
    return 0xFF000000u | uint32_t(b) << 16 | uint32_t(g) << 8 | r;
  else
    return uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xFFu;
}

// The sixteen colours of the standard VGA palette, in DOS order.
uint32_t PaletteColour(int colour);

// Blink phases: blinking text shows its foreground while text is on; the
// cursor shows while cursor is on. The cursor toggles twice as often.
struct BlinkPhase {
  bool text = true;
  bool cursor = true;
};
constexpr long long kCursorBlinkUs = 114286;  // 8 frames at 70 Hz
constexpr long long kTextBlinkUs = 2 * kCursorBlinkUs;
BlinkPhase BlinkPhaseAt(long long us);
// When the picture next changes by blinking alone, given the screen: the
// time in us of the next toggle that matters after nowUs, or -1 when
// nothing blinks and the cursor is hidden.
long long NextBlinkToggleUs(const ScreenState& screen, long long nowUs);

// The scan lines the cursor covers in a cell; first > last when none.
struct CursorLines {
  int first, last;
};
CursorLines CursorLinesOf(const ScreenState& screen);

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

class Raster {
 public:
  Raster();
  // Redraws the cells whose look changed since the last Draw (all of them
  // the first time) and returns the rectangle holding every changed pixel.
  Rect Draw(const ScreenState& screen, BlinkPhase phase);
  // Forgets what is drawn: the next Draw redraws every cell.
  void Invalidate();
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t Pixel(int x, int y) const { return pixels_[y * kWidth + x]; }

 private:
  // What decides a cell's pixels.
  struct Look {
    uint8_t code, fg, bg, cursorFirst, cursorLast, cursorColour;
    bool operator==(const Look&) const = default;
  };
  void DrawCell(int col, int row, const Look& look);

  std::vector<uint32_t> pixels_;
  std::vector<Look> drawn_;
  bool valid_ = false;
};

}  // namespace raster

}  // namespace console
