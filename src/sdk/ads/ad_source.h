#pragma once
// Where a network's ads come from: the house cards or an ad server. fetch runs on the network's
// thread; done may be called from any thread, once. `toWorker` brings follow-up work (parsing,
// checking media) back onto the network's thread.
#include <functional>
#include <optional>
#include <string>

#include "sdk/ads/ad_creative.h"

namespace sdk::ads {

class AdSource {
 public:
  using Done = std::function<void(std::optional<AdCreative> ad, std::string error)>;
  using ToWorker = std::function<void(std::function<void()>)>;

  virtual ~AdSource() = default;
  virtual void fetch(AdUnit unit, ToWorker toWorker, Done done) = 0;
  // Always at hand (the house cards): the network takes the next ad of a unit as soon as one
  // shows, so each unit is ready again the moment the last one closed.
  virtual bool keepsStocked() const { return false; }
  // Whether it has an offer wall at all (an ad server has none).
  virtual bool hasOfferWall() const { return false; }
  // A creative the network no longer needs (its media file may go).
  virtual void release(const AdCreative&) {}
};

}  // namespace sdk::ads
