#pragma once
// Layouts place the active children of their view every frame (animation phase) and on
// apply(). Children are placed from the start edge: the top for vertical rows and grids, the
// left for horizontal rows; with fitContent the view's own size follows the content along
// the layout direction.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class RowLayout : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Align { Start, Center, End };  // along the axis, when the content is shorter
  Axis axis = Axis::Vertical;
  float spacing = 0;
  Padding padding;
  Align align = Align::Start;
  bool fitContent = false;

  void apply();
  bool animates() const override { return true; }
  bool isAnimating() const override { return false; }  // follows its children's sizes
  void animate(float, float) override { apply(); }
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
};

class GridLayout : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  int columns = 4;  // fixed column count, filled row by row
  Padding padding;
  bool centerRows = true;  // the grid block is centred horizontally in the view
  bool fitContent = false;

  void apply();
  bool animates() const override { return true; }
  bool isAnimating() const override { return false; }  // follows its children's sizes
  void animate(float, float) override { apply(); }
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
};

}  // namespace engine
