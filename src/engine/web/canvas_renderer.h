#pragma once
// Draws the view tree into the page's canvas through the browser's 2D canvas (canvas.js): the
// draw list walked here, each item handed over with its map to output pixels; shapes, pictures
// (decoded by the browser), texts (the browser's text drawing in the DejaVu web font), lines
// and particles are drawn there; a playing video's picture is its <video> element, shown
// through the canvas (video.js). The canvas is scaled to fit and centred, the rest in the
// letterbox colour.
#include <vector>

#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/viewport.h"

namespace engine {

class CanvasRenderer : public Renderer {
 public:
  void render(const View& root, Vec2 canvasSize) override;
  void prefetchPicture(const std::string& name) override;
  // While the browser still decodes a picture a frame wanted, that frame lacks it: the app
  // keeps handing frames over until every such picture is in.
  bool settling() const override;
  // The output pixels the last frame was drawn at.
  const Viewport& viewport() const { return viewport_; }

 private:
  void drawImage(const DrawItem& item);
  void drawText(const DrawItem& item);
  void drawLine(const DrawItem& item);
  void drawParticles(const DrawItem& item);
  void applyClip(const std::optional<CanvasRect>& clip);
  // Pushes the item's map (view local units -> output pixels) into params_.
  void pushMap(const DrawItem& item);
  void pushColor(Color c);
  int pictureHandle(const std::string& name);

  Viewport viewport_;
  Affine sceneToOutput_;
  std::vector<DrawItem> items_;
  std::vector<float> params_;
  std::optional<CanvasRect> clip_;
};

}  // namespace engine
