// The network's events: each arrives on the network's thread and is only posted to the main
// thread there, where the handler below runs in the next frame.
#include "engine/engine_context.h"
#include "engine/main_thread_dispatcher.h"
#include "framework/ads/ad_network_adapter.h"
#include "framework/ads/ads_manager.h"
#include "sdk/ads/ad_network.h"

namespace {
// A network event handler that runs `fn` on the main thread if the adapter is still there.
template <typename... Args>
std::function<void(Args...)> onMain(const std::shared_ptr<AdNetworkAdapter*>& alive,
                                    void (*fn)(AdNetworkAdapter&, Args...)) {
  // The handler holds a weak reference, so neither the network's event table nor a queued call
  // keeps the adapter's alive_ object in being.
  std::weak_ptr<AdNetworkAdapter*> weak = alive;
  return [weak, fn](Args... args) {
    // The arguments are copied into the queued call because it runs after the network's own call
    // has returned.
    engine::current().dispatcher.enqueue([weak, fn, args...] {
      // The check is made when the queued call runs, since the adapter can go away between the
      // post and the next frame. The first dereference gives the stored adapter pointer, the
      // second the adapter itself.
      if (auto adapter = weak.lock()) fn(**adapter, args...);
    });
  };
}
}  // namespace

void AdNetworkAdapter::RegisterNetworkEvents() {
  sdk::ads::AdNetworkEvents e;
  using A = AdNetworkAdapter;
  // The unary plus turns each captureless lambda into a plain function pointer, which onMain needs
  // to match its fn parameter; a lambda object would not match it.
  e.bannerLoaded = onMain<>(
      alive_, +[](A& a) { a.OnBannerLoaded(); });
  e.bannerLoadFailed = onMain<std::string>(
      alive_, +[](A& a, std::string err) { a.OnBannerLoadFailed(err); });
  e.bannerClicked = onMain<>(
      alive_, +[](A& a) {
        if (a.Tracker) a.Tracker->TrackAdsClick(AdsType::Banner);
      });
  e.interstitialReady = onMain<>(
      alive_, +[](A& a) { a.OnInterstitialReady(); });
  e.interstitialLoadFailed = onMain<std::string>(
      alive_, +[](A& a, std::string err) { a.OnInterstitialLoadFailed(err); });
  e.interstitialShowSucceeded = onMain<>(
      alive_, +[](A& a) { a.OnInterstitialShowSucceeded(); });
  // OnInterstitialShowFailed ignores its number, so 0 merely fills the place.
  e.interstitialShowFailed = onMain<std::string>(
      alive_, +[](A& a, std::string err) { a.OnInterstitialShowFailed(0, err); });
  e.interstitialClicked = onMain<>(
      alive_, +[](A& a) {
        if (a.Tracker) a.Tracker->TrackAdsClick(AdsType::Interstitial);
      });
  e.interstitialClosed = onMain<>(
      alive_, +[](A& a) { a.OnInterstitialClosed(); });
  e.rewardedAvailabilityChanged = onMain<bool>(
      alive_, +[](A& a, bool available) { a.OnRewardedAvailabilityChanged(available); });
  e.rewardedOpened = onMain<>(
      alive_, +[](A& a) { a.OnRewardedVideoOpened(); });
  // The event's text is dropped: OnRewarded just notes that a reward was earned, and the payout
  // waits for the close.
  e.rewarded = onMain<std::string>(
      alive_, +[](A& a, std::string) { a.OnRewarded(); });
  e.rewardedShowFailed = onMain<std::string>(
      alive_, +[](A& a, std::string err) { a.OnRewardedVideoShowFailed(err); });
  e.rewardedClicked = onMain<std::string>(
      alive_, +[](A& a, std::string) {
        if (a.Tracker) a.Tracker->TrackAdsClick(AdsType::RewardedVideo);
      });
  e.rewardedClosed = onMain<>(
      alive_, +[](A& a) { a.OnRewardedVideoClosed(); });
  // Without an offer wall these handlers stay unset.
  if (HasOfferWall()) {
    using Credits = std::map<std::string, std::string>;
    e.offerWallAvailabilityChanged = onMain<bool>(
        alive_, +[](A& a, bool available) { a.OnOfferWallAvailabilityChanged(available); });
    e.offerWallOpened = onMain<>(
        alive_, +[](A& a) { a.OnOfferWallOpened(); });
    // A wall that failed to show is treated as a closed one, which turns the sound back on and
    // clears the full-screen flag.
    e.offerWallShowFailed = onMain<std::string>(
        alive_, +[](A& a, std::string) { a.OnOfferWallClosed(); });
    e.offerWallClosed = onMain<>(
        alive_, +[](A& a) { a.OnOfferWallClosed(); });
    e.offerWallCredited = onMain<Credits>(
        alive_, +[](A& a, Credits credits) { a.OnOfferWallCredited(credits); });
    // A null map tells the callback that the credit request failed; AdsManager's callback returns
    // at once on null.
    e.offerWallCreditFailed = onMain<std::string>(
        alive_, +[](A& a, std::string) {
          if (a.mOfferWallCallback) a.mOfferWallCallback(nullptr);
        });
  }
  network_->setEvents(std::move(e));
}

