#pragma once
// Soft landscapes for the member pictures: a sky in the theme's colours, a sun or moon, and
// rolling ridges that darken towards the front, with a motif per theme (peaks, dunes, trees,
// water, stars, a rainbow, mist, snow, flowers). The same scene is drawn at any size and for
// any window onto it, so a thumbnail is the middle of the background, not a squeezed copy.
#include <cstdint>
#include <string>

#include "canvas.h"

namespace art {

enum class Motif {
  Hills,
  Peaks,
  Mesas,
  Dunes,
  Forest,
  Grove,
  Water,
  Reflect,
  Beach,
  Stars,
  Rainbow,
  Clouds,
  Mist,
  Snow,
  Flowers
};

struct LandscapeStyle {
  Col theme;
  Motif motif = Motif::Hills;
  int variant = 1;  // 1 morning, 2 day, 3 golden hour, 4 evening
  uint32_t seed = 1;
};

// The style of a member picture key such as "forest_2": the motif from the part before the
// last '_', the variant from the number after it; `theme` is the theme's colour.
LandscapeStyle styleFor(const std::string& key, Col theme);

// The scene is 1 unit wide and kSceneHeight tall (a 9:16 portrait); the canvas shows the rows
// from viewTop to viewTop + viewHeight.
inline constexpr float kSceneHeight = 16.0f / 9.0f;
void drawLandscape(Canvas& canvas, const LandscapeStyle& style, float viewTop = 0,
                   float viewHeight = kSceneHeight);

}  // namespace art
