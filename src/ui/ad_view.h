#pragma once
// The full-screen ad: whatever the ad network presents, drawn above the whole game. A house card
// (background, icon, two lines and, for a rewarded one, its countdown), a still image or a video.
// The close button appears after a short delay and Escape does the same; a click elsewhere on
// the ad opens the advertiser's page when it is a plain web address. A house card offers
// something of the game's own: a click once the card could be closed closes it (a rewarded
// one that has not paid yet runs on) and, once the ad has gone, hands the offer to
// onHouseAction. An offer wall lists its offers, each with
// a button that takes it (once a showing); it can be closed at once. While an ad is up it takes
// the pointer (its backdrop blocks the views below) and the screen controller ignores the keys.
//
// The view stays active and polls the network every frame; its content ("Ad") shows only while
// something is presented.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
class View;
namespace video {
class VideoSurface;
}
}  // namespace engine
namespace sdk::ads {
class AdNetwork;
struct Presentation;
}  // namespace sdk::ads

class AdView : public engine::Behaviour {
 public:
  static constexpr float kCloseDelaySeconds = 2.0f;
  static constexpr const char* kStillPicture = "ads/still";

  // The parts, built by the scene.
  engine::View* content = nullptr;
  engine::Image* background = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* title = nullptr;
  engine::Text* text = nullptr;
  engine::Text* countdown = nullptr;
  engine::View* card = nullptr;  // the plate with icon and lines
  engine::Image* still = nullptr;
  engine::video::VideoSurface* video = nullptr;
  engine::View* btnClose = nullptr;
  // The offer wall: its panel and one row per offer (built by the scene).
  struct OfferRow {
    engine::View* row = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::Text* label = nullptr;  // the button's caption: the credits, or "Done"
    engine::View* button = nullptr;
  };
  engine::View* offerWall = nullptr;
  std::vector<OfferRow> offerRows;
  // What a clicked house card offers, carried out once the ad has gone (set by the scene).
  std::function<void(const std::string& action)> onHouseAction;

  void update() override;
  // Frames of its own only while an ad is on screen (its clock and close button run).
  bool isAnimating() const override { return showing_; }
  void onKeyDown(engine::Key key) override;

  void BtnCloseOnClick();
  void BtnAdOnClick();
  void BtnOfferOnClick(size_t index);

  bool IsShowing() const { return showing_; }
  bool CloseAvailable() const {
    return showing_ && !closing_ && (isWall_ || shownFor_ >= kCloseDelaySeconds);
  }
  // A click on a house card asks for this (see HouseSource::kAction...).
  static bool IsHouseAction(const std::string& url);

  // Only plain web addresses leave the game from an ad.
  static bool IsWebAddress(const std::string& url);

 private:
  sdk::ads::AdNetwork* network() const;
  void begin(const sdk::ads::Presentation& shown);
  void end();
  void refresh(const sdk::ads::Presentation& shown);

  void refreshOffers(const sdk::ads::Presentation& shown);

  bool showing_ = false;
  bool isWall_ = false;      // the ad on screen is an offer wall
  std::string houseAction_;  // a house card's offer, carried out once the ad has gone
  bool closing_ = false;
  float shownFor_ = 0;  // real seconds the ad has been up
};
