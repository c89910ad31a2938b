/*
 * Decides when full-screen and reward ads appear and makes sure the game carries on afterwards.
 * The static calls go to the current GameAds held by the game context; a full-screen request
 * passes the level and rate checks, waits behind a loading view and then reaches the ad manager.
 * The ad record comes from the save store or, failing that, the older preferences, and the
 * manager's own start waits for consent.
 */
#include "game/game_ads.h"

#include <memory>
#include <utility>

#include "board/map_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/view.h"
#include "framework/ads/ad_network_adapter.h"
#include "framework/save/save_game_manager.h"
#include "game/game_context.h"
#include "game/game_remote_config.h"
#include "sdk/ads/ad_network.h"

namespace {

GameAds::Interstitial& interstitialSlot() { return GameContext::current().interstitial; }
std::string& reasonSlot() { return GameContext::current().adsLastReason; }
std::string& placementSlot() { return GameContext::current().adsLastPlacement; }

// Runs the wrapped callback on the first call only, whatever the network reports afterwards.
std::function<void()> once(std::function<void()> fn) {
  // Held by shared pointer because std::function copies its target: every copy of the wrapper then
  // sees the same used-up state.
  auto pending = std::make_shared<std::function<void()>>(std::move(fn));
  return [pending] {
    if (!*pending) return;
    // Taken out and cleared before it runs, so a second report arriving from inside the callback
    // finds nothing to run.
    auto run = std::move(*pending);
    *pending = nullptr;
    run();
  };
}

}  // namespace

GameAds::GameAds() { GameContext::current().ads = this; }

GameAds::~GameAds() {
  // A newer instance may have taken the place already; it must not be unregistered by the older
  // one going away.
  if (GameContext::current().ads == this) GameContext::current().ads = nullptr;
}

bool GameAds::ShowFull(const std::string& reason, const std::string& placement, Callback callBack) {
  reasonSlot() = reason;
  placementSlot() = placement;
  // An empty callback becomes a no-op, so the code further on can call it without checking. The
  // wrapper also lets an interstitial hook run it and still return false without the game
  // continuing twice.
  Callback done = once(callBack ? std::move(callBack) : Callback([] {}));
  if (interstitialSlot()) {
    if (interstitialSlot()(done)) return true;
    done();
    return false;
  }
  if (GameAds* ads = GameContext::current().ads)
    return ads->ShowFullAd(reason, placement, std::move(done));
  done();
  return false;
}

void GameAds::ShowReward(Callback callBack, const std::string& location, const std::string& item) {
  // Unlike ShowFull, nothing runs the callback when there is no GameAds: it stands for the earned
  // reward, not for continuing.
  if (GameAds* ads = GameContext::current().ads)
    ads->ShowRewardAd(std::move(callBack), location, item);
}

void GameAds::ShowGameBanner() {
  if (GameAds* ads = GameContext::current().ads) ads->ShowBanner();
}

void GameAds::HideGameBanner() {
  if (GameAds* ads = GameContext::current().ads) ads->HideBanner();
}

bool GameAds::IsFullShowing() {
  GameAds* ads = GameContext::current().ads;
  // isFullShowing goes up when the delay before the ad begins, so the wait counts as showing too.
  return ads && (ads->isFullShowing || ads->IsFullscreenAdShowing());
}

void GameAds::SetInterstitial(Interstitial shown) { interstitialSlot() = std::move(shown); }
const std::string& GameAds::lastReason() { return reasonSlot(); }
const std::string& GameAds::lastPlacement() { return placementSlot(); }

sdk::ads::AdNetwork* GameAds::Network() const {
  auto* adapter = dynamic_cast<AdNetworkAdapter*>(Adapter());
  return adapter ? adapter->Network() : nullptr;
}

bool GameAds::CanShowInterstitial() const {
  int level = 1;
  if (LevelShow) {
    level = LevelShow();
  } else if (MapManager* board = MapManager::Ins(); board && board->levelGeneration() > 0) {
    level = board->levelShow;
  } else {
    // No level opened yet this run (a return to the main screen): the stored one.
    level = engine::current().prefs.getInt("LevelShow", 1);
  }
  if (level < kFirstInterstitialLevel) return false;
  // A rate set on this object wins over the remote one. With a rate of 30, a draw of 29 lets the
  // ad through and a draw of 30 does not.
  const int rate =
      InterstitialAdsRate.value_or(GameContext::current().remoteConfig().InterstitialAdsRate);
  return engine::current().random.range(0, 100) < rate;
}

