/*
 * Supplies the default ad rate and takes over a fetched one, then lets the base class update its
 * own keys.
 */
#include "game/game_remote_config.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "game/game_context.h"
#include "game/game_services.h"

void GameRemoteConfig::SetupDefaultConfig() {
  SetDefaults({{ADS_RATE, std::to_string(InterstitialAdsRate)}});
}

void GameRemoteConfig::UpdateGameParams() {
  const sdk::ConfigValue rate = GetValue(ADS_RATE);
  // Any other source leaves the current rate alone.
  if (rate.source == sdk::ValueSource::Remote) {
    if (auto value = rate.asInt()) {
      // Clamped in 64 bits before narrowing, so 250 becomes 100 and -5 becomes 0.
      InterstitialAdsRate = static_cast<int>(std::clamp<int64_t>(*value, 0, 100));
      engine::log::plain("remote config: ads_rate " + std::to_string(InterstitialAdsRate));
    } else {
      // Logged without the value: a garbage answer may be anything, of any size.
      engine::log::plain("remote config: ads_rate is not a whole number; keeping " +
                         std::to_string(InterstitialAdsRate));
    }
  }
  RemoteConfigService::UpdateGameParams();
}
