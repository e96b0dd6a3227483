// The window frontend: the cells drawn as a VGA text mode draws them, in an
// SDL2 window.
#pragma once

#include <string>

#include "console/backend.h"
#include "console/icon.h"

namespace console {

// Which of SDL's video drivers may carry the window.
enum class VideoDrivers {
  Visible,      // only those that show it to a person
  AnyForTests,  // SDL_VIDEODRIVER's choice whatever it is, for tests
};

// Opens the window and the sound; appId names the window's class (X11) or
// application (Wayland), icon (if any) is drawn as the window's icon.
// Without a window (no display, no video driver) returns nullptr and says
// why in error, in one line.
Backend* StartWindow(const std::string& title, const std::string& appId,
                     const IconPicture* icon, std::string& error,
                     VideoDrivers drivers = VideoDrivers::Visible);

// Square pixels (the raster exactly, at a whole factor) rather than a VGA
// monitor's 4:3; from the window's start, which F12 then switches.
void UseSquarePixels(bool square);

// Shows a start-up problem in a message box, for a player who started the
// program from the desktop and has no terminal to read stderr in. Returns
// once the box is closed; does nothing without a display.
void ShowStartProblem(const std::string& title, const std::string& text);

}  // namespace console
