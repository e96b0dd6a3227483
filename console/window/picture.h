// The text screen on the window's surface: drawn as the raster draws it,
// scaled to the window in its shape, only what changed.
#pragma once

#include <SDL.h>

#include "console/backend.h"
#include "console/raster/raster.h"
#include "console/raster/scale.h"

namespace console {

class WindowPicture {
 public:
  explicit WindowPicture(bool square) : square_(square) {}
  ~WindowPicture() { Free(); }
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  // The window's size or its surface changed: all of it anew.
  void Invalidate() { stale_ = true; }
  bool Square() const { return square_; }
  void ToggleShape() {
    square_ = !square_;
    stale_ = true;
  }
  // Draws through a renderer at the window's pixels from now on; false
  // when it cannot.
  bool UseRenderer(SDL_Window* window);
  // Brings the window up to date with screen at the blink phase.
  void Draw(SDL_Window* window, const ScreenState& screen,
            raster::BlinkPhase phase);
  void Free();

 private:
  void DrawAll(SDL_Window* window);
  void DrawRect(SDL_Window* window, const raster::Rect& r);
  SDL_Rect Copy(const raster::Rect& r);
  void Present();

  bool square_;
  bool stale_ = true;
  raster::Raster raster_;
  SDL_Surface* surface_ = nullptr;
  raster::Rect picture_;  // where the picture sits on the surface
  raster::Scaler scaler_;
  SDL_Surface* scaled_ = nullptr;  // the scaler's pixels as a surface
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the scaler's pixels, for the renderer
};

}  // namespace console
