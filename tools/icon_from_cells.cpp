// Build tool: draws the programs' icon through the window's own raster, so
// the icon looks exactly like the screen whatever fonts the desktop has.
//   icon_from_cells out.svg            the scalable icon, one unit a pixel
//   icon_from_cells --small out.svg    the plainer one for the smallest
//                                      sizes, each cell lit or dark whole
//   icon_from_cells --png SIZE out.png the icon at SIZE x SIZE pixels
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#ifdef SNORKADE_PNG
#include <png.h>
#endif

#include "common/program_icon.h"
#include "console/raster/icon.h"

using namespace console;

namespace {

constexpr int kSize = 256;     // the scalable one's size by default
constexpr int kMaxPng = 1024;  // an installed page's splash takes 512

// size: the size it shows at by default.
bool WriteSvg(const raster::IconImage& image, int size, const char* file) {
  const int side = image.side;
  // The lit pixels as runs, one unit a pixel, each moved to from where the
  // one before began (a closed run leaves the pen there): short numbers.
  std::ostringstream path;
  int penX = 0, penY = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side;) {
      if (image.pixels[y * side + x] != image.lit) {
        ++x;
        continue;
      }
      int run = 1;
      while (x + run < side && image.pixels[y * side + x + run] == image.lit)
        ++run;
      path << 'm' << x - penX << ' ' << y - penY << 'h' << run << "v1h-" << run
           << 'z';
      penX = x;
      penY = y;
      x += run;
    }
  // Pixels are R, G, B, A bytes in memory.
  const auto* rgb = reinterpret_cast<const uint8_t*>(&image.lit);
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size
      << "\" height=\"" << size << "\" viewBox=\"0 0 " << side << ' ' << side
      << "\" shape-rendering=\"crispEdges\">\n"
      << "<rect width=\"" << side << "\" height=\"" << side << "\" rx=\""
      << image.radius << "\" fill=\"#000000\"/>\n"
      << "<path fill=\"" << colour << "\" d=\"" << path.str() << "\"/>\n"
      << "</svg>\n";
  return static_cast<bool>(out);
}

#ifdef SNORKADE_PNG
// The image at size x size, each pixel the average of the area it covers
// (colours weighted by their alpha, so the clear corners blend in).
std::vector<uint8_t> Shrink(const raster::IconImage& image, int size) {
  const double step = double(image.side) / size;
  std::vector<uint8_t> out(size_t(size) * size * 4);
  for (int oy = 0; oy < size; ++oy)
    for (int ox = 0; ox < size; ++ox) {
      double sum[4] = {0, 0, 0, 0}, area = 0;
      for (int y = int(oy * step); y < image.side && y < (oy + 1) * step; ++y)
        for (int x = int(ox * step); x < image.side && x < (ox + 1) * step;
             ++x) {
          const double wy = std::min(y + 1.0, (oy + 1) * step) -
                            std::max(double(y), oy * step);
          const double wx = std::min(x + 1.0, (ox + 1) * step) -
                            std::max(double(x), ox * step);
          const auto* p = reinterpret_cast<const uint8_t*>(
              &image.pixels[size_t(y) * image.side + x]);
          const double weight = wx * wy, alpha = p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha * weight;
          sum[3] += alpha * weight;
          area += weight;
        }
      uint8_t* q = &out[(size_t(oy) * size + ox) * 4];
      for (int c = 0; c < 3; ++c)
        q[c] = sum[3] > 0 ? uint8_t(sum[c] / sum[3] + 0.5) : 0;
      q[3] = uint8_t(255.0 * sum[3] / area + 0.5);
    }
  return out;
}

bool WritePng(const raster::IconImage& image, int size, const char* file) {
  std::vector<uint8_t> pixels = Shrink(image, size);
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = size;
  png.height = size;
  png.format = PNG_FORMAT_RGBA;
  return png_image_write_to_file(&png, file, 0, pixels.data(), 0, nullptr);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const IconPicture& icon = ProgramIcon();
  if (argc == 2)
    return WriteSvg(raster::DrawIcon(icon), kSize, argv[1]) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], "--small") == 0)
    return WriteSvg(raster::DrawIcon(icon, true), 16, argv[2]) ? 0 : 1;
#ifdef SNORKADE_PNG
  const int size = argc == 4 ? std::atoi(argv[2]) : 0;
  if (size > 0 && size <= kMaxPng && std::strcmp(argv[1], "--png") == 0)
    return WritePng(raster::DrawIcon(icon), size, argv[3]) ? 0 : 1;
#endif
  std::cerr << "usage: icon_from_cells [--small] out.svg"
#ifdef SNORKADE_PNG
               " | --png SIZE out.png"
#endif
               "\n";
  return 2;
}