bool GameAds::ShowFullAd(const std::string& reason, const std::string& placement,
                         Callback callBack) {
  // A refusal runs the callback before returning false. True only means the ad is scheduled; a
  // request made during the delay is refused by isFullShowing.
  if (isFullShowing || !CanShowInterstitial() || !IsInterstitialAvailable("")) {
    callBack();
    return false;
  }
  isFullShowing = true;
  ShowLoadingView(true);
  _delayTime = kInterstitialDelay;
  invoke("ShowInterstitial", kInterstitialDelay, [this, reason, placement, callBack] {
    // Not shown after all (the unit went, or the player switched ads off): the callback runs
    // at once with false, so the game always continues.
    ShowInterstitial(
        [this, callBack](bool) {
          callBack();
          OnFullScreenAdShowSuccess();
        },
        reason, placement);
  });
  return true;
}

void GameAds::ShowRewardAd(Callback callBack, const std::string& location,
                           const std::string& item) {
  // Without an ad the callback is dropped and the player gets at most the popup.
  if (!IsRewardAvailable(location, "", false)) {
    if (ShowPopupNoRewardAds) ShowPopupNoRewardAds();
    return;
  }
  ShowLoadingView(true);
  invoke("ShowRewardVideo", kRewardDelay, [this, callBack, location, item] {
    const bool shown = ShowRewardVideo(
        [this, callBack](bool paid) {
          ShowLoadingView(false);
          if (paid && callBack) callBack();
        },
        location, item, "", false);
    // Covers an ad that could not start after the delay, which would otherwise leave the loading
    // view up.
    if (!shown) ShowLoadingView(false);
  });
}

void GameAds::OnFullScreenAdShowSuccess() {
  // Reached both from the interstitial's answer and from the shown event; running twice does no
  // harm, as it only resets state.
  isFullShowing = false;
  ShowLoadingView(false);
}

void GameAds::ShowLoadingView(bool show) {
  if (!loadingView) return;
  loadingView->setActive(show);
  if (show) loadingView->setAsLastSibling();
}

void GameAds::SetData(const std::string& json) {
  if (!json.empty()) return AdsManager::SetData(json);
  const std::string earlier = engine::current().prefs.getString(kLegacyPrefsKey);
  AdsManager::SetData(earlier);
  if (earlier.empty()) return;
  // The store writes a file only when one of its records is marked changed, so without this the
  // moved record would stay unwritten.
  DataChanged = true;  // written into the save store at the end of this frame
  engine::log::plain("ads: the record moves from the preferences into the save store");
}

void GameAds::OnAllDataLoaded() {
  // Nothing is asked of the ad network before the privacy notice is accepted.
  startAfterConsent_ =
      GameContext::current().consent().whenGiven([this] { AdsManager::OnAllDataLoaded(); });
}

void GameAds::start() {
  fullShownToken_ = EventOnFullScreenAdsShown.add([this] { OnFullScreenAdShowSuccess(); });
  // Without a save store (a scene on its own) the record starts from what there is.
  if (!IsInited() && !saveStore_) {
    SetData("");
    OnAllDataLoaded();
  }
  ShowGameBanner();
}

void GameAds::update() {
  if (sdk::ads::AdNetwork* network = Network()) {
    // Unscaled time keeps the network's clock going while game time is slowed or stopped.
    network->passTime(engine::current().time.unscaledDeltaTime());
    if (lockstepNetwork) network->sync();
  }
}

void GameAds::onApplicationPause(bool paused) {
  if (paused) {
    pauseTime = engine::current().time.realtimeAsDouble();
    return;
  }
  const bool away =
      pauseTime >= 0 && engine::current().time.realtimeAsDouble() - pauseTime > kResumeAwaySeconds;
  // -1 means no pause is on record. Clearing it before the checks below keeps one pause from
  // counting for a second resume.
  pauseTime = -1;
  if (!away || !IsInited() || GameContext::current().ads != this || IsFullscreenAdShowing()) return;
  ShowFull("resume", "", [] { engine::log::plain("ads: back in the game after the resume ad"); });
}

void GameAds::onDestroy() {
  EventOnFullScreenAdsShown.remove(fullShownToken_);
  if (saveStore_) {
    // Has to come before the null registration: Save asks this object for its record, and
    // afterwards the store has only the text it last kept.
    saveStore_->Save(true, false, true);  // a change of this last frame
    saveStore_->RegisterMandatoryData(kSaveName, nullptr);
  }
  isFullShowing = false;
  AdsManager::onDestroy();
}
