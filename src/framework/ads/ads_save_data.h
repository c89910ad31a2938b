#pragma once
// The ads manager's saved record, stored under "ads" in the mandatory save:
// {"RewardAdsViewed":N,"UseInterstitialForReward":b,
//  "TotalOfferwallCreditRewarded":{"_keys":[...],"_values":[...]}}.
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct AdsSaveData {
  int RewardAdsViewed = 0;
  bool UseInterstitialForReward = false;
  std::map<std::string, int> TotalOfferwallCreditRewarded;

  std::string ToJson() const;
  // nullopt for text that is not such an object; fields of the wrong kind keep their defaults.
  static std::optional<AdsSaveData> FromJson(std::string_view json);
};
