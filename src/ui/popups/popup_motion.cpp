#include "ui/popups/popup_motion.h"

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

}  // namespace popups
