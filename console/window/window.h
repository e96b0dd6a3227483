// The window frontend: the cells drawn as a VGA text mode draws them, in an
// SDL2 window.
#pragma once

#include <string>

#include "console/backend.h"

// Opens the window and the sound. Without a window (no display, no video
// driver) returns nullptr and says why in error.
Backend* StartWindow(const std::string& title, std::string& error);

// Shows a start-up problem in a message box, for a player who started the
// program from the desktop and has no terminal to read stderr in. Returns
// once the box is closed; does nothing without a display.
void ShowStartProblem(const std::string& title, const std::string& text);
