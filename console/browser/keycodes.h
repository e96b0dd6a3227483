// The page's physical key names (KeyboardEvent.code, or the key's name
// where a virtual keyboard gives no code) as the shared key table's keys.
#pragma once

#include <string_view>
#include <vector>

#include "console/raster/keys.h"
#include "console/typematic.h"

namespace console {

// Key::None for modifiers, dead keys and anything unknown.
pixelkeys::Key KeyFromCode(std::string_view code);

// What a key press gives: code and key as KeyboardEvent has them, mods
// the pixelkeys modifier bits. Hands the key codes to the console and
// returns whether the key was the game's (the page then keeps it);
// strokes, when given, gets the codes handed over, for the key's repeats.
bool PressKey(std::string_view code, std::string_view key, unsigned mods,
              std::vector<typematic::Stroke>* strokes = nullptr);
// Whether PressKey would take the key, handing nothing over.
bool IsGameKey(std::string_view code, std::string_view key, unsigned mods);

}  // namespace console
