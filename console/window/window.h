// The window frontend: the cells drawn as a VGA text mode draws them, in an
// SDL2 window.
#pragma once

#include <string>

#include "console/backend.h"

// Opens the window and the sound. Without a window (no display, no video
// driver) returns nullptr and says why in error.
Backend* StartWindow(const std::string& title, std::string& error);
