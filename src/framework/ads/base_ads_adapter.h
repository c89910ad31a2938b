#pragma once
// The adapter between the ads manager and an ad network: one AdStatusHandler per ad unit and
// the download scheduler that keeps every unit loaded (CRAutoRequestThread, in
// ads_scheduler.cpp). A concrete adapter (AdNetworkAdapter) talks to the network itself.
//
// A full-screen ad is in progress while mFullScreenAdShowing is set or mCurrentFullscreenAd is
// not null; every show refuses while it holds.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/notification.h"
#include "framework/ads/ad_status_handler.h"
#include "framework/ads/ads_types.h"

class BaseAdsAdapter : public engine::Behaviour {
 public:
  using BoolCallback = std::function<void(bool)>;
  using OfferWallMap = std::map<std::string, std::any>;
  using OfferWallCallback = std::function<void(const OfferWallMap*)>;

  static constexpr float AdsAvailableSafeTime = 1.0f;
  static constexpr float sAdsErrorDelayTime[4] = {0, 2, 4, 6};

  // Raised by this adapter; its manager re-raises them (the availability ones with the current
  // availability). The banner's says whether it shows.
  engine::Notification<bool> InternalEventOnBannerAdsChanged;
  engine::Notification<> InternalEventOnInterstitialAdsChanged;
  engine::Notification<> InternalEventOnRewardAdsChanged;
  engine::Notification<> InternalEventOnOfferWallChanged;
  engine::Notification<> InternalEventOnFullScreenAdsShown;

  virtual void Init(const BaseAdapterConfig& params);
  virtual void StartAdsThread();
  virtual void SetBannerPosition(BannerPosition position) { mBannerPosition = position; }
  virtual void ShowAdsBanner() { mBannerAdVisibility = true; }
  virtual void HideAdsBanner() { mBannerAdVisibility = false; }
  virtual bool ShowAdsInterstitial(BoolCallback callback, const std::string& adId);
  virtual bool ShowAdsReward(BoolCallback callback, const std::string& adId);
  virtual bool ShowOfferWall(const std::string&) { return false; }
  virtual void CheckOfferwallReward() {}
  virtual bool IsInterstitialAdAvailable(const std::string& adId);
  virtual bool IsRewardAdAvailable(const std::string& adId);
  virtual bool IsOfferWallAvailable(const std::string& adId);
  virtual std::unique_ptr<AdStatusHandler> CreateAdHandler(AdsType type, const std::string& id);
  virtual void UpdateDownloadList() {}
  virtual void DownloadAd(AdStatusHandler* handler);
  virtual void AdDownloadCallback(AdsType type, bool success, const std::string& error);
  // Whether availability needs the device online (an ad server does, house ads do not).
  virtual bool NeedsConnection() const { return false; }

  // One more callback after the stored one: both run, in the order added.
  void AddRewardCallback(BoolCallback callback);
  void AddInterstitialCallback(BoolCallback callback);

  bool IsFullScreenAdInProgress() const { return mFullScreenAdShowing || mCurrentFullscreenAd; }
  bool IsInited() const { return mInited; }
  bool IsSchedulerRunning() const { return static_cast<bool>(mAdsThreadHolder); }
  AdsLoadState LoadState() const { return mAdLoadState; }
  AdStatusHandler* CurrentDownload() const { return mCurrentDownload; }
  AdStatusHandler* Handler(const std::string& key) const;
  const std::vector<AdStatusHandler*>& HighPriorityList() const { return mAdHighPriorityList; }
  bool BannerWanted() const { return mBannerAdVisibility; }

  // Set by the manager before Init.
  std::function<bool(AdsType)> IsAdEnabled = [](AdsType t) {
    return t != AdsType::InterstitialRewardedVideo;
  };
  AdsTracker* Tracker = nullptr;
  std::function<void(float)> SetAudioVolume;  // the game's master volume

 protected:
  // The scheduler (ads_scheduler.cpp).
  engine::Routine CRAutoRequestThread();
  AdStatusHandler* AddHandler(const std::string& key, AdsType type, const std::string& id,
                              std::vector<AdStatusHandler*>& defaultList);
  bool AnyAvailable(const std::vector<AdStatusHandler*>& list, float safeTime) const;
  void SetVolume(float volume) {
    if (SetAudioVolume) SetAudioVolume(volume);
  }

  bool mInited = false;
  BaseAdapterConfig mConfig;
  bool mHasConfig = false;
  BannerPosition mBannerPosition = BannerPosition::Bottom;
  BoolCallback mRewardAdCallback;
  OfferWallCallback mOfferWallCallback;
  BoolCallback mInterstitialAdCallback;
  engine::RoutineHandle mAdsThreadHolder;
  bool mBannerAdVisibility = false;
  bool mFullScreenAdShowing = false;
  std::map<std::string, std::unique_ptr<AdStatusHandler>> mAdDownloadHandler;
  std::vector<AdStatusHandler*> mAdHighPriorityList, mAdLowPriorityList;
  std::vector<AdStatusHandler*> mDefaultBannerAdList, mDefaultInterstitialAdList,
      mDefaultRewardAdList, mDefaultOfferWallList;
  AdsLoadState mAdLoadState = AdsLoadState::Idle;
  AdStatusHandler* mCurrentDownload = nullptr;
  AdStatusHandler* mCurrentFullscreenAd = nullptr;

 public:
  void SetOfferWallCallback(OfferWallCallback callback) {
    mOfferWallCallback = std::move(callback);
  }
};
