#pragma once
// The settings popup's analytics switch: whether play statistics are recorded (and sent, when
// an address is set). Flipping it applies at once and is kept in the settings file; A flips it
// from the keyboard while the popup is open.
#include <string_view>

#include "engine/behaviour.h"

namespace engine {
class View;
}

class AnalyticsSwitch : public engine::Behaviour {
 public:
  // Shows the current state each time the popup opens.
  void onEnable() override { SetSwitch(); }
  void onText(std::string_view text) override;

  void BtnAnalyticsPointerUp();
  void SetSwitch();

  engine::View* analyticsOn = nullptr;
  engine::View* analyticsOff = nullptr;
  engine::View* txtAnalyticsOn = nullptr;
  engine::View* txtAnalyticsOff = nullptr;
};
