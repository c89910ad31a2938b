/*
 * Scrolls a content view under a viewport by turning one clamped offset into the content's local
 * y. Dragging, the wheel and the position setters all go through setOffset() and place(). drag()
 * also sums its movement, which animate() turns into a velocity once per frame; after endDrag()
 * that velocity carries on as a coast if inertia is on.
 */
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/view.h"

namespace engine {

// The content's local y at offset 0: its top edge on the viewport's top edge.
static float restY(const View& viewport, const View& content) {
  // For a viewport 400 high and content 1000 high this gives -300; at the largest offset, 600, the
  // content's y is 300.
  return viewport.size().y / 2 - content.size().y / 2;
}

float ScrollView::maxOffset() const {
  if (!content || !view()) return 0;
  return std::max(0.0f, content->size().y - view()->size().y);
}

float ScrollView::offset() const { return offset_; }

void ScrollView::setOffset(float value) {
  offset_ = value;
  place();
}

void ScrollView::place() {
  offset_ = std::clamp(offset_, 0.0f, maxOffset());
  if (!content || !view()) return;
  Vec3 p = content->localPosition();
  p.y = restY(*view(), *content) + offset_;
  content->setLocalPosition(p);
}

float ScrollView::normalizedPosition() const {
  float m = maxOffset();
  return m > 0 ? std::clamp(1 - offset() / m, 0.0f, 1.0f) : 1.0f;
}

void ScrollView::setNormalizedPosition(float value) {
  velocity_ = 0;
  setOffset((1 - std::clamp(value, 0.0f, 1.0f)) * maxOffset());
}

void ScrollView::beginDrag(Vec2 canvasPoint) {
  if (!scrollEnabled) return;
  dragging_ = true;
  lastY_ = canvasPoint.y;
  velocity_ = 0;
  dragDelta_ = 0;
}

void ScrollView::drag(Vec2 canvasPoint) {
  if (!dragging_) return;
  if (!scrollEnabled) {
    dragging_ = false;
    return;
  }
  float dy = canvasPoint.y - lastY_;
  lastY_ = canvasPoint.y;
  // Screen motion maps to the content through the viewport's scale.
  float s = view() ? view()->localToCanvas().scaleMagnitude().y : 1.0f;
  // Dividing by a scale near zero would blow the movement up, so it is then left as it is.
  if (s > 1e-6f) dy /= s;
  setOffset(offset() + dy);
  dragDelta_ += dy;
}

void ScrollView::endDrag() { dragging_ = false; }

void ScrollView::wheel(float notches) {
  if (!scrollEnabled) return;
  velocity_ = 0;
  setOffset(offset() - notches * wheelStep);
}

void ScrollView::animate(float, float unscaledDeltaTime) {
  if (!content) return;
  const float dt = unscaledDeltaTime;
  if (!scrollEnabled) {
    velocity_ = 0;
  } else if (dragging_) {
    // Half old, half new: 8 units in 0.016 s from rest give 250, and holding still halves that
    // each frame, so a pause before release fades the fling.
    if (dt > 0) velocity_ = velocity_ * 0.5f + (dragDelta_ / dt) * 0.5f;
    dragDelta_ = 0;
  } else if (inertia && std::fabs(velocity_) > 1.0f && dt > 0) {
    float before = offset();
    setOffset(before + velocity_ * dt);
    // Raising the rate to dt makes the slowdown independent of the frame rate.
    velocity_ *= std::pow(decelerationRate, dt);
    float after = offset();
    if (after <= 0 || after >= maxOffset()) velocity_ = 0;
  } else {
    velocity_ = 0;
  }
  // Content that grew or shrank keeps its top edge and stays inside the scroll range.
  place();
}

}  // namespace engine
