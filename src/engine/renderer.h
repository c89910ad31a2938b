#pragma once
// What the app draws with once per frame; engine/draw_list.h says what to draw.
#include <string>

#include "engine/math.h"

namespace engine {

class View;

// What fills the output beside the canvas (and under what the scene leaves bare): a colour, or
// the mean colour of a picture times that colour, so the bars continue the screen's background.
struct Letterbox {
  Color color = Color::hex(0x1B1D2A);
  std::string picture;  // resource name; empty: the colour alone
  bool operator==(const Letterbox&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // canvasSize: layout units (1080 wide, height from the window's aspect).
  virtual void render(const View& root, Vec2 canvasSize) = 0;
  // A hint that a picture (a resource name) will be drawn soon, so its file can be read ahead.
  virtual void prefetchPicture(const std::string& /*name*/) {}
  // A renderer whose output stays on screen until the next frame (a window's) is handed only
  // frames that differ from the last one it drew; one that must see every frame says so.
  virtual bool drawsEveryFrame() const { return false; }
  // The last frame showed something in an interim form (a widget copied stretched while it
  // moved, a costlier bake still to come): it wants a few more frames once the scene is still.
  virtual bool settling() const { return false; }
  // What was drawn is gone from the output (the window was exposed or resized): draw it whole.
  virtual void outputLost() {}

  Letterbox letterbox;  // the app hands its own on before each frame
};

}  // namespace engine
