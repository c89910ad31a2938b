#pragma once
// The banner: while the ads manager reports it on (EventOnBannerAdsChanged) and the network has
// one displayed, it is drawn in its slot along the bottom (or top) edge of the canvas, above the
// screens and below the popups. The game screen's layout keeps that strip free of the wheel and
// its buttons. A click counts and opens the advertiser's page when it is a plain web address.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
}  // namespace engine

class GameAds;

class AdBanner : public engine::Behaviour {
 public:
  // The strip the banner takes on the 1080-wide canvas, layout units.
  static constexpr float kHeight = 150;
  static constexpr const char* kBannerPicture = "ads/banner";

  engine::View* content = nullptr;  // the strip, shown while a banner is up
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* title = nullptr;
  engine::Image* still = nullptr;

  void start() override;
  void update() override;
  // It follows the network's banner; a still screen picks a new one up at its heartbeat.
  bool isAnimating() const override { return false; }
  void onDestroy() override;
  void BtnBannerOnClick();

  bool IsShowing() const { return shownKey_.has_value(); }

 private:
  bool wanted_ = false;     // the manager's last word
  GameAds* ads_ = nullptr;  // whose banner notification this listens to
  uint64_t token_ = 0;
  std::optional<std::string> shownKey_;  // what is drawn, so a new banner is drawn afresh
};
