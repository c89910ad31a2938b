#pragma once
// The house network: cards made of the game's own pictures, always at hand and offline. The
// cards take turns; a rewarded card runs a countdown (the rewarded "video"). A click on a card
// asks for what it offers (its clickThrough is one of the kAction addresses). Its offer wall
// lists a few offers of the game's own, each paying credits when the player takes it.
#include <array>
#include <atomic>

#include "sdk/ads/ad_source.h"

namespace sdk::ads {

class HouseSource : public AdSource {
 public:
  static constexpr float kInterstitialSeconds = 5.0f;
  static constexpr float kRewardedSeconds = 15.0f;

  // What a house card offers, as its click address.
  static constexpr const char* kActionDaily = "house:daily";
  static constexpr const char* kActionLevels = "house:levels";
  static constexpr const char* kActionFreeGift = "house:freegift";

  void fetch(AdUnit unit, ToWorker toWorker, Done done) override;
  bool keepsStocked() const override { return true; }
  bool hasOfferWall() const override { return true; }
  static AdCreative offerWall();
  // The card the n-th fetch gives for a unit (the cards take turns).
  static AdCreative card(AdUnit unit, unsigned turn);

 private:
  std::atomic<unsigned> turn_{0};
};

}  // namespace sdk::ads
