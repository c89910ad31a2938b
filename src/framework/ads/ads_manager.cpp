/*
 * Stands between the game and a single ad adapter, which Init creates as a child component and
 * wires to the manager's outward notifications. Requests pass through the player's switch and the
 * full-screen check, then have their placement mapped to a unit before the adapter is asked. The
 * saved record holds the count of rewarded views, the interstitial fallback setting and the
 * offer-wall totals, and DataChanged is set when it is altered. Configuration, network and
 * services have to be set before Init, which normally runs from OnAllDataLoaded once the record
 * has been read. Two routines run beside this: one starts the download thread, the other polls for
 * offer-wall credits.
 */
#include "framework/ads/ads_manager.h"

#include <charconv>

#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/view.h"
#include "framework/ads/ad_network_adapter.h"
#include "framework/save/save_game_manager.h"
#include "sdk/ads/ad_network.h"

// Constructor and destructor are defined here because pendingNetwork_ is a unique_ptr to a class
// the header merely declares, and deleting it needs the full type.
AdsManager::AdsManager() = default;

AdsManager::~AdsManager() {}

// The network is just held here until Init moves it into the adapter, so a call after Init does
// not reach the adapter.
void AdsManager::SetNetwork(std::unique_ptr<sdk::ads::AdNetwork> network, bool needsConnection) {
  pendingNetwork_ = std::move(network);
  pendingNeedsConnection_ = needsConnection;
}

bool AdsManager::Reachable() const {
  if (_Adapter && !_Adapter->NeedsConnection()) return true;  // house ads work offline
  return IsNetworkReachable ? IsNetworkReachable() : engine::current().device.isNetworkReachable();
}

void AdsManager::Track(void (AdsTracker::*fn)(AdsType, const AdsParams&), AdsType type,
                       const AdsParams& params) {
  if (Tracker) (Tracker->*fn)(type, params);
}

// InterstitialRewardedVideo is a way of showing an interstitial, not a unit that can be switched
// on. NUM is the size of SupportAdsType, so using it as an index would read past the end.
bool AdsManager::IsAdEnabled(AdsType type) const {
  if (type == AdsType::InterstitialRewardedVideo || type == AdsType::NUM) return false;
  return SupportAdsType[static_cast<size_t>(type)];
}

void AdsManager::SetData(const std::string& json) {
  std::optional<AdsSaveData> stored = json.empty() ? std::nullopt : AdsSaveData::FromJson(json);
  if (!json.empty() && !stored) engine::log::warning("ads: the saved record is unreadable");
  // An empty or unreadable record starts afresh and takes the fallback setting from the scene.
  // With a readable record it goes the other way: the saved setting replaces the scene's.
  if (!stored) {
    mSaveData = AdsSaveData{};
    mSaveData.UseInterstitialForReward = _UseInterstitialForRewardAd;
    DataChanged = true;
  } else {
    mSaveData = *stored;
    _UseInterstitialForRewardAd = mSaveData.UseInterstitialForReward;
  }
  // Gives each configured credit an entry without touching totals that were loaded: a saved 40
  // stays 40, a new name starts at 0.
  for (const std::string& name : OfferwallCreditNames)
    mSaveData.TotalOfferwallCreditRewarded.try_emplace(name, 0);
}

void AdsManager::RegisterSaveData(framework::SaveGameManager& store) {
  saveStore_ = &store;
  store.RegisterMandatoryData(kSaveName, this);
}

void AdsManager::OnAllDataLoaded() {
  Init();
  // The polling check keeps a second load of the data from starting a second routine.
  if (IsAdEnabled(AdsType::OfferWall) && !IsPollingOfferwall())
    offerwallPoll_ = startRoutine(CRAutoCheckOfferwallReward());
}

