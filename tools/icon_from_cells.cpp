// Build tool: draws the programs' icon through the window's own raster and
// writes its pixels as a scalable icon, so the icon looks exactly like the
// screen whatever fonts the desktop has.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/program_icon.h"
#include "console/raster/icon.h"

namespace {

constexpr int kSize = 256;  // the size it shows at by default

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: icon_from_cells out.svg\n";
    return 2;
  }
  const raster::IconImage image = raster::DrawIcon(ProgramIcon());
  const int side = image.side;
  // The lit pixels as runs, one unit a pixel.
  std::ostringstream path;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side;) {
      if (image.pixels[y * side + x] != image.lit) {
        ++x;
        continue;
      }
      int run = 1;
      while (x + run < side && image.pixels[y * side + x + run] == image.lit)
        ++run;
      path << 'M' << x << ' ' << y << 'h' << run << "v1h-" << run << 'z';
      x += run;
    }
  // Pixels are R, G, B, A bytes in memory.
  const auto* rgb = reinterpret_cast<const uint8_t*>(&image.lit);
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSize
      << "\" height=\"" << kSize << "\" viewBox=\"0 0 " << side << ' ' << side
      << "\" shape-rendering=\"crispEdges\">\n"
      << "<rect width=\"" << side << "\" height=\"" << side << "\" rx=\""
      << image.radius << "\" fill=\"#000000\"/>\n"
      << "<path fill=\"" << colour << "\" d=\"" << path.str() << "\"/>\n"
      << "</svg>\n";
  return out ? 0 : 1;
}
