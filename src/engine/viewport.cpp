/*
 * Fits a canvas into an output at one uniform scale and centres it, and turns window points into
 * output pixels.
 */
#include "engine/viewport.h"

#include <algorithm>

namespace engine {

Viewport Viewport::forOutput(int outputWidth, int outputHeight) {
  const float w = static_cast<float>(std::max(outputWidth, 1));
  const float h = static_cast<float>(std::max(outputHeight, 1));
  // The canvas height follows the output's shape; once it is clamped, the shapes differ and bars
  // appear.
  return fit(outputWidth, outputHeight,
             {kCanvasWidth, std::clamp(kCanvasWidth * h / w, kMinCanvasHeight, kMaxCanvasHeight)});
}

Viewport Viewport::fit(int outputWidth, int outputHeight, Vec2 canvasSize) {
  Viewport v;
  v.outputWidth = std::max(outputWidth, 1);
  v.outputHeight = std::max(outputHeight, 1);
  const float w = static_cast<float>(v.outputWidth);
  const float h = static_cast<float>(v.outputHeight);
  v.canvasWidth = canvasSize.x > 0 ? canvasSize.x : kCanvasWidth;
  v.canvasHeight = canvasSize.y > 0 ? canvasSize.y : v.canvasWidth * h / w;
  // The smaller ratio keeps the whole canvas visible: 1000 by 500 in an output of 2000 by 2000
  // gets scale 2 and an offsetY of 500.
  v.scale = std::min(w / v.canvasWidth, h / v.canvasHeight);
  v.offsetX = (w - v.canvasWidth * v.scale) * 0.5f;
  v.offsetY = (h - v.canvasHeight * v.scale) * 0.5f;
  return v;
}

Vec2 windowToOutput(Vec2 window, int windowWidth, int windowHeight, int outputWidth,
                    int outputHeight) {
  // A window 800 wide with an output of 1600 doubles x; a window size of 0 leaves it unscaled.
  const float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / windowWidth : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / windowHeight : 1.0f;
  return {window.x * sx, window.y * sy};
}

}  // namespace engine
