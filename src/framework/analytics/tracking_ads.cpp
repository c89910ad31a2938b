// The ad events of the router. The reward cache remembers the parameters of the last rewarded
// video asked for or shown, so a click on an interstitial shown in place of a rewarded video is
// reported as a reward-interstitial click.
#include "framework/analytics/tracking_manager.h"

// Only a rewarded video request fills the reward cache; the other kinds leave it as it is.
// InterstitialRewardedVideo has no request event of its own.
void TrackingManager::TrackAdsReady(AdsType type, const EventParams& args) {
  switch (type) {
    case AdsType::Banner:
      TrackEvent("ADS_BANNER_REQUEST", args);
      break;
    case AdsType::Interstitial:
      TrackEvent("ADS_INTERSTITIAL_REQUEST", args);
      break;
    case AdsType::RewardedVideo:
      mRewardAdsTrackingCacheData = args;
      TrackEvent("ADS_REWARD_REQUEST", args);
      break;
    case AdsType::OfferWall:
      TrackEvent("ADS_OFFERWALL_REQUEST", args);
      break;
    case AdsType::InterstitialRewardedVideo:
    case AdsType::NUM:
      break;
  }
}

void TrackingManager::TrackAdsView(AdsType type, const EventParams& args) {
  // Each view starts with an empty cache, so after a plain interstitial or a banner is shown, no
  // parameters of an earlier reward ad remain. The two reward kinds fill it again below.
  mRewardAdsTrackingCacheData.reset();
  switch (type) {
    case AdsType::Banner:
      TrackEvent("ADS_BANNER_IMPRESSION", args);
      break;
    case AdsType::Interstitial:
      TrackEvent("ADS_INTERSTITIAL_IMPRESSION", args);
      TrackLimitedEvent("af_ad_view_interstitial");
      break;
    case AdsType::RewardedVideo:
      mRewardAdsTrackingCacheData = args;
      TrackEvent("ADS_REWARD_IMPRESSION", args);
      TrackLimitedEvent("af_ad_view_rewarded");
      break;
    case AdsType::InterstitialRewardedVideo:
      mRewardAdsTrackingCacheData = args;
      TrackEvent("ADS_REWARD_INTERSTITIAL_IMPRESSION", args);
      // An interstitial shown for a reward counts as a rewarded view for the attribution sink,
      // under the same name as a real rewarded video.
      TrackLimitedEvent("af_ad_view_rewarded");
      break;
    case AdsType::OfferWall:
      TrackEvent("ADS_OFFERWALL_IMPRESSION", args);
      break;
    case AdsType::NUM:
      break;
  }
}

void TrackingManager::TrackAdsClick(AdsType type) {
  // With nothing cached, a rewarded video click goes out with empty parameters. Clicks do not
  // clear the cache, so repeated clicks on one ad report the same parameters.
  const EventParams cached = mRewardAdsTrackingCacheData.value_or(EventParams{});
  switch (type) {
    case AdsType::RewardedVideo:
      TrackEvent("ADS_REWARD_CLICK", cached);
      break;
    case AdsType::Interstitial:
      // After a view of type InterstitialRewardedVideo the cache is filled, so a click reported as
      // Interstitial becomes a reward-interstitial click with that view's parameters.
      if (mRewardAdsTrackingCacheData)
        TrackEvent("ADS_REWARD_INTERSTITIAL_CLICK", cached);
      else
        TrackEvent("ADS_INTERSTITIAL_CLICK");
      break;
    case AdsType::Banner:
      TrackEvent("ADS_BANNER_CLICK");
      break;
    case AdsType::InterstitialRewardedVideo:
    case AdsType::OfferWall:
    case AdsType::NUM:
      // Returns instead of breaking, so these kinds send no "af_ad_click" either.
      return;
  }
  TrackLimitedEvent("af_ad_click", {{"af_adrev_ad_type", std::string(AdsTypeName(type))}});
}
