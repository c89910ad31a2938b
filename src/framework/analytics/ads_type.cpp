/*
 * Maps each ad kind to a mixed-case string literal that callers need not free; NUM or an
 * out-of-range value gives "NUM".
 */
#include "framework/analytics/ads_type.h"

const char* AdsTypeName(AdsType type) {
  switch (type) {
    case AdsType::Banner:
      return "Banner";
    case AdsType::Interstitial:
      return "Interstitial";
    case AdsType::RewardedVideo:
      return "RewardedVideo";
    case AdsType::InterstitialRewardedVideo:
      return "InterstitialRewardedVideo";
    case AdsType::OfferWall:
      return "OfferWall";
    case AdsType::NUM:
      break;
  }
  return "NUM";
}
