#pragma once
// The house network: cards made of the game's own pictures, always at hand and offline. The
// cards take turns; a rewarded card runs a countdown (the rewarded "video").
#include <array>
#include <atomic>

#include "sdk/ads/ad_source.h"

namespace sdk::ads {

class HouseSource : public AdSource {
 public:
  static constexpr float kInterstitialSeconds = 5.0f;
  static constexpr float kRewardedSeconds = 15.0f;

  void fetch(AdUnit unit, ToWorker toWorker, Done done) override;
  // The card the n-th fetch gives for a unit (the cards take turns).
  static AdCreative card(AdUnit unit, unsigned turn);

 private:
  std::atomic<unsigned> turn_{0};
};

}  // namespace sdk::ads
