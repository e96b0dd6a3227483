#include "console/window/picture.h"

void WindowPicture::Draw(SDL_Window* window, const ScreenState& screen,
                         raster::BlinkPhase phase) {
  raster::Rect changed = raster_.Draw(screen, phase);
  if (stale_) {
    DrawAll(window);
  } else if (!changed.Empty()) {
    DrawRect(window, changed);
  }
}

void WindowPicture::Free() {
  if (scaled_) SDL_FreeSurface(scaled_);
  scaled_ = nullptr;
}

void WindowPicture::DrawAll(SDL_Window* window) {
  surface_ = SDL_GetWindowSurface(window);
  if (!surface_) return;
  stale_ = false;
  picture_ = raster::FitPicture(
      surface_->w, surface_->h,
      square_ ? raster::Shape::Square : raster::Shape::Monitor);
  if (picture_.w != scaler_.Width() || picture_.h != scaler_.Height() ||
      !scaled_) {
    scaler_.Resize(picture_.w, picture_.h);
    Free();
    scaled_ = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(scaler_.Pixels()), scaler_.Width(),
        scaler_.Height(), 32, scaler_.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (scaled_) SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_NONE);
  }
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  Copy(scaler_.ScaleAll(raster_.Pixels()));
  SDL_UpdateWindowSurface(window);
}

void WindowPicture::DrawRect(SDL_Window* window, const raster::Rect& r) {
  SDL_Rect out = Copy(scaler_.Scale(raster_.Pixels(), r));
  if (out.w > 0 && SDL_UpdateWindowSurfaceRects(window, &out, 1) != 0)
    stale_ = true;
}

// Puts the scaled picture's rectangle r on the window surface, converted to
// its format; returns the part of the surface it covers.
SDL_Rect WindowPicture::Copy(const raster::Rect& r) {
  SDL_Rect in{r.x, r.y, r.w, r.h};
  SDL_Rect out{picture_.x + r.x, picture_.y + r.y, r.w, r.h};
  if (!scaled_ || r.Empty() || SDL_BlitSurface(scaled_, &in, surface_, &out))
    return {0, 0, 0, 0};
  return out;  // clipped to the surface by the blit
}
