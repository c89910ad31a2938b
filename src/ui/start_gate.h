#pragma once
// The first scene's component: the start gate (framework::PlayerFilter) decides whether this
// start reaches the game. The decision runs as soon as the component is in the scene, so a
// gate that needs no network answer hands over before the first frame. Then onPlay loads the
// game scene, or the restricted message shows and onRestricted runs; while the message shows,
// a key or a click on it calls onDismiss.
#include <functional>
#include <optional>

#include "engine/behaviour.h"
#include "engine/device_info.h"
#include "framework/promo/player_filter.h"

namespace engine {
class HttpClient;
class View;
}  // namespace engine

class StartGate : public engine::Behaviour {
 public:
  framework::PlayerFilter filter;
  engine::View* restrictedMessage = nullptr;  // wired by the scene builder; built hidden

  std::function<void()> onPlay;
  std::function<void()> onRestricted;
  std::function<void()> onDismiss;

  // What the decision is made on; left unset, the device's own (tests set them).
  engine::HttpClient* http = nullptr;
  std::optional<engine::LocaleParts> locale;
  std::optional<bool> networkReachable;

  std::optional<framework::StartDecision> decision() const { return decision_; }

  void onEnable() override;
  void onKeyDown(engine::Key key) override;
  std::unique_ptr<Component> clone() const override { return cloneOf(*this); }

  // Wired to the message's button.
  void BtnRestrictedOnClick();

 private:
  void decided(framework::StartDecision decision);

  bool asked_ = false;
  std::optional<framework::StartDecision> decision_;
};
