/*
 * Turns the saved record into JSON text and back. The credit map travels as two parallel arrays,
 * so a name and its total share an index; reading rebuilds the map from them.
 */
#include "framework/ads/ads_save_data.h"

#include <nlohmann/json.hpp>

std::string AdsSaveData::ToJson() const {
  // Starting from array() makes an empty map print as [] rather than null.
  nlohmann::ordered_json keys = nlohmann::ordered_json::array();
  nlohmann::ordered_json values = nlohmann::ordered_json::array();
  for (const auto& [name, total] : TotalOfferwallCreditRewarded) {
    keys.push_back(name);
    values.push_back(total);
  }
  nlohmann::ordered_json doc;
  doc["RewardAdsViewed"] = RewardAdsViewed;
  doc["UseInterstitialForReward"] = UseInterstitialForReward;
  doc["TotalOfferwallCreditRewarded"] = {{"_keys", keys}, {"_values", values}};
  return doc.dump();
}

std::optional<AdsSaveData> AdsSaveData::FromJson(std::string_view json) {
  // The third argument turns exceptions off, so malformed text comes back as a discarded value.
  const auto doc = nlohmann::json::parse(json, nullptr, false, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  AdsSaveData data;
  if (auto it = doc.find("RewardAdsViewed"); it != doc.end() && it->is_number_integer())
    data.RewardAdsViewed = it->get<int>();
  if (auto it = doc.find("UseInterstitialForReward"); it != doc.end() && it->is_boolean())
    data.UseInterstitialForReward = it->get<bool>();
  if (auto it = doc.find("TotalOfferwallCreditRewarded"); it != doc.end() && it->is_object()) {
    const auto keys = it->find("_keys");
    const auto values = it->find("_values");
    // Pairing stops at the shorter array: keys ["a","b"] with values [5] load only a=5. A repeated
    // name keeps its last total.
    if (keys != it->end() && values != it->end() && keys->is_array() && values->is_array())
      for (size_t i = 0; i < keys->size() && i < values->size(); ++i)
        if ((*keys)[i].is_string() && (*values)[i].is_number_integer())
          data.TotalOfferwallCreditRewarded[(*keys)[i].get<std::string>()] =
              (*values)[i].get<int>();
  }
  return data;
}
