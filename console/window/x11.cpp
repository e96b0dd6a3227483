#include "console/window/x11.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

namespace {

// A function of the Xlib that SDL loaded, or nullptr.
template <typename F>
F Xlib(const char* name) {
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return nullptr;
  auto f = reinterpret_cast<F>(dlsym(xlib, name));
  dlclose(xlib);  // SDL keeps it loaded
  return f;
}

}  // namespace

void WatchX11Display(int (*onLost)(_XDisplay*)) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  using Handler = int (*)(_XDisplay*);
  if (auto set = Xlib<Handler (*)(Handler)>("XSetIOErrorHandler")) set(onLost);
}

bool RightAltIsAlt(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return false;
  using Lookup = unsigned long (*)(_XDisplay*, unsigned char, int, int);
  auto lookup = Xlib<Lookup>("XkbKeycodeToKeysym");
  if (!lookup) return false;
  // The right Alt key is evdev's keycode 108.
  unsigned long sym = lookup(info.info.x11.display, 108, 0, 0);
  return sym == 0xffea || sym == 0xffe8;  // Alt_R, Meta_R
}
