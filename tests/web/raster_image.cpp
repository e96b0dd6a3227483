// The raster's own picture of a screen the page showed, for the page's
// screenshot test: raster_image dump.bin text-phase cursor-phase out.rgba
// [width height]; with a size, scaled to it by the shared scaler.
// The dump is the page's snk_screen(): the cell bytes, then cursor
// column, row, visibility, first and last scan line as 32-bit numbers.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "console/raster/raster.h"
#include "console/raster/scale.h"

using namespace console;

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr,
                 "usage: raster_image dump text(0|1) cursor(0|1) out "
                 "[width height]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string dump((std::istreambuf_iterator<char>(in)), {});
  if (dump.size() != kScreenBytes + 5 * 4) {
    std::fprintf(stderr, "raster_image: %s is not a screen dump\n", argv[1]);
    return 1;
  }
  ScreenState screen;
  std::memcpy(screen.cells, dump.data(), kScreenBytes);
  int32_t cursor[5];
  std::memcpy(cursor, dump.data() + kScreenBytes, sizeof cursor);
  screen.cursorX = cursor[0];
  screen.cursorY = cursor[1];
  screen.cursorVisible = cursor[2] != 0;
  screen.cursorStart = cursor[3];
  screen.cursorEnd = cursor[4];
  raster::Raster image;
  image.Draw(screen, {argv[2][0] == '1', argv[3][0] == '1'});
  std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
  if (argc == 7) {
    raster::Scaler scaler;
    scaler.Resize(std::atoi(argv[5]), std::atoi(argv[6]));
    scaler.ScaleAll(image.Pixels());
    out.write(reinterpret_cast<const char*>(scaler.Pixels()),
              std::streamsize(scaler.Width()) * scaler.Height() * 4);
  } else {
    out.write(reinterpret_cast<const char*>(image.Pixels()),
              raster::kWidth * raster::kHeight * 4);
  }
  return out ? 0 : 1;
}
