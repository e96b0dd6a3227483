// The icon image: the icon's cells drawn by the raster, one screen pixel an
// image pixel, centred on a black square with rounded corners.
#pragma once

#include <cstdint>
#include <vector>

#include "console/icon.h"

namespace console {

namespace raster {

struct IconImage {
  int side = 0;      // width and height
  int radius = 0;    // of the rounded corners, outside which alpha is 0
  uint32_t lit = 0;  // the picture's colour (pixels as the raster has them)
  std::vector<uint32_t> pixels;
};

// With cellsOnly each cell is lit or dark as a whole, by what most of its
// glyph is: a plainer picture that still reads at the smallest sizes.
IconImage DrawIcon(const IconPicture& icon, bool cellsOnly = false);

}  // namespace raster

}  // namespace console
