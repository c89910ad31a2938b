// The screen controller's no-video notice (the settings popup is in popups/popup_setting.cpp).
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "ui/popups/popup_motion.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

// --- No-video notice -------------------------------------------------------------------------

void UIController::ShowPopupNoRewardAds() {
  if (!popupNoRewardAds) {
    // Without a notice template there is nothing to show.
    engine::log::plain("no-video notice: not available in this build");
    return;
  }
  if (engine::Image* dim = popups::DimmingImage(groupPopup)) {
    engine::tween::kill(dim);
    dim->color = engine::Color::clear();
    groupPopup->setActive(true);
    engine::tween::color(dim, groupPopupColorActive, 0.25f).ease(engine::Ease::InSine);
  }
  engine::View* notice =
      engine::View::instantiate(*popupNoRewardAds, groupPopup ? groupPopup : view());
  notice->setScale(1.0f);
  engine::View* panel = notice->childCount() > 0 ? notice->child(0) : nullptr;
  notice->setActive(true);
  if (SoundController::Ins()) SoundController::Ins()->PopupOpenClose();
  popups::PopIn(panel);
}
