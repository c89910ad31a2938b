#pragma once
// The promotion's entry on the main screen: a tile with the promotion picture that appears
// only once the video and the picture are both downloaded; a press plays the video full
// screen. The component sits on an always-shown holder and shows or hides `tile`.
#include <memory>

#include "engine/behaviour.h"

namespace engine {
class Image;
class View;
}  // namespace engine
namespace framework {
class PromoManager;
class VideoHandler;
}  // namespace framework

class PromoEntry : public engine::Behaviour {
 public:
  PromoEntry();
  ~PromoEntry() override;

  framework::PromoManager* promo = nullptr;  // wired by the scene builder
  engine::View* tile = nullptr;
  engine::Image* picture = nullptr;  // inside the tile

  void update() override;
  // It follows the promotion's data, which arrives with a frame of its own.
  bool isAnimating() const override { return false; }
  void onDisable() override;
  std::unique_ptr<Component> clone() const override { return nullptr; }

  void BtnPromoOnClick();

 private:
  std::unique_ptr<framework::VideoHandler> handler_;
};
