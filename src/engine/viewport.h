#pragma once
// Where the portrait canvas sits in the output. The canvas is 1080 layout units wide; its height
// follows the output's aspect when the scene is built, kept between a 9:16 and a 9:21 shape
// (the screens are laid out for those), so a wide or very tall window still gets a phone-shaped
// play area. The canvas is then always scaled to fit the output whole and centred; what it
// does not fill is a bar of one colour on two sides.
//
// Three coordinate spaces meet here:
//  - window units: what the window manager and mouse events use (may differ from pixels on a
//    high-density screen);
//  - output pixels: what the renderer draws into;
//  - canvas units: layout units with the origin at the canvas's top-left and y pointing down;
//  - scene units: the view tree's canvas space, layout units with the origin at the canvas
//    centre and y pointing up (see engine/view.h).
#include "engine/affine.h"
#include "engine/math.h"

namespace engine {

constexpr float kMinCanvasHeight = 1920.0f;  // 9:16
constexpr float kMaxCanvasHeight = 2520.0f;  // 9:21

struct Viewport {
  int outputWidth = 540;
  int outputHeight = 960;
  float canvasWidth = kCanvasWidth;
  float canvasHeight = 1920.0f;
  float scale = 0.5f;    // output pixels per canvas unit
  float offsetX = 0.0f;  // output pixel of the canvas's left edge
  float offsetY = 0.0f;  // output pixel of the canvas's top edge

  // Picks the canvas height for the output's aspect and centres the canvas in it. A zero or
  // negative size is treated as 1 x 1 so a minimised window never divides by zero.
  static Viewport forOutput(int outputWidth, int outputHeight);
  // A canvas of a given size (layout units) centred and scaled into the output.
  static Viewport fit(int outputWidth, int outputHeight, Vec2 canvasSize);

  Vec2 outputToCanvas(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
  }
  Vec2 canvasToOutput(Vec2 unit) const {
    return {offsetX + unit.x * scale, offsetY + unit.y * scale};
  }
  bool containsCanvasPoint(Vec2 unit) const {
    return unit.x >= 0 && unit.y >= 0 && unit.x < canvasWidth && unit.y < canvasHeight;
  }
  Vec2 outputToScene(Vec2 pixel) const {
    const Vec2 c = outputToCanvas(pixel);
    return {c.x - canvasWidth * 0.5f, canvasHeight * 0.5f - c.y};
  }
  // The map from scene units to output pixels (y flips), for the renderer.
  Affine sceneToOutput() const {
    return {scale,
            0,
            0,
            -scale,
            offsetX + canvasWidth * 0.5f * scale,
            offsetY + canvasHeight * 0.5f * scale};
  }
  // Pixel extent of the canvas in the output (the part between the bars).
  float pixelWidth() const { return canvasWidth * scale; }
  float pixelHeight() const { return canvasHeight * scale; }
};

// Window units to output pixels: a high-density output has more pixels than window units.
Vec2 windowToOutput(Vec2 window, int windowWidth, int windowHeight, int outputWidth,
                    int outputHeight);

}  // namespace engine
