#pragma once
// One ad unit's availability as the adapter sees it: asked of the network at most once a
// second (once every 5 s while available), and usable only some safe time after it became
// available, so an ad is never shown in the very frame it arrived.
#include <limits>
#include <string>

#include "framework/ads/ads_types.h"

class AdStatusHandler {
 public:
  static constexpr float MaxAvailableTime = std::numeric_limits<float>::max();

  AdStatusHandler(AdsType type, std::string id) : _Type(type), _Id(std::move(id)) {}
  virtual ~AdStatusHandler() = default;

  virtual bool IsAvailable(float safeTime);
  virtual bool BannerAdAvailable() { return false; }
  virtual bool InterstitialAdAvailable() { return false; }
  virtual bool RewardAdAvailable() { return false; }
  virtual bool OfferWallAvailable() { return false; }
  virtual void OnAdAvailabilityUpdate(bool available);

  AdsType _Type;
  std::string _Id;  // empty: the default unit of its kind
  bool _Available = false;
  float mLastCheckTime = -1;                  // game clock
  float mAdAvailableTime = MaxAvailableTime;  // game clock
};
