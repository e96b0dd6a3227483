// Measures the shared scaler for bench/window_measure.sh: a whole picture
// and a one-cell change scaled to the full-screen sizes of common screens.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "console/raster/raster.h"
#include "console/raster/scale.h"

using namespace console;

namespace {

long long NowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

// A full screen of text in every colour.
ScreenState FullOfText() {
  // A cell is two bytes, character then attribute. The attribute runs from 1 to 15, so no letter
  // is black on black.
  ScreenState s;
  for (int i = 0; i < 2000; ++i) {
    s.cells[i * 2] = static_cast<uint8_t>('a' + i % 26);
    s.cells[i * 2 + 1] = static_cast<uint8_t>(i % 15 + 1);
  }
  s.cursorVisible = false;
  return s;
}

// Times each step alone and takes the element at half the sorted count, so a few slow runs barely
// shift the result: of 50 runs, the 26th fastest. times must be at least 1.
template <typename Step>
double MedianMs(int times, Step step) {
  std::vector<long long> us;
  for (int i = 0; i < times; ++i) {
    long long t = NowUs();
    step(i);
    us.push_back(NowUs() - t);
  }
  std::sort(us.begin(), us.end());
  return us[us.size() / 2] / 1000.0;
}

}  // namespace

int main() {
  ScreenState screen = FullOfText();
  raster::Raster r;
  r.Draw(screen, {true, true});
  const struct {
    const char* screen;
    int width, height;
  } sizes[] = {{"1366 x 768", 1366, 768},
               {"1920 x 1080", 1920, 1080},
               {"3840 x 2160", 3840, 2160}};
  for (const auto& size : sizes) {
    raster::Rect fit = raster::FitPicture(size.width, size.height);
    raster::Scaler s;
    s.Resize(fit.w, fit.h);
    // Scales the same finished pixels each time; drawing is not part of this figure.
    double all = MedianMs(50, [&](int) { s.ScaleAll(r.Pixels()); });
    double cell = MedianMs(500, [&](int i) {
      // Row 12, column 40, counted from 0. The letter differs from the last one on every run, even
      // between sizes: run 499 leaves 'F', the next size starts with 'A'. Draw's time counts here
      // too.
      screen.cells[(12 * 80 + 40) * 2] = static_cast<uint8_t>('A' + i % 26);
      raster::Rect changed = r.Draw(screen, {true, true});
      s.Scale(r.Pixels(), changed);
    });
    std::printf(
        "%s full screen, %d x %d: whole picture %.2f ms, one cell %.3f ms\n",
        size.screen, fit.w, fit.h, all, cell);
  }
}
