#pragma once
// The privacy policy notice of the first start: nothing else responds until it is accepted.
// Accept hands over to the screen controller (HidePolicy), which stores "Policy" = 1 and
// starts the loading; the text itself is a button that opens the policy page.
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Button;
}

class PolicyPopup : public engine::Behaviour {
 public:
  // The policy page; a setting of the build.
  static constexpr const char* kPolicyUrl = "https://crosswheel.github.io/privacy.html";

  void start() override;  // binds ButtonAccept and Content

  void Accept();
  void OpenContent();

  engine::Button* ButtonAccept = nullptr;
  engine::Button* Content = nullptr;
  std::string policyUrl = kPolicyUrl;

 private:
  bool bound_ = false;
};
