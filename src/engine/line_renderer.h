#pragma once
// A polyline through points, drawn with a width and a colour that runs from start to end.
// Points are world positions (world units) when useWorldSpace, otherwise local layout
// positions of the view. Widths are layout units.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;
  bool useWorldSpace = true;
  Color startColor = Color::white();
  Color endColor = Color::white();
  float startWidth = 10, endWidth = 10;
  bool roundJoins = true;

  int positionCount() const { return static_cast<int>(points.size()); }
  void setPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  // Out-of-range indexes are ignored (reads give the origin).
  void setPosition(int i, Vec3 p);
  Vec3 getPosition(int i) const;
  // The points on the canvas (layout units, canvas centre origin).
  std::vector<Vec2> canvasPoints() const;

  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
};

}  // namespace engine
