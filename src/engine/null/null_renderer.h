#pragma once
// Draws nothing; counts frames and can build the draw list so tests see what would show.
#include <vector>

#include "engine/draw_list.h"
#include "engine/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  void render(const View& root, Vec2 canvasSize) override;
  // Headless runs and tests step frame by frame; each one counts.
  bool drawsEveryFrame() const override { return true; }
  int frames() const { return frames_; }
  bool buildsDrawList = false;
  const std::vector<DrawItem>& lastDrawList() const { return items_; }

 private:
  int frames_ = 0;
  std::vector<DrawItem> items_;
};

}  // namespace engine
