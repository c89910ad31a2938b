#pragma once
// The kinds of advertisement as the analytics router names them; the kinds themselves are the
// ad layer's.
#include "framework/ads/ads_types.h"

// "Banner", "Interstitial", "RewardedVideo", "InterstitialRewardedVideo", "OfferWall".
const char* AdsTypeName(AdsType type);
