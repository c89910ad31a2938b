#pragma once
// What the ad network reports. Every event is called on the network's own thread, never on
// the game's main thread. Unset events are skipped.
#include <functional>
#include <map>
#include <string>

namespace sdk::ads {

struct AdNetworkEvents {
  std::function<void()> bannerLoaded;
  std::function<void(std::string error)> bannerLoadFailed;
  std::function<void()> bannerClicked;

  std::function<void()> interstitialReady;
  std::function<void(std::string error)> interstitialLoadFailed;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(std::string error)> interstitialShowFailed;
  std::function<void()> interstitialClicked;
  std::function<void()> interstitialClosed;

  std::function<void(bool available)> rewardedAvailabilityChanged;
  std::function<void()> rewardedOpened;
  std::function<void()> rewardedStarted;
  std::function<void()> rewardedEnded;
  std::function<void(std::string placement)> rewarded;
  std::function<void(std::string error)> rewardedShowFailed;
  std::function<void(std::string placement)> rewardedClicked;
  std::function<void()> rewardedClosed;

  std::function<void(bool available)> offerWallAvailabilityChanged;
  std::function<void()> offerWallOpened;
  std::function<void(std::string error)> offerWallShowFailed;
  // Credits earned since the last report, by name in lower case ("credits").
  std::function<void(std::map<std::string, std::string> credits)> offerWallCredited;
  std::function<void(std::string error)> offerWallCreditFailed;
  std::function<void()> offerWallClosed;
};

}  // namespace sdk::ads
