#pragma once
// Shapes baked once into white, anti-aliased coverage masks that the renderer tints with the
// colour and alpha modulation of each copy. Baking is plain CPU work, separate from any
// renderer, so tests and the cache keys can reason about it alone.
#include <array>
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

enum class BakedShape { Rect, RoundedRect, Circle, Star, LineProfile };

struct ShapeKey {
  BakedShape shape = BakedShape::Rect;
  int width = 1;   // pixels
  int height = 1;  // pixels
  int radius = 0;  // corner radius in pixels (rounded rects only)
  // The colour baked into every pixel. White ones are tinted at copy time; a shape whose colour
  // holds still is baked in its colour, since an untinted copy takes SDL's fast blending path.
  uint32_t rgb = 0xFFFFFF;
  // The colour's alpha, multiplied into the coverage the same way.
  uint8_t alpha = 255;
  // A four-corner gradient (0xAARRGGBB: top-left, top-right, bottom-right, bottom-left) baked
  // into the pixels, so a gradient plate costs one copy instead of shaded geometry every frame.
  bool hasGradient = false;
  std::array<uint32_t, 4> gradient{};
  std::string cacheKey() const;
};

// Rounds a pixel extent up to a coarse step so a shape being scaled by a tween reuses a few
// textures instead of baking one per frame. Small sizes stay exact; above that the step is about
// 3 % of the size, which a linear-filtered copy hides (edges are a single soft pixel anyway).
int bucketPixels(float pixels);

// The key for a shape drawn at a pixel size, already bucketed and with the radius clamped to
// half the smaller side. A circle or star drawn into a non-square rect is baked square and
// stretched.
ShapeKey shapeKeyFor(BakedShape shape, float pixelWidth, float pixelHeight, float pixelRadius);

// A line's cross-section: width + 2 pixels across, one pixel tall, solid in the middle with a
// half-covered pixel at each side; mapped across a segment it softens the line's edges.
ShapeKey lineProfileKey(float pixelWidth);

// The pixel format of every baked surface: ARGB8888, the format SDL's software blitters have
// fast blending paths for (a frame of copies into an RGBA32 target costs several times more).
uint32_t bakedPixelFormat();

// A new surface in bakedPixelFormat() (key.rgb everywhere, alpha = coverage) the caller frees;
// nullptr if SDL cannot allocate it.
SDL_Surface* bakeShape(const ShapeKey& key);

// Coverage of the pixel whose centre is (px, py) for a rounded box of size w x h with corner
// radius r: 1 inside, 0 outside, a one-pixel ramp across the edge.
float roundedBoxCoverage(float px, float py, float w, float h, float r);

}  // namespace engine
