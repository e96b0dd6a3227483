// What the window needs of X11 that SDL does not give. Xlib is SDL's own,
// loaded by it: nothing here links it.
#pragma once

#include <SDL.h>

struct _XDisplay;  // Xlib's connection, never looked into here

namespace console {

// Under X11, Xlib calls onLost when the X server goes away; it must not
// return.
void WatchX11Display(int (*onLost)(_XDisplay*));

// Whether the layout makes the right Alt key an Alt rather than AltGr
// (false where it cannot tell, or not under X11).
bool RightAltIsAlt(SDL_Window* window);

// Lets the window manager place the window (SDL asks for its position).
void LetManagerPlace(SDL_Window* window);

// The desktop's scale as a whole factor: GDK_SCALE, else Xft.dpi / 96;
// 1 where it says none.
int DesktopScale();

}  // namespace console
