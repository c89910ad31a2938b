#pragma once
// The settings popup: a panel (its first child) with the music, sound and ads switches and a
// close button. The music and sound switches and the close button are the screen controller's
// handlers (BtnMusicPointerUp, BtnSoundPointerUp, BtnCloseSetting, in popup_setting.cpp); the
// ads switch is this component's own (popup_setting_ads.cpp): it turns the ads manager's switch
// and keeps it in the settings file.
#include <functional>

#include "engine/behaviour.h"

namespace engine {
class View;
}

class PopupSetting : public engine::Behaviour {
 public:
  engine::View* panel = nullptr;
  engine::View* btnMusic = nullptr;
  engine::View* btnSound = nullptr;
  engine::View* btnAds = nullptr;
  engine::View* adsOn = nullptr;
  engine::View* adsOff = nullptr;
  engine::View* adsTxtOn = nullptr;
  engine::View* adsTxtOff = nullptr;
  engine::View* btnClose = nullptr;
  // Keeps the ads switch for the next run; unset: it lasts for this run only.
  std::function<void(bool)> saveAdsSwitch;

  void onEnable() override;
  void BtnAdsPointerUp();
  // Shows the ads switch as the ads manager has it (on when there is no manager).
  void ShowAdsSwitch();
};
