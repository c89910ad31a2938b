#pragma once
// The settings popup: a panel (its first child) with the music and sound switches and their
// volumes, the text size, high contrast and reduced motion, the statistics and ads switches,
// the About line and a close button. The music and sound switches and the close button are the
// screen controller's handlers (BtnMusicPointerUp, BtnSoundPointerUp, BtnCloseSetting, in
// popup_setting.cpp); the ads switch is this component's own (popup_setting_ads.cpp): it turns
// the ads manager's switch and keeps it in the settings file. The comfort settings and the
// keyboard walk over the rows are in popup_setting_comfort.cpp.
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/input.h"

namespace engine {
class Text;
class View;
}  // namespace engine
class AccessibilityLook;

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

  // --- Comfort settings (popup_setting_comfort.cpp) -----------------------------------------
  engine::Text* txtMusicVolume = nullptr;
  engine::Text* txtSoundVolume = nullptr;
  engine::Text* txtUiScale = nullptr;
  engine::View* btnUiScale = nullptr;  // the text size row
  engine::View* contrastOn = nullptr;
  engine::View* contrastOff = nullptr;
  engine::View* txtContrastOn = nullptr;
  engine::View* txtContrastOff = nullptr;
  engine::View* motionOn = nullptr;
  engine::View* motionOff = nullptr;
  engine::View* txtMotionOn = nullptr;
  engine::View* txtMotionOff = nullptr;
  // The rows in keyboard order (each view carries the row's Button) and the frame that marks
  // the one the arrow keys are on.
  std::vector<engine::View*> rows;
  engine::View* rowFocus = nullptr;
  AccessibilityLook* look = nullptr;  // applies a changed look at once

  void onEnable() override;
  void BtnAdsPointerUp();
  // Shows the ads switch as the ads manager has it (on when there is no manager).
  void ShowAdsSwitch();

  void BtnMusicVolume(int dir);
  void BtnSoundVolume(int dir);
  void BtnUiScale(int dir);
  void BtnContrastPointerUp();
  void BtnMotionPointerUp();
  // Shows the volumes, the text size and the two comfort switches as stored.
  void ShowComfort();
  // Up and Down walk the rows; Left and Right turn the row's value down or up (a switch: off
  // or on); Space flips the row's switch. Returns whether the key was used.
  bool OnKey(engine::Key key);

 private:
  void placeRowFocus();
  void stepRow(int dir);
  int focusRow_ = -1;
};
