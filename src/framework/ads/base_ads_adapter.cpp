/*
 * Holds the ad units, the state of the one current download and the callbacks for shows, leaving
 * network work to overrides. Init must come before StartAdsThread, which does nothing without a
 * configuration. The scheduler then calls DownloadAd and polls mAdLoadState until
 * AdDownloadCallback settles it.
 */
#include "framework/ads/base_ads_adapter.h"

void BaseAdsAdapter::Init(const BaseAdapterConfig& params) {
  mConfig = params;
  mHasConfig = true;
  // mConfig is stored first, so an override of UpdateDownloadList can already read it.
  UpdateDownloadList();
  mInited = true;
}

void BaseAdsAdapter::StartAdsThread() {
  // The holder doubles as the running flag, so a second call starts no second scheduler.
  if (!mHasConfig || mAdsThreadHolder) return;
  mAdsThreadHolder = startRoutine(CRAutoRequestThread());
}

bool BaseAdsAdapter::ShowAdsInterstitial(BoolCallback callback, const std::string&) {
  // The base shows nothing: it keeps the callback without running it and returns false.
  mInterstitialAdCallback = std::move(callback);
  return false;
}

bool BaseAdsAdapter::ShowAdsReward(BoolCallback callback, const std::string&) {
  mRewardAdCallback = std::move(callback);
  return false;
}

AdStatusHandler* BaseAdsAdapter::Handler(const std::string& key) const {
  auto it = mAdDownloadHandler.find(key);
  return it == mAdDownloadHandler.end() ? nullptr : it->second.get();
}

bool BaseAdsAdapter::AnyAvailable(const std::vector<AdStatusHandler*>& list, float safeTime) const {
  for (AdStatusHandler* h : list)
    if (h->IsAvailable(safeTime)) return true;
  return false;
}

bool BaseAdsAdapter::IsInterstitialAdAvailable(const std::string& adId) {
  if (adId.empty()) return AnyAvailable(mDefaultInterstitialAdList, AdsAvailableSafeTime);
  // An unknown key gives a null handler, which counts as not available.
  AdStatusHandler* h = Handler(adId);
  return h && h->IsAvailable(AdsAvailableSafeTime);
}

bool BaseAdsAdapter::IsRewardAdAvailable(const std::string& adId) {
  if (adId.empty()) return AnyAvailable(mDefaultRewardAdList, AdsAvailableSafeTime);
  AdStatusHandler* h = Handler(adId);
  return h && h->IsAvailable(AdsAvailableSafeTime);
}

bool BaseAdsAdapter::IsOfferWallAvailable(const std::string& adId) {
  if (adId.empty()) return AnyAvailable(mDefaultOfferWallList, AdsAvailableSafeTime);
  AdStatusHandler* h = Handler(adId);
  return h && h->IsAvailable(AdsAvailableSafeTime);
}

std::unique_ptr<AdStatusHandler> BaseAdsAdapter::CreateAdHandler(AdsType type,
                                                                 const std::string& id) {
  return std::make_unique<AdStatusHandler>(type, id);
}

AdStatusHandler* BaseAdsAdapter::AddHandler(const std::string& key, AdsType type,
                                            const std::string& id,
                                            std::vector<AdStatusHandler*>& defaultList) {
  auto& slot = mAdDownloadHandler[key];
  slot = CreateAdHandler(type, id);
  // The map owns the handler; both lists only borrow its pointer, so the map entry must outlive
  // them.
  mAdHighPriorityList.push_back(slot.get());
  defaultList.push_back(slot.get());
  return slot.get();
}

void BaseAdsAdapter::DownloadAd(AdStatusHandler* handler) {
  mAdLoadState = AdsLoadState::Downloading;
  mCurrentDownload = handler;
}

void BaseAdsAdapter::AdDownloadCallback(AdsType type, bool success, const std::string&) {
  // With no current download, as right after a timeout, or with a different type, the result is
  // ignored.
  if (!mCurrentDownload || mCurrentDownload->_Type != type) return;
  mAdLoadState = success ? AdsLoadState::Loaded : AdsLoadState::Error;
  mCurrentDownload->OnAdAvailabilityUpdate(success);
  mCurrentDownload = nullptr;
}

void BaseAdsAdapter::AddRewardCallback(BoolCallback callback) {
  // The old callback moves into the new lambda, forming a chain: adding B after A runs A(r), then
  // B(r), and an empty one is skipped.
  mRewardAdCallback = [first = std::move(mRewardAdCallback), next = std::move(callback)](bool r) {
    if (first) first(r);
    if (next) next(r);
  };
}

void BaseAdsAdapter::AddInterstitialCallback(BoolCallback callback) {
  mInterstitialAdCallback = [first = std::move(mInterstitialAdCallback),
                             next = std::move(callback)](bool r) {
    if (first) first(r);
    if (next) next(r);
  };
}
