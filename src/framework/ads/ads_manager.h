#pragma once
// The ads manager the game talks to: it owns the adapter (a child view "AdsAdapter"), maps
// placements to ad units, tracks requests and impressions, counts paid rewarded videos in its
// saved record and handles offer-wall credits. The game's pacing (GameAds) sits above it.
//
// `adsEnabled` (the player's switch) off: no interstitial, no banner, and no rewarded video is
// available, so the game reports "no video".
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/notification.h"
#include "framework/ads/ads_save_data.h"
#include "framework/ads/ads_types.h"
#include "framework/ads/base_ads_adapter.h"
#include "framework/save/save_data.h"

class AdNetworkAdapter;
namespace sdk::ads {
class AdNetwork;
}
namespace framework {
class SaveGameManager;
}

class AdsManager : public engine::Behaviour, public framework::ISaveData {
 public:
  using BoolCallback = std::function<void(bool)>;

  // What this manager's adapter tells: the banner shows or goes, an ad kind's availability
  // changed, a full-screen ad showed.
  engine::Notification<bool> EventOnBannerAdsChanged;
  engine::Notification<bool> EventOnInterstitialAdsChanged;
  engine::Notification<bool> EventOnRewardAdsChanged;
  engine::Notification<bool> EventOnOfferWallChanged;
  engine::Notification<> EventOnFullScreenAdsShown;

  AdsManager();
  ~AdsManager() override;

  // Scene settings, before Init.
  std::optional<BaseAdapterConfig> CurrentConfig = BaseAdapterConfig{};
  bool AutoStartAdThread = true;
  std::array<bool, static_cast<size_t>(AdsType::NUM)> SupportAdsType{true, true, true, true, true};
  std::vector<std::string> OfferwallCreditNames{"Credits"};
  BannerPosition _DefaultBannerPosition = BannerPosition::Bottom;
  bool _ShowSimpleLoadingScreen = false;
  bool _UseInterstitialForRewardAd = false;

  // The game's services, before Init.
  void SetNetwork(std::unique_ptr<sdk::ads::AdNetwork> network, bool needsConnection);
  AdsTracker* Tracker = nullptr;
  std::function<void(float)> SetAudioVolume;
  std::function<void(bool)> SystemLoadingOverlay;  // show (true) or hide the loading overlay
  std::function<bool()> IsNetworkReachable;        // default: the device's answer

  // Save store side: the record is kept under "ads" in the store's mandatory file.
  static constexpr const char* kSaveName = "ads";
  void RegisterSaveData(framework::SaveGameManager& store);
  std::string GetData() const override { return mSaveData.ToJson(); }
  void SetData(const std::string& json) override;
  void OnAllDataLoaded() override;

  void Init();
  void UpdateAdThread();
  bool IsInited() const { return mInited; }
  BaseAdsAdapter* Adapter() const { return _Adapter; }

  void SetBannerPosition(BannerPosition position);
  void ShowBanner();
  void HideBanner();
  bool ShowInterstitial(BoolCallback callback, const std::string& reason,
                        const std::string& placement);
  bool ShowRewardVideo(BoolCallback callback, const std::string& location,
                       const std::string& item_type, const std::string& placement,
                       bool rewardAdOnly);
  void ShowOfferWall(const std::string& location, const std::string& placement);
  void CheckOfferwallReward();
  bool IsInterstitialAvailable(const std::string& placement);
  bool IsRewardAvailable(const std::string& location, const std::string& placement,
                         bool rewardAdOnly);
  bool IsOfferWallAvailable(const std::string& location, const std::string& placement);
  bool IsFullscreenAdShowing() const;
  int GetRewardAdsViewNumber() const { return mSaveData.RewardAdsViewed; }
  void OnRewardAdsViewed(bool result);
  void SetUseInterstitialForReward(bool allow);
  bool IsAdEnabled(AdsType type) const;
  virtual bool IsSafeState() const { return true; }
  virtual void HandleOfferwallReward();
  void onOfferwallRewardCallback(const BaseAdsAdapter::OfferWallMap* rewardData);
  void onConsumeAllOfferwallReward();
  int OfferwallCredits(const std::string& name) const;
  // Whether the offer-wall polling routine runs (started after the record was loaded).
  bool IsPollingOfferwall() const { return offerwallPoll_ && isRoutineRunning(offerwallPoll_); }

  // The player's switch.
  void SetAdsEnabled(bool enabled);
  bool AdsEnabled() const { return adsEnabled_; }

  static std::string MapPlacement(const std::map<std::string, std::string>& map,
                                  const std::string& placement);

 protected:
  framework::SaveGameManager* saveStore_ = nullptr;  // where the record is registered, if any

 private:
  bool Reachable() const;
  engine::Routine CRStartAdThread();
  engine::Routine CRAutoCheckOfferwallReward();
  void Track(void (AdsTracker::*fn)(AdsType, const AdsParams&), AdsType type,
             const AdsParams& params);

  BaseAdsAdapter* _Adapter = nullptr;
  std::unique_ptr<sdk::ads::AdNetwork> pendingNetwork_;
  bool pendingNeedsConnection_ = false;
  bool mInited = false;
  std::map<std::string, std::string> mBannerAdPlacementConfig, mInterstitialAdPlacementConfig,
      mRewardAdPlacementConfig, mOfferWallPlacementConfig;
  AdsSaveData mSaveData;
  bool adsEnabled_ = true;
  bool bannerWanted_ = false;
  engine::RoutineHandle startThread_;
  engine::RoutineHandle offerwallPoll_;
  // Held by the relays from the adapter's notifications, which may outlive this manager.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
