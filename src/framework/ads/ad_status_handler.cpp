/*
 * Answers whether one ad unit can be used now, from a stored mark that the query for its type
 * refreshes at limited intervals. Changed answers and outside reports both go through
 * OnAdAvailabilityUpdate, which restarts the safe time.
 */
#include "framework/ads/ad_status_handler.h"

#include "engine/engine_context.h"
#include "engine/time.h"

bool AdStatusHandler::IsAvailable(float safeTime) {
  const float now = engine::current().time.time();
  const float interval = _Available ? 5.0f : 1.0f;
  if (now > mLastCheckTime + interval) {
    bool answer = _Available;
    switch (_Type) {
      case AdsType::Banner:
        answer = BannerAdAvailable();
        break;
      case AdsType::Interstitial:
        answer = InterstitialAdAvailable();
        break;
      case AdsType::RewardedVideo:
        answer = RewardAdAvailable();
        break;
      case AdsType::OfferWall:
        answer = OfferWallAvailable();
        break;
      case AdsType::InterstitialRewardedVideo:  // keeps its mark
      case AdsType::NUM:
        break;
    }
    // An unchanged answer moves just the check time; a full update would restart the safe time at
    // every check.
    if (answer == _Available)
      mLastCheckTime = now;
    else
      OnAdAvailabilityUpdate(answer);
  }
  // With a safeTime of 2, a unit that became available at 10 counts from 12 on.
  return _Available && now >= mAdAvailableTime + safeTime;
}

void AdStatusHandler::OnAdAvailabilityUpdate(bool available) {
  const float now = engine::current().time.time();
  mLastCheckTime = now;
  _Available = available;
  mAdAvailableTime = available ? now : MaxAvailableTime;
}
