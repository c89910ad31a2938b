/*
 * Runs the scale and fade tweens that popups share. Each movement first kills the tween running on
 * its target, so when an opening interrupts a closing, or the reverse, one tween is left in
 * charge.
 */
#include "ui/popups/popup_motion.h"

#include <utility>

#include "engine/ease.h"
#include "engine/image.h"
#include "engine/tween.h"
#include "engine/view.h"

namespace popups {

engine::Image* DimmingImage(engine::View* groupPopup) {
  return groupPopup ? groupPopup->getComponent<engine::Image>() : nullptr;
}

void PopIn(engine::View* panel) {
  if (!panel) return;
  engine::tween::kill(panel);
  panel->setScale(0.0f);
  engine::tween::sequence()
      .append(engine::tween::scale(panel, 1.05f, 0.25f).ease(engine::Ease::OutSine))
      .append(engine::tween::scale(panel, 1.0f, 0.1f).ease(engine::Ease::InSine))
      .setTarget(panel);
}

void DimIn(engine::View* groupPopup, engine::Color active) {
  if (!groupPopup) return;
  // The holder is shown even when it has no image to fade.
  groupPopup->setActive(true);
  engine::Image* dim = DimmingImage(groupPopup);
  if (!dim) return;
  engine::tween::kill(dim);
  // Starts from clear even if a fade-out was only halfway.
  dim->color = engine::Color::clear();
  engine::tween::color(dim, active, 0.25f).ease(engine::Ease::InSine);
}

void DimOut(engine::View* groupPopup) {
  engine::Image* dim = DimmingImage(groupPopup);
  if (!dim) return;
  engine::tween::kill(dim);
  // Lasts as long as PopOut's shrink, so a caller can hide the holder in PopOut's `then` without
  // cutting the fade short.
  engine::tween::color(dim, engine::Color::clear(), 0.25f).ease(engine::Ease::InSine);
}

void PopOut(engine::View* panel, std::function<void()> then) {
  if (!panel) {
    if (then) then();
    return;
  }
  engine::tween::kill(panel);
  engine::tween::scale(panel, 0.0f, 0.25f).ease(engine::Ease::InSine).onComplete(std::move(then));
}

}  // namespace popups
