#include "ui/accessibility_look.h"

#include <algorithm>

#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/subtree_scale.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/accessibility.h"

namespace {

struct Bounds {
  engine::Vec2 min{0, 0}, max{0, 0};
  void add(engine::Vec2 lo, engine::Vec2 hi) {
    min = {std::min(min.x, lo.x), std::min(min.y, lo.y)};
    max = {std::max(max.x, hi.x), std::max(max.y, hi.y)};
  }
};

// Where a view's origin sits in its parent's space (ignoring the parent's own scale).
engine::Vec2 offsetInParent(const engine::View* v) {
  const engine::View* parent = v->parent();
  const engine::Vec2 anchor = v->anchor();
  const engine::Vec2 room = parent ? parent->size() : engine::Vec2{0, 0};
  return {anchor.x * room.x + v->localPosition().x, anchor.y * room.y + v->localPosition().y};
}

// Everything drawn by the subtree, hidden states included, in the space of `v` (origin at its
// centre); `scale` and `at` carry the children's placement down the tree.
void collect(const engine::View* v, engine::Vec2 at, engine::Vec2 scale, Bounds& out) {
  if (v->getComponent<engine::Image>() || v->getComponent<engine::Text>()) {
    float rim = 0;
    if (const auto* img = v->getComponent<engine::Image>()) rim = img->outlineWidth;
    const engine::Vec2 half{(v->size().x / 2 + rim) * scale.x, (v->size().y / 2 + rim) * scale.y};
    out.add(at - half, at + half);
  }
  for (const auto& child : v->children()) {
    const engine::Vec2 off = offsetInParent(child.get());
    const engine::Vec2 s = child->scale();
    collect(child.get(), at + engine::Vec2{off.x * scale.x, off.y * scale.y},
            {scale.x * s.x, scale.y * s.y}, out);
  }
}

}  // namespace

float AccessibilityLook::FitScale(const engine::View* control, const engine::View* frame,
                                  float wanted) {
  if (!control || !frame || wanted <= 1) return 1;
  Bounds b;
  collect(control, {0, 0}, {1, 1}, b);
  // The control's centre in the frame, through the ancestors as built.
  engine::Vec2 centre{0, 0};
  for (const engine::View* v = control; v && v != frame; v = v->parent()) {
    engine::Vec2 off = offsetInParent(v);
    for (const engine::View* up = v->parent(); up && up != frame; up = up->parent())
      off = {off.x * up->scale().x, off.y * up->scale().y};
    centre = centre + off;
  }
  const engine::Vec2 half = frame->size() * 0.5f - engine::Vec2{kEdgeMargin, kEdgeMargin};
  float fit = wanted;
  auto limit = [&fit](float room, float reach) {
    if (reach > 1e-3f) fit = std::min(fit, room / reach);
  };
  limit(half.x - centre.x, b.max.x);
  limit(half.x + centre.x, -b.min.x);
  limit(half.y - centre.y, b.max.y);
  limit(half.y + centre.y, -b.min.y);
  return std::max(1.0f, fit);
}

void AccessibilityLook::Enlarge(engine::View* control, engine::View* frame) {
  if (!control || !frame) return;
  targets_.push_back({control, frame, 1});
  Apply();
}

void AccessibilityLook::Apply() {
  engine::current().renderStyle = accessibility::HighContrast()
                                      ? engine::RenderStyle::highContrast()
                                      : engine::RenderStyle::plain();
  const float wanted = accessibility::UiScale();
  for (Target& t : targets_) {
    // Measured at the built size, so the fit does not depend on the size shown before.
    engine::growSubtree(t.control, 1.0f / t.applied);
    const float next = FitScale(t.control, t.frame, wanted);
    engine::growSubtree(t.control, next);
    t.applied = next;
  }
}

float AccessibilityLook::AppliedScale(const engine::View* control) const {
  for (const Target& t : targets_)
    if (t.control == control) return t.applied;
  return 1;
}
