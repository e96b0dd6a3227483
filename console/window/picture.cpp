/*
 * Turns the screen's cells into pixels with the raster, scales them to fit the window and shows
 * them, through a renderer's texture or by a blit onto the window's surface. While the picture is
 * stale, Draw redraws everything; otherwise it passes on just the rectangle the raster reports as
 * changed. The full redraw sets the fit, the scaler's size and the buffers that the partial one
 * relies on, so it has to come first.
 */
#include "console/window/picture.h"

namespace console {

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
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

bool WindowPicture::UseRenderer(SDL_Window* window) {
  renderer_ = SDL_CreateRenderer(window, -1, 0);
  return renderer_ != nullptr;
}

void WindowPicture::DrawAll(SDL_Window* window) {
  int w, h;
  if (renderer_) {
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  } else {
    surface_ = SDL_GetWindowSurface(window);
    if (!surface_) return;
    w = surface_->w;
    h = surface_->h;
  }
  // The early returns above leave this set, so the next Draw tries again.
  stale_ = false;
  picture_ = raster::FitPicture(
      w, h, square_ ? raster::Shape::Square : raster::Shape::Monitor);
  if (renderer_) {
    if (!texture_ || picture_.w != scaler_.Width() ||
        picture_.h != scaler_.Height()) {
      scaler_.Resize(picture_.w, picture_.h);
      Free();
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STREAMING, picture_.w,
                                   picture_.h);
    }
    scaler_.ScaleAll(raster_.Pixels());
    if (texture_)
      SDL_UpdateTexture(texture_, nullptr, scaler_.Pixels(), picture_.w * 4);
    Present();
    return;
  }
  if (picture_.w != scaler_.Width() || picture_.h != scaler_.Height() ||
      !scaled_) {
    scaler_.Resize(picture_.w, picture_.h);
    Free();
    // The surface borrows the scaler's pixels instead of copying them, so it has to be made anew
    // after a Resize, and later scaling shows in it without an upload.
    scaled_ = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(scaler_.Pixels()), scaler_.Width(),
        scaler_.Height(), 32, scaler_.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    // SDL blends surfaces with alpha by default; here the pixels are to be copied as they are.
    if (scaled_) SDL_SetSurfaceBlendMode(scaled_, SDL_BLENDMODE_NONE);
  }
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
  Copy(scaler_.ScaleAll(raster_.Pixels()));
  SDL_UpdateWindowSurface(window);
}

void WindowPicture::Present() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // A renderer's back buffer need not survive a present, so even a small change composes the whole
  // frame again.
  SDL_RenderClear(renderer_);
  SDL_Rect at{picture_.x, picture_.y, picture_.w, picture_.h};
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &at);
  SDL_RenderPresent(renderer_);
}

void WindowPicture::DrawRect(SDL_Window* window, const raster::Rect& r) {
  if (renderer_) {
    raster::Rect out = scaler_.Scale(raster_.Pixels(), r);
    SDL_Rect in{out.x, out.y, out.w, out.h};
    // The source starts at the rectangle's first pixel, but its rows stay a full picture apart: at
    // width 800, x 10 and y 2 start at pixel 1610.
    if (texture_ && !out.Empty())
      SDL_UpdateTexture(
          texture_, &in,
          scaler_.Pixels() + size_t(out.y) * scaler_.Width() + out.x,
          scaler_.Width() * 4);
    Present();
    return;
  }
  SDL_Rect out = Copy(scaler_.Scale(raster_.Pixels(), r));
  // The surface may no longer fit the window; going stale makes the next Draw fetch it again.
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

}  // namespace console
