/*
 * Carries ad requests from the base adapter to an owned ad network and turns the outcome into a
 * single callback per full-screen show. Init announces the enabled units and builds their
 * handlers, which ask the network for availability through a borrowed pointer. A show stores its
 * callback and current ad, starts a time-out, then calls the network. The show ends through the
 * network's events, the time-out, the late-reward wait or the check after an app resume. These
 * paths share the callbacks, the flags and the routine handles, so each clears what it used.
 */
#include "framework/ads/ad_network_adapter.h"

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/time.h"
#include "sdk/ads/ad_network.h"

using sdk::ads::AdUnit;

bool AdNetworkStatusHandler::BannerAdAvailable() { return network_ && network_->isBannerLoaded(); }
bool AdNetworkStatusHandler::InterstitialAdAvailable() {
  return network_ && network_->isInterstitialReady();
}
bool AdNetworkStatusHandler::RewardAdAvailable() {
  return network_ && network_->isRewardedVideoAvailable();
}

bool AdNetworkStatusHandler::OfferWallAvailable() {
  return network_ && network_->isOfferWallAvailable();
}

AdNetworkAdapter::AdNetworkAdapter() : alive_(std::make_shared<AdNetworkAdapter*>(this)) {}

AdNetworkAdapter::~AdNetworkAdapter() {
  network_.reset();  // its thread stops: no event arrives after this
  alive_.reset();
}

// Call this before handlers exist: CreateAdHandler gives them the raw pointer, and replacing the
// network destroys the object they point to.
void AdNetworkAdapter::SetNetwork(std::unique_ptr<sdk::ads::AdNetwork> network,
                                  bool needsConnection) {
  network_ = std::move(network);
  needsConnection_ = needsConnection;
}

void AdNetworkAdapter::Init(const BaseAdapterConfig& params) {
  mConfig = params;
  mHasConfig = true;
  std::vector<AdUnit> units;
  if (IsAdEnabled(AdsType::Banner)) units.push_back(AdUnit::Banner);
  if (IsAdEnabled(AdsType::Interstitial)) units.push_back(AdUnit::Interstitial);
  if (IsAdEnabled(AdsType::RewardedVideo)) units.push_back(AdUnit::RewardedVideo);
  if (HasOfferWall()) units.push_back(AdUnit::OfferWall);
  if (network_) {
    // Registered before init, so that events raised while the network starts already have a
    // receiver.
    RegisterNetworkEvents();
    network_->init(params.Android.NetworkAppKey, units);
  } else {
    engine::log::warning("ads adapter started without an ad network: no ads");
  }
  UpdateDownloadList();
  mInited = true;
}

std::unique_ptr<AdStatusHandler> AdNetworkAdapter::CreateAdHandler(AdsType type,
                                                                   const std::string& id) {
  return std::make_unique<AdNetworkStatusHandler>(type, id, network_.get());
}

// Each handler is added with its unit's default list; the interstitial and reward shows later take
// the front of theirs as the ad on screen.
void AdNetworkAdapter::UpdateDownloadList() {
  if (IsAdEnabled(AdsType::RewardedVideo))
    AddHandler("rewardad", AdsType::RewardedVideo, "", mDefaultRewardAdList);
  // An ad server has no offer wall: a handler for one would never load and would hold the
  // scheduler for a whole download time-out at every turn.
  if (HasOfferWall()) AddHandler("offerwall", AdsType::OfferWall, "", mDefaultOfferWallList);
  if (IsAdEnabled(AdsType::Interstitial))
    AddHandler("interstitialad0", AdsType::Interstitial, "", mDefaultInterstitialAdList);
  if (IsAdEnabled(AdsType::Banner))
    AddHandler("bannerad0", AdsType::Banner, "", mDefaultBannerAdList);
}

