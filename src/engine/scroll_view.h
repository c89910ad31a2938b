#pragma once
// A vertical scrolling list: the ScrollView's view is the viewport (its rectangle clips what
// is drawn and hit inside it) and `content` a child whose height is the list's length. At
// normalized position 1 the content's top edge sits at the viewport's top; at 0 its bottom
// edge sits at the viewport's bottom. Dragging (past a small threshold, which cancels the
// press on a button inside) and the mouse wheel scroll it; scrollEnabled switches both off.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class ScrollView : public Component {
 public:
  View* content = nullptr;
  bool scrollEnabled = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting
  float wheelStep = 120;            // layout units per wheel notch
  static constexpr float kDragThreshold = 10;

  // 1 = top, 0 = bottom; 1 when the content fits.
  float normalizedPosition() const;
  void setNormalizedPosition(float value);
  // How far the content is scrolled down from the top, in layout units.
  float offset() const;
  void setOffset(float offset);
  float maxOffset() const;
  void stopMovement() { velocity_ = 0; }

  // The input router's side.
  void beginDrag(Vec2 canvasPoint);
  void drag(Vec2 canvasPoint);
  void endDrag();
  void wheel(float notches);  // positive scrolls up (towards the top)
  bool isDragging() const { return dragging_; }

  void awake() override { place(); }
  bool animates() const override { return true; }
  bool isAnimating() const override { return dragging_ || velocity_ != 0; }
  void animate(float deltaTime, float unscaledDeltaTime) override;
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const CloneMap& map) override { map.remap(content); }

 private:
  void place();
  float offset_ = 0;
  bool dragging_ = false;
  float lastY_ = 0;
  float velocity_ = 0;  // layout units per second, + scrolls down the list
  float dragDelta_ = 0;
};

}  // namespace engine
