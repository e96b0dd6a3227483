/*
 * Draws an icon's text on an otherwise empty console screen, has Raster turn that into pixels and
 * centres them on a black square with rounded corners. With cellsOnly, each cell becomes one solid
 * block, lit or black, instead of showing its glyph.
 */
#include "console/raster/icon.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/raster/raster.h"

namespace console {

namespace raster {

namespace {

constexpr int kMinSide = 256;
constexpr int kMargin = 8;

// Outside the quarter circles in the corners of a side x side square.
bool OutsideCorner(int x, int y, int side, int r) {
  // Moves the point to the nearest one in the square that the corner circles' centres span; only
  // in a corner do both distances count. With side 256 and r 25, (0, 0) is measured from (25, 25):
  // 625 + 625 > 625, so it is outside.
  int cx = x < r ? r : x >= side - r ? side - r - 1 : x;
  int cy = y < r ? r : y >= side - r ? side - r - 1 : y;
  int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy > r * r;
}

}  // namespace

IconImage DrawIcon(const IconPicture& icon, bool cellsOnly) {
  ScreenState screen{};
  std::memset(screen.cells, 0, sizeof screen.cells);
  screen.cursorVisible = false;
  int cols = 0;
  // Rows past 25 and columns past 80 are dropped, as the screen has no cells for them.
  const int rows = std::min(static_cast<int>(icon.lines.size()), 25);
  for (int row = 0; row < rows; ++row) {
    const std::string& line = icon.lines[row];
    const int n = std::min(static_cast<int>(line.size()), 80);
    cols = std::max(cols, n);
    for (int col = 0; col < n; ++col) {
      uint8_t* cell = &screen.cells[(row * 80 + col) * 2];
      cell[0] = static_cast<uint8_t>(line[col]);
      cell[1] = icon.attr;
    }
  }
  Raster raster;
  raster.Draw(screen, BlinkPhase{});
  const int w = cols * kCellWidth, h = rows * kCellHeight;
  IconImage image;
  // The longer side plus its margins decides, but never less than 256; at 256 the radius is 25.
  image.side = std::max({w + 2 * kMargin, h + 2 * kMargin, kMinSide});
  image.radius = image.side / 10;
  image.lit = PaletteColour(icon.attr & 15);
  const uint32_t black = PaletteColour(0);
  const int left = (image.side - w) / 2, top = (image.side - h) / 2;
  image.pixels.assign(size_t(image.side) * image.side, black);
  // A cell is lit, as a whole, where its glyph lights most of it.
  std::vector<int> litInCell(size_t(rows) * cols);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      litInCell[size_t(y / kCellHeight) * cols + x / kCellWidth] +=
          raster.Pixel(x, y) == image.lit;
  auto cellLit = [&](int x, int y) {
    // Strictly more than half: a cell with exactly half its pixels lit stays black.
    return 2 * litInCell[size_t(y / kCellHeight) * cols + x / kCellWidth] >
           kCellWidth * kCellHeight;
  };
  for (int y = 0; y < image.side; ++y)
    for (int x = 0; x < image.side; ++x) {
      uint32_t& p = image.pixels[size_t(y) * image.side + x];
      if (OutsideCorner(x, y, image.side, image.radius)) {
        p = 0;
      } else if (x >= left && x < left + w && y >= top && y < top + h) {
        const int px = x - left, py = y - top;
        p = !cellsOnly        ? raster.Pixel(px, py)
            : cellLit(px, py) ? image.lit
                              : black;
      }
    }
  return image;
}

}  // namespace raster

}  // namespace console
