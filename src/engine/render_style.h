#pragma once
// How the renderer dresses what it draws, for players who need more contrast: a dark plate under
// every text (dark text turns light on it) and outlines drawn wider. The plain style draws the
// scene exactly as built. The current engine context holds the one in use.
#include "engine/math.h"

namespace engine {

struct RenderStyle {
  bool textPlates = false;
  Color plateColor = Color::hex(0x0E1018, 0.86f);
  float outlineScale = 1;     // outline widths are multiplied by this...
  float outlineMaxExtra = 0;  // ...but grow by at most this (the view's units), so a control
                              // parked just off the canvas stays off it

  static RenderStyle plain() { return {}; }
  static RenderStyle highContrast() { return {true, Color::hex(0x0E1018, 0.86f), 2.0f, 3.0f}; }
  bool operator==(const RenderStyle&) const = default;
};

}  // namespace engine