void AdsManager::Init() {
  if (mInited) return;
  // Set before the configuration is checked, so a missing one is reported once. IsInited can
  // therefore be true with no adapter, which is why the other methods test _Adapter.
  mInited = true;
  if (!CurrentConfig) {
    engine::log::error("AdsManager does not have correct Ads Config");
    return;
  }
  engine::View* child = view()->addChild("AdsAdapter");
  auto* adapter = child->addComponent<AdNetworkAdapter>();
  // The switches, tracker, sound and network are handed over before the adapter's own Init, so
  // that they are in place when it runs.
  adapter->IsAdEnabled = [this](AdsType type) { return IsAdEnabled(type); };
  adapter->Tracker = Tracker;
  adapter->SetAudioVolume = SetAudioVolume;
  adapter->SetNetwork(std::move(pendingNetwork_), pendingNeedsConnection_);
  _Adapter = adapter;
  adapter->Init(*CurrentConfig);
  adapter->SetBannerPosition(_DefaultBannerPosition);
  // Expires with the manager. The relays test it first because what they capture, this and
  // references to its notifications, would dangle afterwards.
  const std::weak_ptr<bool> alive = alive_;
  auto relay = [alive](engine::Notification<>& internal, engine::Notification<bool>& outward,
                       std::function<bool()> availability) {
    // The adapter says only that something changed; the relay asks for the availability at that
    // moment and passes it on as the bool.
    internal.add([alive, &outward, availability] {
      if (!alive.expired()) outward.raise(availability());
    });
  };
  relay(adapter->InternalEventOnInterstitialAdsChanged, EventOnInterstitialAdsChanged,
        [this] { return IsInterstitialAvailable(""); });
  // The empty location keeps this query from being tracked, and true leaves the interstitial
  // fallback out of the answer.
  relay(adapter->InternalEventOnRewardAdsChanged, EventOnRewardAdsChanged,
        [this] { return IsRewardAvailable("", "", true); });
  relay(adapter->InternalEventOnOfferWallChanged, EventOnOfferWallChanged,
        [this] { return IsOfferWallAvailable("", ""); });
  adapter->InternalEventOnBannerAdsChanged.add([this, alive](bool shown) {
    if (!alive.expired()) EventOnBannerAdsChanged.raise(shown);
  });
  adapter->InternalEventOnFullScreenAdsShown.add([this, alive] {
    if (!alive.expired()) EventOnFullScreenAdsShown.raise();
  });
  adapter->SetOfferWallCallback(
      [this](const BaseAdsAdapter::OfferWallMap* data) { onOfferwallRewardCallback(data); });
  const PlatformConfig& platform = CurrentConfig->Android;
  mBannerAdPlacementConfig = ParsePlacementMap(platform.BannerAdPlacementConfig);
  mInterstitialAdPlacementConfig = ParsePlacementMap(platform.InterstitialAdPlacementConfig);
  mRewardAdPlacementConfig = ParsePlacementMap(platform.RewardAdPlacementConfig);
  mOfferWallPlacementConfig = ParsePlacementMap(platform.OfferWallPlacementConfig);
  if (AutoStartAdThread) UpdateAdThread();
}

void AdsManager::UpdateAdThread() {
  if (!_Adapter) {
    engine::log::error("AdsManager is not inited correctly!");
    return;
  }
  // A call while the routine is still waiting changes nothing, so there is one waiting starter at
  // a time.
  if (startThread_ && isRoutineRunning(startThread_)) return;
  startThread_ = startRoutine(CRStartAdThread());
}

engine::Routine AdsManager::CRStartAdThread() {
  // With ads switched off nothing is fetched until they are on again.
  co_await engine::until(
      [this] { return mInited && _Adapter && _Adapter->IsInited() && adsEnabled_; });
  _Adapter->StartAdsThread();
}

std::string AdsManager::MapPlacement(const std::map<std::string, std::string>& map,
                                     const std::string& placement) {
  // An empty result stands for the default unit of the kind. With a map of shop to u1, "shop"
  // gives "u1", while "menu" and an empty placement both give an empty string.
  if (placement.empty()) return {};
  auto it = map.find(placement);
  return it == map.end() ? std::string() : it->second;
}

void AdsManager::SetBannerPosition(BannerPosition position) {
  if (_Adapter) _Adapter->SetBannerPosition(position);
}

void AdsManager::ShowBanner() {
  // The wish is kept even while ads are off or the adapter is missing; SetAdsEnabled(true) uses it
  // to bring the banner back.
  bannerWanted_ = true;
  if (_Adapter && adsEnabled_) _Adapter->ShowAdsBanner();
}

void AdsManager::HideBanner() {
  bannerWanted_ = false;
  if (_Adapter) _Adapter->HideAdsBanner();
}

void AdsManager::SetAdsEnabled(bool enabled) {
  if (adsEnabled_ == enabled) return;
  adsEnabled_ = enabled;
  if (!_Adapter) return;
  // Hides through the adapter and not through HideBanner, which would clear bannerWanted_ and lose
  // the wish for when ads come back on.
  if (!enabled)
    _Adapter->HideAdsBanner();
  else if (bannerWanted_)
    _Adapter->ShowAdsBanner();
}

