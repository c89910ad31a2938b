#pragma once
// The game's remote configuration: the interstitial rate ("ads_rate", the chance in percent that
// an interstitial chance shows one) on top of the framework's keys. Until a fetch brings a value
// the rate is 100; a remote value is used even when it equals the default, and is kept within
// 0-100.
#include "framework/analytics/remote_config_service.h"

class GameRemoteConfig : public RemoteConfigService {
 public:
  static constexpr const char* ADS_RATE = "ads_rate";
  static constexpr int kDefaultInterstitialAdsRate = 100;

  using RemoteConfigService::RemoteConfigService;

  // The one of the current game.

  void SetupDefaultConfig() override;
  void UpdateGameParams() override;

  // Percent, 0-100; the ad pacing reads it at each interstitial chance.
  int InterstitialAdsRate = kDefaultInterstitialAdsRate;
};
