// SDL's key identifiers onto the shared physical keys.
#pragma once

#include <SDL.h>

#include "console/raster/keys.h"

namespace console {

// Letters and digits go by the key's meaning in the player's layout (with
// Ctrl or Alt by its place where the layout has no Latin letter there),
// the keypad and the other keys by their place.
pixelkeys::Key KeyOfSdl(const SDL_Keysym& key);
// Alt is the left one only, unless rightAltIsAlt: the right one is AltGr
// on many layouts.
unsigned ModsOfSdl(Uint16 mod, bool rightAltIsAlt = false);

}  // namespace console
