#pragma once
// The kinds of advertisement, as the ad layer and the analytics router both name them.
enum class AdsType {
  Banner = 0,
  Interstitial = 1,
  RewardedVideo = 2,
  InterstitialRewardedVideo = 3,
  OfferWall = 4,
  NUM = 5
};

// "Banner", "Interstitial", "RewardedVideo", "InterstitialRewardedVideo", "OfferWall".
const char* AdsTypeName(AdsType type);
