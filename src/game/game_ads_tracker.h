#pragma once
// Where the ad layer's analytics go: its requests, impressions, clicks and download events,
// handed to the game's analytics router (the ad layer's parameters are all text; the credits
// of an offer-wall claim go on as a whole number).
#include "framework/ads/ads_types.h"

class TrackingManager;

class GameAdsTracker : public AdsTracker {
 public:
  explicit GameAdsTracker(TrackingManager& tracking) : tracking_(tracking) {}

  void TrackAdsReady(AdsType type, const AdsParams& args) override;
  void TrackAdsView(AdsType type, const AdsParams& args) override;
  void TrackAdsClick(AdsType type) override;
  void TrackEvent(const std::string& name, const AdsParams& args) override;

 private:
  TrackingManager& tracking_;
};
