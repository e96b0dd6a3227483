// Build tool: draws the game's blushing face through the window's own
// raster and writes its pixels as a scalable icon, so the icon looks
// exactly like the screen whatever fonts the desktop has.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "console/raster/raster.h"
#include "game/pictures/blush_face.h"

namespace {

constexpr int kSize = 256;
constexpr int kFrame = 5;  // blushed all over: reads at small sizes
// Light red: the face's own red at full brightness, which still reads
// at the small sizes a menu shows.
constexpr uint8_t kAttr = 0x0C;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icon_from_cells out.svg\n";
    return 2;
  }
  const Picture& face = BlushFacePicture(kFrame);
  ScreenState screen{};
  std::memset(screen.cells, 0, sizeof screen.cells);
  screen.cursorVisible = false;
  for (int row = 0; row < face.Height(); ++row) {
    const Text& line = face.lines[row];
    for (size_t col = 0; col < line.size(); ++col) {
      uint8_t* cell = &screen.cells[(row * 80 + col) * 2];
      cell[0] = static_cast<uint8_t>(line[col]);
      cell[1] = kAttr;
    }
  }
  raster::Raster image;
  image.Draw(screen, raster::BlinkPhase{});
  const int w = face.Width() * raster::kCellWidth;
  const int h = face.Height() * raster::kCellHeight;
  const uint32_t lit = raster::PaletteColour(kAttr);
  // The picture centred in a square with a margin, one unit a pixel (one
  // screen pixel an icon pixel at full size).
  const int side = std::max({w + 16, h + 16, kSize});
  const int left = (side - w) / 2, top = (side - h) / 2;
  std::ostringstream path;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w;) {
      if (image.Pixel(x, y) != lit) {
        ++x;
        continue;
      }
      int run = 1;
      while (x + run < w && image.Pixel(x + run, y) == lit) ++run;
      path << 'M' << left + x << ' ' << top + y << 'h' << run << "v1h-" << run
           << 'z';
      x += run;
    }
  // Pixels are R, G, B, A bytes in memory.
  const auto* rgb = reinterpret_cast<const uint8_t*>(&lit);
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize
      << "\" height=\"" << kSize << "\" viewBox=\"0 0 " << side << ' ' << side
      << "\" shape-rendering=\"crispEdges\">\n"
      << "<rect width=\"" << side << "\" height=\"" << side << "\" rx=\""
      << side / 10 << "\" fill=\"#000000\"/>\n"
      << "<path fill=\"" << colour << "\" d=\"" << path.str() << "\"/>\n"
      << "</svg>\n";
  return out ? 0 : 1;
}
