#include "engine/sdl/shape_baker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

std::string ShapeKey::cacheKey() const {
  // Appended piece by piece: GCC 12 warns falsely on some "literal" + string forms.
  std::string key = "shape:";
  key += std::to_string(static_cast<int>(shape));
  key += ':';
  key += std::to_string(width);
  key += 'x';
  key += std::to_string(height);
  key += ':';
  key += std::to_string(radius);
  key += ':';
  key += std::to_string(rgb);
  if (alpha != 255) {
    key += 'a';
    key += std::to_string(alpha);
  }
  if (hasGradient) {
    key += ":g";
    for (size_t i = 0; i < gradient.size(); ++i) {
      if (i) key += ',';
      key += std::to_string(gradient[i]);
    }
  }
  return key;
}

namespace {
// Channel `shift` of the gradient at (u, v), 0..1, bilinear between the four corners.
// std::lround for a value that is never negative, without the library call (a screen-sized
// bake makes millions): exact, since a float plus one half is exact in a double.
uint32_t roundNonNegative(float x) { return static_cast<uint32_t>(static_cast<double>(x) + 0.5); }

float gradientChannel(const std::array<uint32_t, 4>& g, int shift, float u, float v) {
  auto c = [&](int i) { return static_cast<float>((g[i] >> shift) & 0xFFu) / 255.0f; };
  const float top = c(0) + (c(1) - c(0)) * u, bottom = c(3) + (c(2) - c(3)) * u;
  return top + (bottom - top) * v;
}
}  // namespace

int bucketPixels(float pixels) {
  if (!(pixels > 1.0f)) return 1;
  constexpr float kExactUpTo = 48.0f;
  if (pixels <= kExactUpTo) return static_cast<int>(std::ceil(pixels));
  constexpr float kStep = 1.03f;
  const float steps = std::ceil(std::log(pixels / kExactUpTo) / std::log(kStep) - 1e-4f);
  const float bucketed = kExactUpTo * std::pow(kStep, steps);
  return std::min(static_cast<int>(std::ceil(bucketed - 1e-3f)), 8192);
}

ShapeKey shapeKeyFor(BakedShape shape, float pixelWidth, float pixelHeight, float pixelRadius) {
  ShapeKey key;
  key.shape = shape;
  if (shape == BakedShape::Rect) return key;  // a tiny white texture stretched to any size
  if (shape == BakedShape::LineProfile) return lineProfileKey(pixelWidth);
  if (shape == BakedShape::Circle || shape == BakedShape::Star) {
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
  key.radius =
      std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(key.width, key.height) / 2);
  return key;
}

ShapeKey lineProfileKey(float pixelWidth) {
  ShapeKey key;
  key.shape = BakedShape::LineProfile;
  key.width = std::clamp(static_cast<int>(std::lround(pixelWidth)), 1, 4096) + 2;
  key.height = 1;
  return key;
}

namespace {

// Five points, the first straight up; the inner radius is 0.45 of the outer one.
bool insideStar(float x, float y, float cx, float cy, float outer) {
  constexpr int kCorners = 10;
  float px[kCorners], py[kCorners];
  for (int i = 0; i < kCorners; ++i) {
    const float angle = -1.5707963f + i * 3.14159265f / 5.0f;
    const float radius = i % 2 == 0 ? outer : outer * 0.45f;
    px[i] = cx + radius * std::cos(angle);
    py[i] = cy + radius * std::sin(angle);
  }
  bool inside = false;
  for (int i = 0, j = kCorners - 1; i < kCorners; j = i++) {
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
      inside = !inside;
  }
  return inside;
}

float starCoverage(int x, int y, int side) {
  // 4 x 4 samples per pixel: the star's points are too sharp for a distance ramp.
  int hits = 0;
  const float c = side * 0.5f;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      hits += insideStar(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4, c, c * 1.05f, c);
  return hits / 16.0f;
}

// Half-covered edge texels: the software renderer samples geometry textures without filtering,
// so the edge itself must hold the in-between value; a filtering renderer softens it further.
float lineProfileCoverage(int x, int width) { return (x == 0 || x == width - 1) ? 0.5f : 1.0f; }

}  // namespace

