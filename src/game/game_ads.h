#pragma once
// The game's ads: the pacing rules over the ads manager. Interstitials come between levels from
// displayed level 12 on (at the remote InterstitialAdsRate, percent) and on a return after more
// than 15 s away; rewarded videos pay only when they ran out. A loading view covers the short
// wait before a full-screen ad opens.
//
// The screens call the class-wide operations; with no GameAds in the scene (tests of a single
// screen) ShowFull calls back at once and ShowReward shows the no-video notice.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/ads/ads_manager.h"
#include "game/consent.h"

namespace engine {
class View;
}
namespace sdk::ads {
class AdNetwork;
}

class GameAds : public AdsManager {
 public:
  using Callback = std::function<void()>;
  // Shows an interstitial in place of the network: returns true when it took the callback and
  // will call it once the ad has closed, false when none is shown. For tests of the screens.
  using Interstitial = std::function<bool(const Callback& done)>;

  static constexpr int kFirstInterstitialLevel = 12;
  static constexpr float kInterstitialDelay = 1.5f;
  static constexpr float kRewardDelay = 0.5f;
  static constexpr double kResumeAwaySeconds = 15.0;

  // The live one is GameContext::current().ads.
  GameAds();
  ~GameAds() override;

  // Offers an interstitial for `reason` at `placement`; the callback always runs exactly once:
  // at once when nothing is shown (returns false), or after the ad has ended (returns true).
  static bool ShowFull(const std::string& reason, const std::string& placement, Callback callBack);
  // Offers a rewarded video; the callback runs only when it paid.
  static void ShowReward(Callback callBack, const std::string& location, const std::string& item);
  static void ShowGameBanner();
  static void HideGameBanner();
  // A full-screen ad (or the wait before one) is on screen: the game below takes no input.
  static bool IsFullShowing();

  // Puts an interstitial in place of the network; an empty one removes it.
  static void SetInterstitial(Interstitial interstitial);
  // The last request, for the record ("next"/"complete").
  static const std::string& lastReason();
  static const std::string& lastPlacement();

  bool CanShowInterstitial() const;
  // The network behind the adapter, for the ad view and the banner (null before Init).
  sdk::ads::AdNetwork* Network() const;
  void OnFullScreenAdShowSuccess();

  // Percent of chances that show an interstitial: the remote configuration's "ads_rate" unless
  // set here (tests).
  std::optional<int> InterstitialAdsRate;
  // Shown in front while a full-screen ad is on its way (set by the scene; may stay null).
  engine::View* loadingView = nullptr;
  // The no-video notice (set by the scene).
  std::function<void()> ShowPopupNoRewardAds;
  // Waits every frame for the network's thread to finish what it was asked, so that a run on a
  // fixed clock (headless, pictures, tests) plays out the same each time.
  bool lockstepNetwork = false;
  // The displayed level number; default: the board's, or the stored one before a level opened.
  std::function<int()> LevelShow;

  void start() override;
  void update() override;
  // It follows the ad record and the network; it never asks for frames of its own.
  bool isAnimating() const override { return false; }
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

  // Earlier versions kept the manager's record in the preference store under this key. A
  // store without an "ads" record takes it from there once (it stays readable for a version).
  static constexpr const char* kLegacyPrefsKey = "ads";
  // The stored record, or the earlier preference when the save store has none.
  void SetData(const std::string& json) override;
  // The record is in: the ads start, once the privacy notice is accepted.
  void OnAllDataLoaded() override;

 private:
  bool ShowFullAd(const std::string& reason, const std::string& placement, Callback callBack);
  void ShowRewardAd(Callback callBack, const std::string& location, const std::string& item);
  void ShowLoadingView(bool show);

  bool isFullShowing = false;  // an interstitial is on its way or on screen
  float _delayTime = 0;
  double pauseTime = -1;  // real-time seconds when the app went away; below 0: not away
  uint64_t fullShownToken_ = 0;
  Consent::Handle startAfterConsent_;  // the ads start once the privacy notice is accepted
};
