#pragma once
// A frame drawn by the software renderer, read back as colours, with the canvas-to-pixel mapping
// (centre origin, y up) and the relative luminance contrast of the web's accessibility rules.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace arttest {

struct Rgb {
  float r, g, b;
};

inline float channelLuminance(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
inline float luminance(Rgb c) {
  return 0.2126f * channelLuminance(c.r) + 0.7152f * channelLuminance(c.g) +
         0.0722f * channelLuminance(c.b);
}
inline float contrast(Rgb a, Rgb b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
inline float difference(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct PixelPoint {
  int x, y;
};

class Frame {
 public:
  // The surface holds the whole canvas, `pixelsPerUnit` pixels to a layout unit. The pixels are
  // copied as they are and turned into colours only when asked for.
  Frame(SDL_Surface* s, float pixelsPerUnit)
      : w_(s->w),
        h_(s->h),
        scale_(pixelsPerUnit),
        format_(s->format->format),
        words_(static_cast<size_t>(s->w * s->h)) {
    SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y)
      std::memcpy(&words_[static_cast<size_t>(y * w_)],
                  static_cast<const Uint8*>(s->pixels) + y * s->pitch, static_cast<size_t>(w_) * 4);
    SDL_UnlockSurface(s);
  }
  Rgb at(int x, int y) const {
    const Uint32 v =
        words_[static_cast<size_t>(std::clamp(y, 0, h_ - 1) * w_ + std::clamp(x, 0, w_ - 1))];
    Uint8 r, g, b;
    SDL_GetRGB(v, formatOf(), &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f};
  }
  Rgb at(engine::Vec2 canvas) const {
    const PixelPoint p = toPixels(canvas);
    return at(p.x, p.y);
  }
  PixelPoint toPixels(engine::Vec2 canvas) const {
    return {static_cast<int>(std::lround(w_ / 2.0f + canvas.x * scale_)),
            static_cast<int>(std::lround(h_ / 2.0f - canvas.y * scale_))};
  }
  int width() const { return w_; }
  int height() const { return h_; }
  float pixelsPerUnit() const { return scale_; }

 private:
  const SDL_PixelFormat* formatOf() const {
    if (!formatCache_) formatCache_.reset(SDL_AllocFormat(format_));
    return formatCache_.get();
  }
  struct FreeFormat {
    void operator()(SDL_PixelFormat* f) const { SDL_FreeFormat(f); }
  };
  int w_, h_;
  float scale_;
  Uint32 format_;
  std::vector<Uint32> words_;
  mutable std::unique_ptr<SDL_PixelFormat, FreeFormat> formatCache_;
};

}  // namespace arttest
