/*
 * Runs one copy of the rate prompt from the first star tap to its own destruction. A star tap
 * enables the rate button; pressing that button plays its animation, then stores the rating, runs
 * onRated and closes through the same path as the exit button. The flag closing_ is set once and
 * never cleared, so late taps during the closing animation do nothing.
 */
#include "ui/popups/popup_rate.h"

#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/popups/popup_motion.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

// A fresh copy still points at the template's views; without this step awake would bind the
// template's stars and buttons instead of its own.
void PopupRate::remapReferences(const engine::CloneMap& map) {
  map.remap(lstStar);
  map.remap(btnRate);
  map.remap(btnExit);
  map.remap(panel);
}

void PopupRate::awake() {
  if (bound_) return;
  bound_ = true;
  for (size_t i = 0; i < lstStar.size(); ++i) {
    engine::View* star = lstStar[i]->view();
    auto* button = star->getComponent<engine::Button>();
    if (!button) button = star->addComponent<engine::Button>();
    // Ids count from 1 while the list counts from 0. The id is captured by value, so the handler
    // of the third star passes 3 and lights indices 0 to 2.
    const int id = static_cast<int>(i) + 1;
    button->onClick.add([this, id] { BtnStarClick(id); });
  }
  if (btnRate) btnRate->onClick.add(this, &PopupRate::BtnRateClick);
  if (btnExit) btnExit->onClick.add(this, &PopupRate::BtnExitClick);
}

void PopupRate::onEnable() {
  for (engine::Image* star : lstStar) star->color = imgOff;
  if (btnRate) {
    btnRate->interactable = false;
    btnRate->view()->setOpacity(0.5f);
  }
}

void PopupRate::BtnStarClick(int id) {
  if (closing_) return;
  // Stars above the tapped one keep their look: five then two leaves all five lit.
  for (int i = 0; i < id && i < static_cast<int>(lstStar.size()); ++i)
    lstStar[static_cast<size_t>(i)]->color = imgOn;
  if (btnRate) {
    btnRate->interactable = true;
    btnRate->view()->setOpacity(1.0f);
  }
}

void PopupRate::BtnRateClick() {
  if (closing_ || !btnRate || !btnRate->interactable) return;
  if (GameContext::current().sound) GameContext::current().sound->BtnClick();
  // Disabled before the animation starts, because the rating itself is stored only when the
  // animation ends.
  btnRate->interactable = false;  // one rating per prompt
  auto rated = [this] {
    engine::current().prefs.setInt("Rate", 1);
    if (onRated) onRated();
    BtnExitClick();
    if (UIController* controller = UIController::Ins())
      controller->ShowNotice("Thanks for rating!");
  };
  // Without a controller there is no animation to wait for, so the rating is completed at once.
  if (UIController* ui = UIController::Ins())
    ui->BtnScaleOnClick(btnRate->view(), 0.8f, 0.6f, rated);
  else
    rated();
}

void PopupRate::BtnExitClick() {
  if (closing_) return;
  closing_ = true;
  if (SoundController* sound = GameContext::current().sound) {
    sound->BtnClick();
    sound->PopupClose();
  }
  UIController* ui = UIController::Ins();
  // The dim belongs to the controller, not to this copy, so it is switched off for the next popup
  // rather than destroyed.
  engine::View* dim = ui ? ui->groupPopup : nullptr;
  popups::DimOut(dim);
  popups::PopOut(panel, [this, dim] {
    view()->destroy();
    if (dim) dim->setActive(false);
  });
}

void PopupRate::BtnPointerDown(engine::Image* img) {
  if (img) img->color = engine::Color::white();
}

void PopupRate::BtnPointerUp(engine::Image* img) {
  if (img) img->color = engine::Color::clear();
}
