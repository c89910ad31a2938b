// The settings popup: the screen controller's handlers that open and close it and flip its
// music and sound switches (the component in popup_setting.h only names the parts).
#include "engine/ease.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "ui/popups/popup_motion.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"

namespace {

// Accepts null, so a scene without one of the optional views needs no check at the call.
void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

}  // namespace

// --- Settings popup ------------------------------------------------------------------------

void UIController::BtnSettingOnClick() {
  if (isChangeUI || settingOpen_) return;
  takeLock();
  // Set before the button animation rather than in its callback, so a second press during the
  // animation is refused above.
  settingOpen_ = true;
  BtnScaleOnClick(btnSetting, 0.8f, 0.6f, [this] {
    if (engine::Image* dim = popups::DimmingImage(groupPopup)) {
      // A fade-out from a recent close may still be running; left alive, it would write the same
      // colour as the new fade-in.
      engine::tween::kill(dim);
      // Cleared before the group is shown, so the dim starts transparent instead of flashing at
      // its old colour.
      dim->color = engine::Color::clear();
      groupPopup->setActive(true);
      engine::tween::color(dim, groupPopupColorActive, 0.25f).ease(engine::Ease::InSine);
    } else {
      setActive(groupPopup, true);
    }
    if (!popupSetting) return;
    engine::View* panel = popupSetting->childCount() > 0 ? popupSetting->child(0) : nullptr;
    // The panel starts at nothing before the popup becomes visible, ready for PopIn to grow it.
    if (panel) panel->setScale(0.0f);
    // Last among its siblings, so it is drawn over the other popups of its parent.
    popupSetting->setAsLastSibling();
    popupSetting->setActive(true);
    if (GameContext::current().sound) GameContext::current().sound->PopupOpenClose();
    popups::PopIn(panel);
  });
}

void UIController::BtnCloseSetting() {
  if (!settingOpen_) return;
  // Cleared before the animation, since the hide step reads this flag when the shrinking ends to
  // tell whether the popup was opened again.
  settingOpen_ = false;
  if (GameContext::current().sound) GameContext::current().sound->PopupOpenClose();
  if (engine::Image* dim = popups::DimmingImage(groupPopup)) {
    engine::tween::kill(dim);
    engine::tween::color(dim, engine::Color::clear(), 0.25f).ease(engine::Ease::InSine);
  }
  engine::View* panel =
      popupSetting && popupSetting->childCount() > 0 ? popupSetting->child(0) : nullptr;
  auto hide = [this] {
    // Opened again while closing: the new opening keeps the popup.
    if (settingOpen_) return;
    setActive(popupSetting, false);
    setActive(groupPopup, false);
  };
  // With no panel to shrink there is no completion to wait for, so the views are hidden at once.
  if (!panel) {
    hide();
    return;
  }
  engine::tween::kill(panel);
  engine::tween::scale(panel, 0.0f, 0.25f).ease(engine::Ease::InSine).onComplete(hide);
}

// --- Switches ------------------------------------------------------------------------------

void UIController::SetSwitches() {
  // A missing key counts as on; a stored value other than 1 counts as off.
  const bool music = prefs().getInt("Music", 1) == 1;
  const bool sound = prefs().getInt("Sound", 1) == 1;
  setActive(musicOn, music);
  setActive(txtMusicOn, music);
  setActive(musicOff, !music);
  setActive(txtMusicOff, !music);
  setActive(soundOn, sound);
  setActive(txtSoundOn, sound);
  setActive(soundOff, !sound);
  setActive(txtSoundOff, !sound);
}

void UIController::BtnMusicPointerUp() {
  // The new value is stored before the sound controller is called, because RefreshMusicVolume
  // reads "Music" itself. The volume is refreshed before resuming, as it may still be 0 from the
  // time the music was off.
  if (prefs().getInt("Music", 1) == 1) {
    prefs().setInt("Music", 0);
    if (GameContext::current().sound) GameContext::current().sound->StopBgMusic();
  } else {
    prefs().setInt("Music", 1);
    // Heard at once even when the game started with music off (and so silent).
    if (GameContext::current().sound) {
      GameContext::current().sound->RefreshMusicVolume();
      GameContext::current().sound->StartBgMusic();
    }
  }
  SetSwitches();
}

void UIController::BtnSoundPointerUp() {
  // No call to the sound controller is needed: PlaySound reads "Sound" for each effect, so the
  // next one follows the new value.
  prefs().setInt("Sound", prefs().getInt("Sound", 1) == 1 ? 0 : 1);
  SetSwitches();
}
