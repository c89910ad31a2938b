/*
 * Supplies upper-case names for ad kinds, which the scheduler builds into event names, and parses
 * placement text into a map.
 */
#include "framework/ads/ads_types.h"

std::string AdsTypeUpperName(AdsType type) {
  switch (type) {
    case AdsType::Banner:
      return "BANNER";
    case AdsType::Interstitial:
      return "INTERSTITIAL";
    case AdsType::RewardedVideo:
      return "REWARDEDVIDEO";
    case AdsType::InterstitialRewardedVideo:
      return "INTERSTITIALREWARDEDVIDEO";
    case AdsType::OfferWall:
      return "OFFERWALL";
    case AdsType::NUM:
      break;
  }
  return "NUM";
}

std::map<std::string, std::string> ParsePlacementMap(std::string_view text) {
  std::vector<std::string> fields;
  size_t start = 0;
  // The <= lets a trailing semicolon yield a last empty field, so "a;" maps a to "".
  while (start <= text.size()) {
    const size_t cut = text.find(';', start);
    const size_t end = cut == std::string_view::npos ? text.size() : cut;
    fields.emplace_back(text.substr(start, end - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  std::map<std::string, std::string> map;
  // "a;1;b;2;c" gives five fields: a=1, b=2, and c is dropped.
  for (size_t i = 0; i + 1 < fields.size(); i += 2) map[fields[i]] = fields[i + 1];
  return map;
}
