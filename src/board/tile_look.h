#pragma once
// How a hidden answer square looks on the board: a translucent face with a rim of the opposite
// shade. The face alone melts into a pale sky (light squares) or a night picture (dark ones);
// the rim keeps the square's edge visible on whatever the member picture puts behind it.
#include "engine/math.h"

struct HiddenTileLook {
  engine::Color face;
  engine::Color rim;
};

inline constexpr float kHiddenTileRimWidth = 6;  // layout units around the face

// High contrast draws the rim half as wide again, so every answer square has a strong edge.
constexpr float HiddenTileRimWidth(bool highContrast) {
  return highContrast ? kHiddenTileRimWidth * 1.5f : kHiddenTileRimWidth;
}

// Light squares from shown level 9 on (and in the daily puzzle), where letters turn black. The
// rim is drawn under the face, so the face is a little denser than a plain veil would be.
constexpr HiddenTileLook HiddenTileLookFor(bool lightTiles) {
  return lightTiles
             ? HiddenTileLook{engine::Color::white().withAlpha(0.85f), engine::Color::hex(0x2B3141)}
             : HiddenTileLook{engine::Color::black().withAlpha(0.85f), engine::Color::white()};
}