void AdNetworkAdapter::DownloadAd(AdStatusHandler* handler) {
  BaseAdsAdapter::DownloadAd(handler);
  if (!network_) return;
  if (handler->_Type == AdsType::Interstitial) network_->loadInterstitial();
  if (handler->_Type == AdsType::Banner) {
    // The network knows two slots only: TopLeft becomes Top, and any position outside these three
    // becomes Bottom.
    const bool top = mBannerPosition == BannerPosition::Top ||
                     mBannerPosition == BannerPosition::TopLeft ||
                     mBannerPosition == BannerPosition::TopRight;
    network_->loadBanner(top ? sdk::ads::BannerSlot::Top : sdk::ads::BannerSlot::Bottom);
  }
  // Rewarded videos load by themselves; their availability event ends the download.
}

// Accepts an empty handle, and leaves the handle empty so that the same routine is not stopped
// twice.
void AdNetworkAdapter::StopRoutine(engine::RoutineHandle& handle) {
  if (handle) stopRoutine(handle);
  handle = {};
}

// False means that nothing was started and the callback will not be called. On true, the callback,
// current ad and time-out are set before the network is asked, so an immediate answer finds them
// in place.
bool AdNetworkAdapter::ShowAdsInterstitial(BoolCallback callback, const std::string& adId) {
  // A second show while one is up would take the first one's callback.
  if (IsFullScreenAdInProgress() || !IsInterstitialAdAvailable(adId)) return false;
  mInterstitialAdCallback = std::move(callback);
  mCurrentFullscreenAd = mDefaultInterstitialAdList.front();
  StopRoutine(interstitialTimeout_);
  interstitialTimeout_ = startRoutine(CRAdsInterstitialTimeoutThread());
  if (network_) network_->showInterstitial();
  return true;
}

// True implies that network_ is set, which is why the availability checks below use it without a
// test of their own.
bool AdNetworkAdapter::KeepsStocked() const { return network_ && network_->keepsStocked(); }

// Also guarantees a network when true; ShowOfferWall relies on this through IsOfferWallAvailable.
bool AdNetworkAdapter::HasOfferWall() const {
  return IsAdEnabled(AdsType::OfferWall) && network_ && network_->hasOfferWall();
}

bool AdNetworkAdapter::IsInterstitialAdAvailable(const std::string& adId) {
  if (KeepsStocked()) return network_->isInterstitialReady();
  return BaseAdsAdapter::IsInterstitialAdAvailable(adId);
}

bool AdNetworkAdapter::IsRewardAdAvailable(const std::string& adId) {
  if (KeepsStocked()) return network_->isRewardedVideoAvailable();
  return BaseAdsAdapter::IsRewardAdAvailable(adId);
}

bool AdNetworkAdapter::IsOfferWallAvailable(const std::string& adId) {
  if (!HasOfferWall()) return false;
  if (KeepsStocked()) return network_->isOfferWallAvailable();
  return BaseAdsAdapter::IsOfferWallAvailable(adId);
}

bool AdNetworkAdapter::ShowOfferWall(const std::string& placement) {
  if (IsFullScreenAdInProgress() || !IsOfferWallAvailable(placement)) return false;
  network_->showOfferWall(placement);
  return true;
}

void AdNetworkAdapter::CheckOfferwallReward() {
  if (HasOfferWall()) network_->requestOfferWallCredits();
}

bool AdNetworkAdapter::ShowAdsReward(BoolCallback callback, const std::string& adId) {
  if (IsFullScreenAdInProgress() || !IsRewardAdAvailable(adId)) return false;
  mRewardAdCallback = std::move(callback);
  mCurrentFullscreenAd = mDefaultRewardAdList.front();
  StopRoutine(rewardTimeout_);
  rewardTimeout_ = startRoutine(CRAdsRewardTimeoutThread());
  if (network_) network_->showRewardedVideo();
  return true;
}

