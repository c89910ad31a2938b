#pragma once
// The notice that no video can be shown just now. It opens over the popup that asked for the
// video and closes by itself alone: the shared dimming stays for the popup below. Each notice
// is a copy of its template, destroyed when it closes.
#include <memory>

#include "engine/behaviour.h"

namespace engine {
class Button;
class Image;
class View;
}  // namespace engine

class PopupNoRewardAds : public engine::Behaviour {
 public:
  void awake() override;  // binds this copy's buttons

  void BtnOkClick();
  void BtnExitClick();
  bool isClosing() const { return closing_; }

  engine::Button* btnOk = nullptr;
  engine::Button* btnExit = nullptr;  // optional
  engine::Image* backdrop = nullptr;  // the notice's own dimming
  engine::View* panel = nullptr;
  // The shared dimming when this notice brought it (no popup below): taken away on close.
  engine::View* dimming = nullptr;
  // The panel of the popup below, hidden while the notice is up and popped in again after.
  engine::View* below = nullptr;

  std::unique_ptr<engine::Component> clone() const override { return cloneOf(*this); }
  void remapReferences(const engine::CloneMap& map) override;

 private:
  bool bound_ = false;
  bool closing_ = false;
};
