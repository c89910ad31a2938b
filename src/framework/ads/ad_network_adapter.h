#pragma once
// The adapter for our ad network (sdk/ads/ad_network.h): turns the manager's shows into network
// calls, guards every full-screen show with a time-out, waits briefly for a late reward and
// brings every network event onto the main thread through MainThreadDispatcher. Its event
// handling lives in ad_network_events.cpp.
#include <memory>

#include "framework/ads/base_ads_adapter.h"

namespace sdk::ads {
class AdNetwork;
}

class AdNetworkStatusHandler : public AdStatusHandler {
 public:
  AdNetworkStatusHandler(AdsType type, std::string id, sdk::ads::AdNetwork* network)
      : AdStatusHandler(type, std::move(id)), network_(network) {}
  bool BannerAdAvailable() override;
  bool InterstitialAdAvailable() override;
  bool RewardAdAvailable() override;
  bool OfferWallAvailable() override;

 private:
  sdk::ads::AdNetwork* network_;
};

class AdNetworkAdapter : public BaseAdsAdapter {
 public:
  // Interstitial and reward shows that do not open within this much real time (and 90 frames)
  // count as failed.
  static constexpr float kShowTimeoutSeconds = 7.0f;
  static constexpr uint64_t kShowTimeoutFrames = 90;
  static constexpr float kLateRewardSeconds = 1.0f;

  AdNetworkAdapter();
  ~AdNetworkAdapter() override;

  // Before Init; the adapter owns the network. Without one every unit stays unavailable.
  void SetNetwork(std::unique_ptr<sdk::ads::AdNetwork> network, bool needsConnection);
  sdk::ads::AdNetwork* Network() const { return network_.get(); }

  void Init(const BaseAdapterConfig& params) override;
  void ShowAdsBanner() override;
  void HideAdsBanner() override;
  bool ShowAdsInterstitial(BoolCallback callback, const std::string& adId) override;
  bool ShowAdsReward(BoolCallback callback, const std::string& adId) override;
  bool ShowOfferWall(const std::string& placement) override;
  void CheckOfferwallReward() override;
  // A network that keeps stocked (the house) answers at once; an ad server's answers go
  // through the units' availability records, re-asked at most once a second.
  bool IsInterstitialAdAvailable(const std::string& adId) override;
  bool IsRewardAdAvailable(const std::string& adId) override;
  bool IsOfferWallAvailable(const std::string& adId) override;
  std::unique_ptr<AdStatusHandler> CreateAdHandler(AdsType type, const std::string& id) override;
  void UpdateDownloadList() override;
  void DownloadAd(AdStatusHandler* handler) override;
  bool NeedsConnection() const override { return needsConnection_; }
  void onApplicationPause(bool paused) override;

  // Network events, on the main thread (ad_network_events.cpp).
  void OnBannerLoaded();
  void OnBannerLoadFailed(const std::string& error);
  void OnInterstitialReady();
  void OnInterstitialLoadFailed(const std::string& error);
  void OnInterstitialShowSucceeded();
  void OnInterstitialShowFailed(int code, const std::string& error);
  void OnInterstitialClosed();
  void OnRewardedVideoOpened();
  void OnRewarded();
  void OnRewardedVideoClosed();
  void OnRewardedVideoShowFailed(const std::string& error);
  void OnRewardedAvailabilityChanged(bool available);
  void OnOfferWallAvailabilityChanged(bool available);
  void OnOfferWallOpened();
  void OnOfferWallClosed();
  void OnOfferWallCredited(const std::map<std::string, std::string>& credits);

 private:
  void RegisterNetworkEvents();
  engine::Routine CRAdsInterstitialTimeoutThread();
  engine::Routine CRAdsRewardTimeoutThread();
  engine::Routine CRWaitForReward();
  engine::Routine CRInteruptWaitCheck();
  engine::Routine CRRaiseRewardChanged();
  engine::Routine CRRaiseOfferWallChanged();
  bool KeepsStocked() const;
  bool HasOfferWall() const;
  void StopRoutine(engine::RoutineHandle& handle);
  void MarkFullscreenDone();

  std::unique_ptr<sdk::ads::AdNetwork> network_;
  bool needsConnection_ = false;
  bool mHaveRewarded = false;
  engine::RoutineHandle interstitialTimeout_, rewardTimeout_, waitForReward_, interruptCheck_,
      rewardChanged_, offerWallChanged_;
  // Posted events check it, so none runs on an adapter that has gone.
  std::shared_ptr<AdNetworkAdapter*> alive_;
};
