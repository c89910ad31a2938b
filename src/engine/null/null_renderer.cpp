/*
 * Counts render calls and, when asked, builds the draw list.
 */
#include "engine/null/null_renderer.h"

namespace engine {

void NullRenderer::render(const View& root, Vec2) {
  ++frames_;
  if (buildsDrawList) buildDrawList(root, items_);
}

}  // namespace engine