bool AdsManager::ShowInterstitial(BoolCallback callback, const std::string& reason,
                                  const std::string& placement) {
  if (adsEnabled_ && Reachable()) {
    const bool inProgress = _Adapter && _Adapter->IsFullScreenAdInProgress();
    // Counts a request for an interstitial before it is known whether one can be shown; a request
    // made during another full-screen ad is not counted.
    if (!_Adapter || !inProgress)
      Track(&AdsTracker::TrackAdsReady, AdsType::Interstitial, {{"location", reason}});
    if (_Adapter && !inProgress) {
      const std::string id = MapPlacement(mInterstitialAdPlacementConfig, placement);
      if (_Adapter->ShowAdsInterstitial(callback, id)) {
        // The view is tracked only if a full-screen ad is in progress after the call, as a true
        // result alone is not taken as proof.
        if (_Adapter->IsFullScreenAdInProgress())
          Track(&AdsTracker::TrackAdsView, AdsType::Interstitial, {{"location", reason}});
        return true;
      }
    }
  }
  // Every refusal ends here, so the caller hears false through the callback as well as the return
  // value. After a true return the answer is left to the adapter.
  if (callback) callback(false);
  return false;
}

bool AdsManager::ShowRewardVideo(BoolCallback callback, const std::string& location,
                                 const std::string& item_type, const std::string& placement,
                                 bool rewardAdOnly) {
  // Unlike ShowInterstitial, this method does not itself call the callback when it refuses; the
  // caller has to act on the returned false.
  if (!adsEnabled_ || !_Adapter || _Adapter->IsFullScreenAdInProgress()) return false;
  AdsType kind = AdsType::RewardedVideo;
  if (!_Adapter->ShowAdsReward(callback, MapPlacement(mRewardAdPlacementConfig, placement))) {
    // An interstitial may stand in for the video if the caller allows it and the setting is on. It
    // uses the default unit, because the placement was meant for the reward map.
    if (rewardAdOnly || !_UseInterstitialForRewardAd ||
        !_Adapter->ShowAdsInterstitial(callback, ""))
      return false;
    kind = AdsType::InterstitialRewardedVideo;
  }
  if (!_Adapter->IsFullScreenAdInProgress()) return false;
  if (_ShowSimpleLoadingScreen && SystemLoadingOverlay) SystemLoadingOverlay(true);
  // Added beside the caller's callback, on the slot of whichever ad was really shown, so that the
  // view is counted and the overlay hidden when that ad ends.
  auto viewed = [this](bool result) { OnRewardAdsViewed(result); };
  if (kind == AdsType::RewardedVideo)
    _Adapter->AddRewardCallback(viewed);
  else
    _Adapter->AddInterstitialCallback(viewed);
  Track(&AdsTracker::TrackAdsView, kind, {{"location", location}, {"type", item_type}});
  return true;
}

void AdsManager::OnRewardAdsViewed(bool result) {
  // Only a completed view is counted, but the overlay is taken down on either result, or it would
  // stay up after a failed ad.
  if (result) {
    ++mSaveData.RewardAdsViewed;
    DataChanged = true;
  }
  if (_ShowSimpleLoadingScreen && SystemLoadingOverlay) SystemLoadingOverlay(false);
}

void AdsManager::SetUseInterstitialForReward(bool allow) {
  // Both copies are written: the member steers the current session, the record carries the choice
  // to the next load.
  _UseInterstitialForRewardAd = allow;
  mSaveData.UseInterstitialForReward = allow;
  DataChanged = true;
}

bool AdsManager::IsInterstitialAvailable(const std::string& placement) {
  if (!adsEnabled_ || !_Adapter || !Reachable()) return false;
  return _Adapter->IsInterstitialAdAvailable(
      MapPlacement(mInterstitialAdPlacementConfig, placement));
}

bool AdsManager::IsRewardAvailable(const std::string& location, const std::string& placement,
                                   bool rewardAdOnly) {
  if (!adsEnabled_ || !_Adapter || !Reachable()) return false;
  // Tracked before the unit is asked, so it records that the game wanted a video there, whatever
  // the answer. Callers that merely check pass an empty location.
  if (!location.empty() && !_Adapter->IsFullScreenAdInProgress())
    Track(&AdsTracker::TrackAdsReady, AdsType::RewardedVideo, {{"location", location}});
  if (_Adapter->IsRewardAdAvailable(MapPlacement(mRewardAdPlacementConfig, placement))) return true;
  return !rewardAdOnly && _UseInterstitialForRewardAd && _Adapter->IsInterstitialAdAvailable("");
}

