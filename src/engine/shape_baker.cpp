/*
 * Builds shape keys and turns them into white surfaces whose alpha is the coverage. shapeKeyFor
 * rounds sizes up with bucketPixels so that near sizes share a key, and bakeShape asks
 * roundedBoxCoverage for the alpha of each pixel unless the shape is a plain rect. No state is
 * kept between calls.
 */
#include "engine/shape_baker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::string ShapeKey::cacheKey() const {
  return "shape:" + std::to_string(static_cast<int>(shape)) + ":" + std::to_string(width) + "x" +
         std::to_string(height) + ":" + std::to_string(radius);
}

int bucketPixels(float pixels) {
  // Written as a negation so that NaN also ends up as 1.
  if (!(pixels > 1.0f)) return 1;
  constexpr float kExactUpTo = 48.0f;
  if (pixels <= kExactUpTo) return static_cast<int>(std::ceil(pixels));
  constexpr float kStep = 1.03f;
  // The size goes up to the next power of 1.03 above 48: 50 needs 1.38 steps, takes 2, and 50.92
  // becomes 51. The small slack keeps rounding error from adding a step to a size that lies on
  // one.
  const float steps = std::ceil(std::log(pixels / kExactUpTo) / std::log(kStep) - 1e-4f);
  const float bucketed = kExactUpTo * std::pow(kStep, steps);
  return std::min(static_cast<int>(std::ceil(bucketed - 1e-3f)), 8192);
}

ShapeKey shapeKeyFor(BakedShape shape, float pixelWidth, float pixelHeight, float pixelRadius) {
  ShapeKey key;
  key.shape = shape;
  if (shape == BakedShape::Rect) return key;  // a tiny white texture stretched to any size
  if (shape == BakedShape::Circle) {
    const int side = bucketPixels(std::max(pixelWidth, pixelHeight));
    key.width = key.height = side;
    key.radius = side / 2;
    return key;
  }
  key.width = bucketPixels(pixelWidth);
  key.height = bucketPixels(pixelHeight);
  // The radius follows the same scale as the bucketed size so the corners keep their shape.
  const float scale = pixelWidth > 0 ? key.width / pixelWidth : 1.0f;
  const float radius = std::max(pixelRadius, 0.0f) * scale;
  key.radius = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(key.width, key.height) / 2);
  return key;
}

// In a 10 x 10 box with radius 2, the corner pixel (0.5, 0.5) has qx = qy = 1.5, a distance of
// 2.12 - 2 = 0.12 and a coverage of 0.38.
float roundedBoxCoverage(float px, float py, float w, float h, float r) {
  // Signed distance from the centre-relative point to the rounded box, negative inside.
  const float qx = std::abs(px - w * 0.5f) - (w * 0.5f - r);
  const float qy = std::abs(py - h * 0.5f) - (h * 0.5f - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float distance = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

SDL_Surface* bakeShape(const ShapeKey& key) {
  const int w = std::max(key.width, 1), h = std::max(key.height, 1);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // A circle takes its radius from the size, not from key.radius, whose integer halving would turn
  // 25.5 into 25.
  const float r = key.shape == BakedShape::Rect ? 0.0f
                  : key.shape == BakedShape::Circle
                      ? std::min(w, h) * 0.5f
                      : static_cast<float>(std::min(key.radius, std::min(w, h) / 2));
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < w; ++x) {
      const float coverage = key.shape == BakedShape::Rect
                                 ? 1.0f
                                 : roundedBoxCoverage(x + 0.5f, y + 0.5f, float(w), float(h), r);
      // Straight alpha with white colour everywhere, so filtering never pulls in a dark fringe.
      Uint8* p = row + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<Uint8>(std::lround(coverage * 255.0f));
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace engine
