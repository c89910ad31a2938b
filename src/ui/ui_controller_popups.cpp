// The screen controller's no-video notice (the settings popup is in popups/popup_setting.cpp).
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/popups/popup_motion.h"
#include "ui/popups/popup_no_video.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

// --- No-video notice -------------------------------------------------------------------------

void UIController::ShowPopupNoRewardAds() {
  if (!popupNoRewardAds) {
    // Without a notice template there is nothing to show.
    engine::log::plain("no-video notice: not available in this build");
    return;
  }
  // Over a popup the dimming is already there and stays; alone, the notice brings it and takes
  // it away again, or it would stay over the screen and catch every tap.
  const bool ownsDimming = groupPopup && !groupPopup->activeSelf();
  if (ownsDimming) popups::DimIn(groupPopup, groupPopupColorActive);
  // Beside the dimming layer rather than under it, so the notice keeps its own drawing order
  // above the popup that asked for the video.
  engine::View* notice = engine::View::instantiate(*popupNoRewardAds, view());
  notice->setAsLastSibling();
  notice->setScale(1.0f);
  engine::View* panel = notice->childCount() > 0 ? notice->child(0) : nullptr;
  if (panel) panel->setScale(0.0f);
  // The popup that asked gives the notice its place, so two headers never stack.
  engine::View* below = OpenPopupPanel();
  if (below) popups::PopOut(below, {});
  if (auto* popup = notice->getComponent<PopupNoRewardAds>()) {
    popup->dimming = ownsDimming ? groupPopup : nullptr;
    popup->below = below;
  }
  notice->setActive(true);
  if (GameContext::current().sound) GameContext::current().sound->PopupOpenClose();
  popups::PopIn(panel);
}
