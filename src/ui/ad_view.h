#pragma once
// The full-screen ad: whatever the ad network presents, drawn above the whole game. A house card
// (background, icon, two lines and, for a rewarded one, its countdown), a still image or a video.
// The close button appears after a short delay and Escape does the same; a click elsewhere on
// the ad opens the advertiser's page when it is a plain web address. While an ad is up it takes
// the pointer (its backdrop blocks the views below) and the screen controller ignores the keys.
//
// The view stays active and polls the network every frame; its content ("Ad") shows only while
// something is presented.
#include <string>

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

  void update() override;
  // Frames of its own only while an ad is on screen (its clock and close button run).
  bool isAnimating() const override { return showing_; }
  void onKeyDown(engine::Key key) override;

  void BtnCloseOnClick();
  void BtnAdOnClick();

  bool IsShowing() const { return showing_; }
  bool CloseAvailable() const { return showing_ && !closing_ && shownFor_ >= kCloseDelaySeconds; }

  // Only plain web addresses leave the game from an ad.
  static bool IsWebAddress(const std::string& url);

 private:
  sdk::ads::AdNetwork* network() const;
  void begin(const sdk::ads::Presentation& shown);
  void end();
  void refresh(const sdk::ads::Presentation& shown);

  bool showing_ = false;
  bool closing_ = false;
  float shownFor_ = 0;  // real seconds the ad has been up
};