bool AdsManager::IsOfferWallAvailable(const std::string& location, const std::string& placement) {
  if (!adsEnabled_ || !_Adapter || !Reachable()) return false;
  if (!location.empty() && !_Adapter->IsFullScreenAdInProgress())
    Track(&AdsTracker::TrackAdsReady, AdsType::OfferWall, {{"location", location}});
  return _Adapter->IsOfferWallAvailable(MapPlacement(mOfferWallPlacementConfig, placement));
}

bool AdsManager::IsFullscreenAdShowing() const {
  return _Adapter && _Adapter->IsFullScreenAdInProgress();
}

void AdsManager::ShowOfferWall(const std::string& location, const std::string& placement) {
  if (!adsEnabled_ || !_Adapter || _Adapter->IsFullScreenAdInProgress()) return;
  if (_Adapter->ShowOfferWall(MapPlacement(mOfferWallPlacementConfig, placement)))
    Track(&AdsTracker::TrackAdsView, AdsType::OfferWall, {{"location", location}});
}

void AdsManager::CheckOfferwallReward() {
  if (_Adapter && !_Adapter->IsFullScreenAdInProgress()) _Adapter->CheckOfferwallReward();
}

void AdsManager::HandleOfferwallReward() {
  engine::log::warning("Need to override and implement for each game!!!");
}

void AdsManager::onOfferwallRewardCallback(const BaseAdsAdapter::OfferWallMap* rewardData) {
  if (!rewardData) return;
  for (const std::string& name : OfferwallCreditNames) {
    std::string lower = name;
    // The keys are looked up in lower case, while the total stays under the configured spelling:
    // "Credits" is read from "credits" and added to "Credits".
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = rewardData->find(lower);
    if (it == rewardData->end()) continue;
    std::string text;
    if (const auto* s = std::any_cast<std::string>(&it->second)) text = *s;
    if (const auto* i = std::any_cast<int>(&it->second)) text = std::to_string(*i);
    int value = 0;
    // The whole text must be a positive int. "25" adds 25; "25x", "-5", "0", a number too large
    // for int and the empty text left by a value of another type are skipped.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) continue;
    mSaveData.TotalOfferwallCreditRewarded[name] += value;
    DataChanged = true;
  }
  // Looks at the stored totals, not just at this delivery, so credits left unclaimed earlier are
  // offered again. The break makes it one call however many names have credits.
  for (const auto& [name, total] : mSaveData.TotalOfferwallCreditRewarded)
    if (total > 0) {
      HandleOfferwallReward();
      break;
    }
}

void AdsManager::onConsumeAllOfferwallReward() {
  for (auto& [name, total] : mSaveData.TotalOfferwallCreditRewarded) {
    if (total > 0 && Tracker)
      Tracker->TrackEvent("ADS_OFFERWALL_CLAIM",
                          {{"type", name}, {"value", std::to_string(total)}});
    // The entry is kept at zero, not erased, and is cleared after tracking because the event
    // reports the amount.
    total = 0;
  }
  DataChanged = true;
}

int AdsManager::OfferwallCredits(const std::string& name) const {
  auto it = mSaveData.TotalOfferwallCreditRewarded.find(name);
  return it == mSaveData.TotalOfferwallCreditRewarded.end() ? 0 : it->second;
}

// Waits three seconds, then until the wall is available, and from there on makes one pass a second
// for as long as it runs.
engine::Routine AdsManager::CRAutoCheckOfferwallReward() {
  for (int i = 0; i < 3; ++i) co_await engine::wait(1.0f);
  while (!IsOfferWallAvailable("", "")) co_await engine::wait(1.0f);
  float countdown = -1;
  for (;;) {
    co_await engine::wait(1.0f);
    // Passes without a connection or outside a safe state are skipped before the countdown, so
    // they do not shorten the wait.
    if (!Reachable() || !IsSafeState()) continue;
    // The start value of -1 makes the first usable pass check at once. That pass sets 300 and
    // leaves 299; the value falls below zero after 301 counted passes, so the next check comes on
    // the one after.
    if (countdown < 0) {
      CheckOfferwallReward();
      countdown = 300;
    }
    countdown -= 1;
  }
}