// Fails the show after 14 waits of half a second and more than 90 frames. At 60 frames a second
// the frames have long passed by then; at 10 they stretch the limit to about 9 seconds. The loop
// counts waits, not clock time, so one long stall adds only 0.5.
engine::Routine AdNetworkAdapter::CRAdsInterstitialTimeoutThread() {
  const uint64_t startFrame = engine::current().time.frameCount();
  for (float waited = 0; waited < kShowTimeoutSeconds; waited += 0.5f)
    co_await engine::waitRealtime(0.5f);
  co_await engine::until([startFrame] {
    return engine::current().time.frameCount() > startFrame + kShowTimeoutFrames;
  });
  // Emptied first, because this routine is still running: a StopRoutine reached from the failure
  // handling must not stop it.
  interstitialTimeout_ = {};
  OnInterstitialShowFailed(-1, "timeout");
}

engine::Routine AdNetworkAdapter::CRAdsRewardTimeoutThread() {
  const uint64_t startFrame = engine::current().time.frameCount();
  for (float waited = 0; waited < kShowTimeoutSeconds; waited += 0.5f)
    co_await engine::waitRealtime(0.5f);
  co_await engine::until([startFrame] {
    return engine::current().time.frameCount() > startFrame + kShowTimeoutFrames;
  });
  rewardTimeout_ = {};
  OnRewardedVideoShowFailed("timeout");
}

// Polls for up to a second after closing, since the reward may arrive later than the close. The
// callback gets true as soon as the reward is seen, or false once the second is over.
engine::Routine AdNetworkAdapter::CRWaitForReward() {
  const float closedAt = engine::current().time.realtime();
  while (!mHaveRewarded && engine::current().time.realtime() - closedAt < kLateRewardSeconds)
    co_await engine::waitRealtime(0.03f);
  waitForReward_ = {};
  BoolCallback callback = std::move(mRewardAdCallback);
  mRewardAdCallback = nullptr;
  // Copied before the flags are reset. The reset comes before the callback, so that a new show
  // started inside it keeps its own state.
  const bool paid = mHaveRewarded;
  mFullScreenAdShowing = false;
  mHaveRewarded = false;
  if (callback) callback(paid);
}

void AdNetworkAdapter::onApplicationPause(bool paused) {
  if (network_) network_->onApplicationPause(paused);
  // Coming back restarts the check, so quick pauses in a row leave one check, timed from the last
  // return.
  if (!paused && mFullScreenAdShowing) {
    StopRoutine(interruptCheck_);
    interruptCheck_ = startRoutine(CRInteruptWaitCheck());
  }
}

// Gives an ad one second after the return to finish normally. If it is still in progress, the show
// is ended here and its waiting callback gets false.
engine::Routine AdNetworkAdapter::CRInteruptWaitCheck() {
  co_await engine::waitRealtime(1.0f);
  interruptCheck_ = {};
  if (!IsFullScreenAdInProgress()) co_return;
  engine::log::plain("ads: the full-screen ad was interrupted");
  MarkFullscreenDone();
  BoolCallback interstitial = std::move(mInterstitialAdCallback);
  BoolCallback reward = std::move(mRewardAdCallback);
  mInterstitialAdCallback = nullptr;
  mRewardAdCallback = nullptr;
  // A late-reward wait left running would clear the flags again, perhaps during the next show.
  StopRoutine(waitForReward_);
  mFullScreenAdShowing = false;
  mHaveRewarded = false;
  SetVolume(1);
  // Closed before the callbacks run, or a show started by one of them would be closed too.
  if (network_) network_->close();
  if (interstitial) interstitial(false);
  if (reward) reward(false);
}

// Marks the shown unit as used up, so it counts as unavailable until a new update; does nothing
// when no ad is current.
void AdNetworkAdapter::MarkFullscreenDone() {
  if (mCurrentFullscreenAd) mCurrentFullscreenAd->OnAdAvailabilityUpdate(false);
  mCurrentFullscreenAd = nullptr;
}
