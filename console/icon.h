// A program's icon as cells: a picture in code page 437, drawn in one
// attribute, which a pixel frontend draws as its screen would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace console {

struct IconPicture {
  std::vector<std::string> lines;  // code page 437
  uint8_t attr = 0x07;
};

}  // namespace console
