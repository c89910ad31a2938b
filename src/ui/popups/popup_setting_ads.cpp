// The settings popup's ads switch (the component in popup_setting.h).
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/popups/popup_setting.h"

namespace {

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

}  // namespace

void PopupSetting::onEnable() {
  ShowAdsSwitch();
  ShowComfort();
  // The arrow keys start again from the top each time the popup opens.
  focusRow_ = -1;
  placeRowFocus();
}

void PopupSetting::ShowAdsSwitch() {
  GameAds* ads = GameContext::current().ads;
  const bool on = !ads || ads->AdsEnabled();
  setActive(adsOn, on);
  setActive(adsTxtOn, on);
  setActive(adsOff, !on);
  setActive(adsTxtOff, !on);
}

void PopupSetting::BtnAdsPointerUp() {
  GameAds* ads = GameContext::current().ads;
  if (!ads) return;
  const bool on = !ads->AdsEnabled();
  ads->SetAdsEnabled(on);
  if (saveAdsSwitch) saveAdsSwitch(on);
  ShowAdsSwitch();
}
