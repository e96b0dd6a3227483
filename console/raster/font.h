// The 8 x 16 glyphs of the 256 code page 437 codes, generated at build time
// by tools/fontconv from the distribution's console fonts. Row after row,
// bit 7 of each byte the leftmost pixel.
#pragma once

#include <cstdint>

namespace console {

extern const uint8_t kFont8x16[256][16];

}  // namespace console