float roundedBoxCoverage(float px, float py, float w, float h, float r) {
  // Signed distance from the centre-relative point to the rounded box, negative inside.
  const float qx = std::abs(px - w * 0.5f) - (w * 0.5f - r);
  const float qy = std::abs(py - h * 0.5f) - (h * 0.5f - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float distance = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

uint32_t bakedPixelFormat() { return SDL_PIXELFORMAT_ARGB8888; }

namespace {

// A plain rounded box (a circle is one too) without a gradient: a row's coverage depends only on
// its distance from the middle row, and every row of the straight middle band is the same, so
// each distinct row is worked out once (its left half, mirrored) and the others are copies. Large
// plates cost a few corner rows instead of a square root per pixel.
void fillRoundedBox(SDL_Surface* surface, int w, int h, float r, uint32_t rgb, float alpha) {
  auto rowAt = [surface](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface->pitch);
  };
  int middleRow = -1;  // the first row of the straight band, once written
  for (int y = 0; y < h; ++y) {
    Uint32* row = rowAt(y);
    const float qy = std::abs(y + 0.5f - h * 0.5f) - (h * 0.5f - r);
    const int mirror = h - 1 - y;
    const int source = qy <= 0 ? middleRow : (mirror < y ? mirror : -1);
    if (source >= 0) {
      std::memcpy(row, rowAt(source), static_cast<size_t>(w) * sizeof(Uint32));
      continue;
    }
    if (qy <= 0) middleRow = y;
    for (int x = 0; x < w; ++x) {
      if (w - 1 - x < x) {
        row[x] = row[w - 1 - x];
        continue;
      }
      const float coverage = roundedBoxCoverage(x + 0.5f, y + 0.5f, float(w), float(h), r);
      row[x] = roundNonNegative(coverage * alpha) << 24 | rgb;
    }
  }
}

// The coverage of row y of a rounded box, its right half mirrored from the left.
void boxCoverageRow(int y, int w, int h, float r, std::vector<float>& out) {
  out.resize(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x)
    out[static_cast<size_t>(x)] =
        w - 1 - x < x ? out[static_cast<size_t>(w - 1 - x)]
                      : roundedBoxCoverage(x + 0.5f, y + 0.5f, float(w), float(h), r);
}

// A rounded box with a four-corner gradient. The corner channels are read once and the
// gradient's top and bottom edges worked out once per column, by the same sums the blend of
// each pixel makes, so the pixels are those of the plain per-pixel loop at a fraction of its
// cost; the coverage of the straight middle band is worked out once for all its rows.
void fillGradientBox(SDL_Surface* surface, const ShapeKey& key, int w, int h, float r) {
  constexpr std::array<int, 4> kShifts = {24, 16, 8, 0};
  const size_t columns = static_cast<size_t>(w);
  std::array<std::vector<float>, 4> top, bottom;
  for (size_t c = 0; c < 4; ++c) {
    auto corner = [&](int i) {
      return static_cast<float>((key.gradient[static_cast<size_t>(i)] >> kShifts[c]) & 0xFFu) /
             255.0f;
    };
    top[c].resize(columns);
    bottom[c].resize(columns);
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      top[c][static_cast<size_t>(x)] = corner(0) + (corner(1) - corner(0)) * u;
      bottom[c][static_cast<size_t>(x)] = corner(3) + (corner(2) - corner(3)) * u;
    }
  }
  std::array<float, 4> base{};
  for (size_t c = 1; c < 4; ++c) base[c] = static_cast<float>((key.rgb >> kShifts[c]) & 0xFFu);
  std::vector<float> coverage, middle;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<ptrdiff_t>(y) * surface->pitch);
    const float qy = std::abs(y + 0.5f - h * 0.5f) - (h * 0.5f - r);
    if (qy <= 0 && !middle.empty()) {
      coverage = middle;
    } else {
      boxCoverageRow(y, w, h, r, coverage);
      if (qy <= 0) middle = coverage;
    }
    const float v = (y + 0.5f) / h;
    for (size_t x = 0; x < columns; ++x) {
      auto channel = [&](size_t c) { return top[c][x] + (bottom[c][x] - top[c][x]) * v; };
      uint32_t mixed = 0;
      for (size_t c = 1; c < 4; ++c) mixed |= roundNonNegative(base[c] * channel(c)) << kShifts[c];
      row[x] = roundNonNegative(coverage[x] * channel(0) * key.alpha) << 24 | mixed;
    }
  }
}

}  // namespace

SDL_Surface* bakeShape(const ShapeKey& key) {
  const int w = std::max(key.width, 1), h = std::max(key.height, 1);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, bakedPixelFormat());
  if (!surface) return nullptr;
  const float r = key.shape != BakedShape::Circle && key.shape != BakedShape::RoundedRect ? 0.0f
                  : key.shape == BakedShape::Circle
                      ? std::min(w, h) * 0.5f
                      : static_cast<float>(std::min(key.radius, std::min(w, h) / 2));
  SDL_LockSurface(surface);
  if (!key.hasGradient &&
      (key.shape == BakedShape::RoundedRect || key.shape == BakedShape::Circle)) {
    fillRoundedBox(surface, w, h, r, key.rgb & 0x00FFFFFFu, key.alpha);
    SDL_UnlockSurface(surface);
    return surface;
  }
  // A gradient rectangle is a rounded box with no corners: every pixel fully covered.
  if (key.hasGradient && (key.shape == BakedShape::RoundedRect || key.shape == BakedShape::Circle ||
                          key.shape == BakedShape::Rect)) {
    fillGradientBox(surface, key, w, h, r);
    SDL_UnlockSurface(surface);
    return surface;
  }
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < w; ++x) {
      float coverage = 1.0f;
      if (key.shape == BakedShape::Star)
        coverage = starCoverage(x, y, std::min(w, h));
      else if (key.shape == BakedShape::LineProfile)
        coverage = lineProfileCoverage(x, w);
      else if (key.shape != BakedShape::Rect)
        coverage = roundedBoxCoverage(x + 0.5f, y + 0.5f, float(w), float(h), r);
      // Straight alpha, the colour kept even where clear, so filtering never pulls in a fringe.
      uint32_t rgb = key.rgb & 0x00FFFFFFu;
      if (key.hasGradient) {
        const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
        coverage *= gradientChannel(key.gradient, 24, u, v);
        uint32_t mixed = 0;
        for (int shift : {16, 8, 0}) {
          const float base = static_cast<float>((key.rgb >> shift) & 0xFFu);
          mixed |= roundNonNegative(base * gradientChannel(key.gradient, shift, u, v)) << shift;
        }
        rgb = mixed;
      }
      row[x] = roundNonNegative(coverage * key.alpha) << 24 | rgb;
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace engine
