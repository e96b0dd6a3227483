// Build tool: draws the programs' icon through the window's own raster and
// writes its pixels as a scalable icon, so the icon looks exactly like the
// screen whatever fonts the desktop has.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#ifdef SNORKADE_ICON_PNG
#include <png.h>
#endif

#include "console/raster/icon.h"
#include "game/pictures/program_icon.h"

namespace {

constexpr int kSize = 256;  // the size it shows at by default

#ifdef SNORKADE_ICON_PNG
// The image at size x size pixels, each from the nearest image pixel, as
// the browsers' installed-app icons need it.
bool WritePng(const raster::IconImage& image, int size, const char* file) {
  std::vector<uint32_t> scaled(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      scaled[y * size + x] = image.pixels[(y * image.side / size) * image.side +
                                          x * image.side / size];
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = size;
  png.height = size;
  png.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&png, file, 0, scaled.data(), 0, nullptr) != 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::cerr << "usage: icon_from_cells out.svg [out.png size]...\n";
    return 2;
  }
  const raster::IconImage image = raster::DrawIcon(ProgramIcon());
  for (int i = 2; i + 1 < argc; i += 2) {
#ifdef SNORKADE_ICON_PNG
    if (!WritePng(image, std::atoi(argv[i + 1]), argv[i])) {
      std::cerr << "icon_from_cells: cannot write " << argv[i] << "\n";
      return 1;
    }
#else
    std::cerr << "icon_from_cells: built without libpng\n";
    return 1;
#endif
  }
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
