#pragma once
// What the app draws with once per frame; engine/draw_list.h says what to draw.
#include "engine/math.h"

namespace engine {

class View;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // canvasSize: layout units (1080 wide, height from the window's aspect).
  virtual void render(const View& root, Vec2 canvasSize) = 0;
};

}  // namespace engine
