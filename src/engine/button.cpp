/*
 * Decides whether a point hits a button and passes clone remapping on to its callbacks.
 */
#include "engine/button.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/view.h"

namespace engine {

bool Button::hitTest(Vec2 canvasPoint) const {
  const View* v = view();
  if (!v) return false;
  bool circle = hitShape == HitShape::Circle;
  if (hitShape == HitShape::Auto) {
    const Image* img = v->getComponent<Image>();
    circle = img && img->shape == ImageShape::Circle;
  }
  if (!circle) return v->containsCanvasPoint(canvasPoint);
  Vec2 p = v->canvasToLocal(canvasPoint);
  // Half the shorter side: at 100 by 60, r is 30 and (25, 20) misses, as 1025 > 900.
  float r = std::min(v->size().x, v->size().y) * 0.5f;
  return p.x * p.x + p.y * p.y <= r * r;
}

void Button::remapReferences(const CloneMap& map) {
  // A callback added to the class must be listed here too.
  for (Callback* cb : {&onClick, &onPointerDown, &onPointerUp, &onPointerEnter, &onPointerExit})
    cb->remap(map);
}

}  // namespace engine