void AdNetworkAdapter::OnBannerLoaded() {
  AdDownloadCallback(AdsType::Banner, true, "");
  // Applies the last wish: a banner asked for before it had loaded appears now, and one hidden in
  // the meantime is kept hidden.
  if (mBannerAdVisibility)
    ShowAdsBanner();
  else
    HideAdsBanner();
}

void AdNetworkAdapter::OnBannerLoadFailed(const std::string& error) {
  AdDownloadCallback(AdsType::Banner, false, error);
}

void AdNetworkAdapter::ShowAdsBanner() {
  // The wish is stored even when no banner is available yet, so that OnBannerLoaded can act on it
  // later.
  mBannerAdVisibility = true;
  if (!mDefaultBannerAdList.empty() && mDefaultBannerAdList.front()->_Available) {
    if (network_) network_->displayBanner();
    InternalEventOnBannerAdsChanged.raise(true);
  }
}

void AdNetworkAdapter::HideAdsBanner() {
  mBannerAdVisibility = false;
  // Raised whether or not a banner was up, so listeners can hear false without a true before it.
  InternalEventOnBannerAdsChanged.raise(false);
  if (!mDefaultBannerAdList.empty() && mDefaultBannerAdList.front()->_Available && network_)
    network_->hideBanner();
}

void AdNetworkAdapter::OnInterstitialReady() {
  AdDownloadCallback(AdsType::Interstitial, true, "");
}

void AdNetworkAdapter::OnInterstitialLoadFailed(const std::string& error) {
  AdDownloadCallback(AdsType::Interstitial, false, error);
}

void AdNetworkAdapter::OnInterstitialShowSucceeded() {
  SetVolume(0);
  mFullScreenAdShowing = true;
  // The ad has opened, so the time-out on its opening must not fire any more.
  StopRoutine(interstitialTimeout_);
  InternalEventOnFullScreenAdsShown.raise();
}

void AdNetworkAdapter::OnInterstitialClosed() {
  SetVolume(1);
  // The callback is moved out and the member emptied before the call, because the callback may ask
  // for another ad and store a new one. Clearing the member afterwards would wipe that new
  // callback. The explicit nullptr is needed since a moved-from std::function has no specified
  // state.
  BoolCallback callback = std::move(mInterstitialAdCallback);
  mInterstitialAdCallback = nullptr;
  MarkFullscreenDone();
  mFullScreenAdShowing = false;
  if (callback) callback(true);
}

void AdNetworkAdapter::OnInterstitialShowFailed(int, const std::string&) {
  // A failure can come after the ad opened (its video broke): nothing may stay blocked then.
  SetVolume(1);
  mFullScreenAdShowing = false;
  // Needed when the failure comes before the ad opened: the time-out is then still running and
  // could handle the same show a second time.
  StopRoutine(interstitialTimeout_);
  BoolCallback callback = std::move(mInterstitialAdCallback);
  mInterstitialAdCallback = nullptr;
  MarkFullscreenDone();
  if (callback) callback(false);
}

void AdNetworkAdapter::OnRewardedVideoOpened() {
  SetVolume(0);
  // Forgets a reward left from an earlier video, so this one has to earn its own.
  mHaveRewarded = false;
  mFullScreenAdShowing = true;
  StopRoutine(rewardTimeout_);
  InternalEventOnFullScreenAdsShown.raise();
}

void AdNetworkAdapter::OnRewarded() { mHaveRewarded = true; }

