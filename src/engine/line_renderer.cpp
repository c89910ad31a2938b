/*
 * Guards point access by index and flattens the points to canvas positions, scaling world points
 * or applying the view's transform to local ones.
 */
#include "engine/line_renderer.h"

#include "engine/view.h"

namespace engine {

void LineRenderer::setPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) points[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::getPosition(int i) const {
  return i >= 0 && i < positionCount() ? points[static_cast<size_t>(i)] : Vec3{};
}

std::vector<Vec2> LineRenderer::canvasPoints() const {
  std::vector<Vec2> out;
  out.reserve(points.size());
  // Without a view there is no transform, so local points are scaled like world ones.
  if (useWorldSpace || !view()) {
    for (const Vec3& p : points)
      out.push_back({p.x * kLayoutUnitsPerWorldUnit, p.y * kLayoutUnitsPerWorldUnit});
  } else {
    Affine m = view()->localToCanvas();
    for (const Vec3& p : points) out.push_back(m.apply(p.xy()));
  }
  return out;
}

}  // namespace engine
