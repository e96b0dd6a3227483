/*
 * Reaches X11 for the few things SDL leaves out, calling Xlib functions looked up by name at run
 * time in the copy SDL has loaded. Functions that work on a window first take its connection and
 * window id from SDL, while DesktopScale opens and closes a connection of its own. When X11 or a
 * needed function is missing, they fall back to false, 1 or doing nothing.
 */
#include "console/window/x11.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace console {

namespace {

// A function of the Xlib that SDL loaded, or nullptr.
template <typename F>
F Xlib(const char* name) {
  // RTLD_NOLOAD gives a handle only when the library is already in the process, so another video
  // driver never pulls Xlib in.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return nullptr;
  auto f = reinterpret_cast<F>(dlsym(xlib, name));
  dlclose(xlib);  // SDL keeps it loaded
  return f;
}

// The window's X11 connection and window, where it has them.
bool X11Of(SDL_Window* window, _XDisplay*& display, unsigned long& xwindow) {
  SDL_SysWMinfo info;
  // SDL checks this version to know the struct's layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

}  // namespace

void WatchX11Display(int (*onLost)(_XDisplay*)) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  using Handler = int (*)(_XDisplay*);
  if (auto set = Xlib<Handler (*)(Handler)>("XSetIOErrorHandler")) set(onLost);
}

bool RightAltIsAlt(SDL_Window* window) {
  _XDisplay* display;
  unsigned long xwindow;
  if (!X11Of(window, display, xwindow)) return false;
  using Lookup = unsigned long (*)(_XDisplay*, unsigned char, int, int);
  auto lookup = Xlib<Lookup>("XkbKeycodeToKeysym");
  if (!lookup) return false;
  // The right Alt key is evdev's keycode 108.
  unsigned long sym = lookup(display, 108, 0, 0);
  return sym == 0xffea || sym == 0xffe8;  // Alt_R, Meta_R
}

void LetManagerPlace(SDL_Window* window) {
  _XDisplay* display;
  unsigned long xwindow;
  if (!X11Of(window, display, xwindow)) return;
  using Get = int (*)(_XDisplay*, unsigned long, XSizeHints*, long*);
  using Set = void (*)(_XDisplay*, unsigned long, XSizeHints*);
  auto get = Xlib<Get>("XGetWMNormalHints");
  auto set = Xlib<Set>("XSetWMNormalHints");
  XSizeHints hints{};
  long supplied = 0;
  if (!get || !set || !get(display, xwindow, &hints, &supplied)) return;
  // Only the position flags go; the hints were read first so that the others, such as size limits,
  // are written back unchanged.
  hints.flags &= ~(USPosition | PPosition);
  set(display, xwindow, &hints);
}

int DesktopScale() {
  if (const char* gdk = std::getenv("GDK_SCALE")) {
    int n = std::atoi(gdk);
    // Text that is no number counts as 0 and, like anything outside 1 to 8, falls through to the
    // X11 setting.
    if (n >= 1 && n <= 8) return n;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return 1;
  using Open = _XDisplay* (*)(const char*);
  using Close = int (*)(_XDisplay*);
  using Default = char* (*)(_XDisplay*, const char*, const char*);
  auto open = Xlib<Open>("XOpenDisplay");
  auto close = Xlib<Close>("XCloseDisplay");
  auto lookup = Xlib<Default>("XGetDefault");
  if (!open || !close || !lookup) return 1;
  _XDisplay* display = open(nullptr);
  if (!display) return 1;
  const char* dpi = lookup(display, "Xft", "dpi");
  // Rounds to the nearest whole factor: 144 dpi gives 1.5 + 0.5 = 2, 120 dpi gives 1.75, cut to 1.
  int scale = dpi ? static_cast<int>(std::atof(dpi) / 96 + 0.5) : 1;
  close(display);
  return scale >= 1 && scale <= 8 ? scale : 1;
}

}  // namespace console