// The result depends on event order. Opened, rewarded, closed answers the callback with true here.
// Opened, closed, rewarded finds mHaveRewarded still false, so the callback and
// mFullScreenAdShowing are left as they are and CRWaitForReward takes over.
void AdNetworkAdapter::OnRewardedVideoClosed() {
  SetVolume(1);
  MarkFullscreenDone();
  if (mHaveRewarded) {
    BoolCallback callback = std::move(mRewardAdCallback);
    mRewardAdCallback = nullptr;
    mFullScreenAdShowing = false;
    mHaveRewarded = false;
    if (callback) callback(true);
    return;
  }
  // The reward may still be on its way: wait for it a little.
  StopRoutine(waitForReward_);
  waitForReward_ = startRoutine(CRWaitForReward());
}

void AdNetworkAdapter::OnRewardedVideoShowFailed(const std::string&) {
  SetVolume(1);
  mFullScreenAdShowing = false;
  mHaveRewarded = false;
  // Both routines are stopped before the callback is taken, so neither goes on to act on a show
  // that has already been answered with false.
  StopRoutine(waitForReward_);
  StopRoutine(rewardTimeout_);
  BoolCallback callback = std::move(mRewardAdCallback);
  mRewardAdCallback = nullptr;
  MarkFullscreenDone();
  if (callback) callback(false);
}

void AdNetworkAdapter::OnRewardedAvailabilityChanged(bool available) {
  AdStatusHandler* reward = mDefaultRewardAdList.empty() ? nullptr : mDefaultRewardAdList.front();
  // If this unit is the one being downloaded, its arrival is reported as that download's result.
  // Otherwise, and whenever the unit is lost, just its availability mark changes.
  if (available && reward && mCurrentDownload == reward)
    AdDownloadCallback(AdsType::RewardedVideo, true, "");
  else if (reward)
    reward->OnAdAvailabilityUpdate(available);
  // A pending announcement is dropped first, so quick changes do not pile up: available, lost and
  // available again within a second raises once for the loss and once, later, for the last gain.
  StopRoutine(rewardChanged_);
  if (available)
    rewardChanged_ = startRoutine(CRRaiseRewardChanged());
  else
    InternalEventOnRewardAdsChanged.raise();
}

engine::Routine AdNetworkAdapter::CRRaiseRewardChanged() {
  co_await engine::wait(1.0f);
  co_await engine::nextFrame();
  // The handle is emptied before the raise, so an availability change set off by a listener does
  // not try to stop the routine that is still running here.
  rewardChanged_ = {};
  InternalEventOnRewardAdsChanged.raise();
}

// Works as OnRewardedAvailabilityChanged does, with its own unit and routine: a loss is announced
// at once, a gain after a second and a frame.
void AdNetworkAdapter::OnOfferWallAvailabilityChanged(bool available) {
  AdStatusHandler* wall = mDefaultOfferWallList.empty() ? nullptr : mDefaultOfferWallList.front();
  if (available && wall && mCurrentDownload == wall)
    AdDownloadCallback(AdsType::OfferWall, true, "");
  else if (wall)
    wall->OnAdAvailabilityUpdate(available);
  StopRoutine(offerWallChanged_);
  if (available)
    offerWallChanged_ = startRoutine(CRRaiseOfferWallChanged());
  else
    InternalEventOnOfferWallChanged.raise();
}

engine::Routine AdNetworkAdapter::CRRaiseOfferWallChanged() {
  co_await engine::wait(1.0f);
  co_await engine::nextFrame();
  // Emptied before the raise for the same reason as rewardChanged_.
  offerWallChanged_ = {};
  InternalEventOnOfferWallChanged.raise();
}

// The wall covers the game like the other full-screen units, so no other ad opens over it.
void AdNetworkAdapter::OnOfferWallOpened() {
  SetVolume(0);
  mFullScreenAdShowing = true;
}

// Reached from both the closed and the show-failed event, so it must also be harmless when the
// wall never opened.
void AdNetworkAdapter::OnOfferWallClosed() {
  SetVolume(1);
  mFullScreenAdShowing = false;
}

void AdNetworkAdapter::OnOfferWallCredited(const std::map<std::string, std::string>& credits) {
  OfferWallMap map;
  // Each value is stored as a std::string, one of the two types AdsManager looks for when it reads
  // the amounts.
  for (const auto& [name, value] : credits) map.emplace(name, value);
  // The map lives on this stack frame, so the callback must copy whatever it wants to keep.
  if (mOfferWallCallback) mOfferWallCallback(&map);
}
