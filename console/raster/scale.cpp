#include "console/raster/scale.h"

#include <algorithm>
#include <cstring>

namespace console {

namespace raster {

namespace {

// p and q mixed, q by weight/256, each byte on its own; two bytes at a time
// in the lanes of one 32-bit number.
uint32_t Blend(uint32_t p, uint32_t q, uint32_t weight) {
  if (weight == 0 || p == q) return p;
  uint32_t keep = 256 - weight;
  uint32_t even =
      ((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * weight + 0x00800080u) >>
      8;
  uint32_t odd = (((p >> 8) & 0x00FF00FFu) * keep +
                  ((q >> 8) & 0x00FF00FFu) * weight + 0x00800080u) >>
                 8;
  return (even & 0x00FF00FFu) | (odd & 0x00FF00FFu) << 8;
}

}  // namespace

Rect FitPicture(int width, int height, Shape shape) {
  int k = std::max(1, std::min(width / kWidth, height / kHeight));
  int w = kWidth * k, h = kHeight * k;
  if (shape == Shape::Monitor && width >= kWidth && height >= kHeight) {
    h = height;
    // 4/3 of the height, rounded; never narrower than the picture itself,
    // which would lose columns of its pixels.
    w = std::max(kWidth, (8 * height + 3) / 6);
    if (w > width) {
      w = width;
      h = (6 * width + 4) / 8;
    }
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

// Output pixel j's centre in the picture enlarged by the whole factor k, in
// 1/256 of its pixels; the two enlarged pixels around it belong to picture
// pixels a and b.
std::vector<Scaler::Tap> Scaler::TapsFor(int from, int to) {
  int k = std::max(1, (to + from - 1) / from);
  long long enlarged = 1LL * from * k;
  std::vector<Tap> taps(to);
  for (int j = 0; j < to; ++j) {
    long long at = std::max(0LL, (2LL * j + 1) * enlarged * 128 / to - 128);
    long long i = at >> 8, next = std::min(i + 1, enlarged - 1);
    auto a = static_cast<uint16_t>(i / k), b = static_cast<uint16_t>(next / k);
    taps[j] = {a, b, static_cast<uint16_t>(a == b ? 0 : at & 255)};
  }
  return taps;
}

void Scaler::Resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  columns_ = TapsFor(kWidth, width);
  rows_ = TapsFor(kHeight, height);
  pixels_.assign(size_t(width) * height, PaletteColour(0));
  upper_.assign(width, 0);
  lower_.assign(width, 0);
}

void Scaler::Reaching(const std::vector<Tap>& taps, int first, int last,
                      int& begin, int& end) {
  int n = static_cast<int>(taps.size());
  begin = 0;
  while (begin < n &&
         (taps[begin].weight ? taps[begin].b : taps[begin].a) < first)
    ++begin;
  end = n;
  while (end > begin && taps[end - 1].a > last) --end;
}

void Scaler::ScaleRow(const uint32_t* in, int begin, int end,
                      uint32_t* out) const {
  for (int j = begin; j < end; ++j) {
    const Tap& t = columns_[j];
    out[j] = Blend(in[t.a], in[t.b], t.weight);
  }
}

Rect Scaler::Scale(const uint32_t* picture, const Rect& changed) {
  int x1 = std::max(changed.x, 0), y1 = std::max(changed.y, 0);
  int x2 = std::min(changed.x + changed.w, kWidth);
  int y2 = std::min(changed.y + changed.h, kHeight);
  if (x2 <= x1 || y2 <= y1) return {};
  int left, right, top, bottom;
  Reaching(columns_, x1, x2 - 1, left, right);
  Reaching(rows_, y1, y2 - 1, top, bottom);
  if (right <= left || bottom <= top) return {};
  // The two picture rows last scaled across, in upper_ and lower_.
  int upperRow = -1, lowerRow = -1;
  auto across = [&](int row) -> const uint32_t* {
    if (row == upperRow) return upper_.data();
    if (row == lowerRow) return lower_.data();
    if (upperRow < lowerRow) {
      std::swap(upper_, lower_);
      std::swap(upperRow, lowerRow);
    }
    ScaleRow(picture + size_t(row) * kWidth, left, right, lower_.data());
    lowerRow = row;
    return lower_.data();
  };
  for (int i = top; i < bottom; ++i) {
    const Tap& t = rows_[i];
    uint32_t* out = &pixels_[size_t(i) * width_];
    const uint32_t* a = across(t.a);
    if (t.weight == 0) {
      std::memcpy(out + left, a + left, sizeof(uint32_t) * (right - left));
      continue;
    }
    const uint32_t* b = across(t.b);
    a = across(t.a);  // still there: only two rows are ever in use
    for (int j = left; j < right; ++j) out[j] = Blend(a[j], b[j], t.weight);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace raster

}  // namespace console
