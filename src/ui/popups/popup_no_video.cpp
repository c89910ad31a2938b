#include "ui/popups/popup_no_video.h"

#include "engine/button.h"
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/popups/popup_motion.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

// A copy starts with the template's pointers, so these four are turned to the copy's own parts.
// dimming is left as it is, being shared and not part of the copy.
void PopupNoRewardAds::remapReferences(const engine::CloneMap& map) {
  map.remap(btnOk);
  map.remap(btnExit);
  map.remap(backdrop);
  map.remap(panel);
}

void PopupNoRewardAds::awake() {
  if (bound_) return;
  bound_ = true;
  if (btnOk) btnOk->onClick.add(this, &PopupNoRewardAds::BtnOkClick);
  if (btnExit) btnExit->onClick.add(this, &PopupNoRewardAds::BtnExitClick);
}

void PopupNoRewardAds::BtnOkClick() {
  if (closing_) return;
  if (GameContext::current().sound) GameContext::current().sound->BtnClick();
  auto exit = [this] { BtnExitClick(); };
  if (UIController* ui = UIController::Ins(); ui && btnOk)
    ui->BtnScaleOnClick(btnOk->view(), 0.7f, 0.5f, exit);
  else
    exit();
}

void PopupNoRewardAds::BtnExitClick() {
  if (closing_) return;
  closing_ = true;
  if (SoundController* sound = GameContext::current().sound) {
    sound->BtnClick();
    sound->PopupClose();
  }
  if (backdrop) {
    engine::tween::kill(backdrop);
    engine::tween::color(backdrop, engine::Color::clear(), 0.25f).ease(engine::Ease::InSine);
  }
  popups::DimOut(dimming);
  popups::PopOut(panel, [this] {
    if (dimming) dimming->setActive(false);
    if (below) popups::PopIn(below);
    view()->destroy();
  });
}
