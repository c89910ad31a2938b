/*
 * Moves the view's direct children by small steps each frame, with quiet_ shared between
 * animate(), which counts input-free time in it, and isAnimating(), which stops asking for frames
 * once it reaches kDriftSeconds.
 */
#include "ui/drift_decoration.h"

#include <cmath>

#include "engine/engine_context.h"
#include "engine/input.h"
#include "engine/view.h"
#include "game/accessibility.h"

namespace {
bool anyKeyPressed() {
  for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
    if (engine::current().input.keyPressed(static_cast<engine::Key>(k))) return true;
  return false;
}
}  // namespace

void DriftDecoration::animate(float deltaTime, float) {
  engine::View* v = view();
  if (!v || accessibility::ReducedMotion()) return;
  const bool input = engine::current().input.pointerPressedThisFrame() ||
                     engine::current().input.pointerMovedThisFrame() ||
                     engine::current().input.pointerHeld() ||
                     !engine::current().input.textThisFrame().empty() || anyKeyPressed();
  // Reset before the test below, so a touch after a rest moves the flakes in that same frame.
  quiet_ = input ? 0 : quiet_ + deltaTime;
  // Resting: frames that run for something else leave the flakes where they are.
  if (quiet_ >= kDriftSeconds) return;
  time_ += deltaTime;
  const float half = height / 2;
  for (size_t i = 0; i < v->childCount(); ++i) {
    engine::View* flake = v->child(i);
    // A flake 20 wide gets 0.5 + 20/40 = 1 and falls at fallSpeed; one 40 wide gets 1.5.
    const float depth = 0.5f + flake->size().x / 40.0f;  // larger flakes are nearer and faster
    engine::Vec3 p = flake->localPosition();
    const float phase = static_cast<float>(i) * 1.7f;
    p.y -= fallSpeed * depth * deltaTime;
    p.x += std::cos(time_ * 0.8f + phase) * sway * deltaTime;
    // Adding the height keeps the overshoot: with a band of 1920, a flake at -965 comes back at
    // 955.
    if (p.y < -half) p.y += height;
    flake->setLocalPosition(p);
    if (spin != 0)
      flake->setRotation(flake->rotation() + spin * deltaTime * (i % 2 ? 1.0f : -1.0f));
  }
}

bool DriftDecoration::isAnimating() const {
  return quiet_ < kDriftSeconds && !accessibility::ReducedMotion();
}
