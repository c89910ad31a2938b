#pragma once
// Our ad network, shaped like an outside ad SDK: banner, interstitial, rewarded-video and
// offer-wall units with readiness queries, loads and shows, and events from its own thread
// (ad_network_events.h). Interstitials and banners load when asked; rewarded videos and the
// offer wall load by themselves and report their availability. A source that keeps stocked
// (the house cards) has every unit ready again as soon as the last one closed. The ads come from an
// AdSource: the house cards (house_source.h) or a VAST ad server (vast_source.h).
//
// The ad view of the game shows presented() and reports the player's side of it: time passing
// on a card (advance), a video's start, end or failure, a click, the close. A rewarded ad pays
// (the `rewarded` event) when its card's countdown or its video runs out, never when it is
// closed early. Tracking addresses are requested as the moments happen, each once per showing.
//
// All calls are safe from any thread; the work happens on the network's thread in call order.
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sdk/ads/ad_creative.h"
#include "sdk/ads/ad_network_events.h"
#include "sdk/ads/ad_source.h"
#include "sdk/ads/sdk_worker.h"

namespace engine {
class HttpClient;
}

namespace sdk::ads {

// A full-screen ad on screen, as the ad view sees it.
struct Presentation {
  AdUnit unit = AdUnit::Interstitial;
  AdCreative creative;
  float elapsed = 0;              // seconds of a card's countdown that have run
  bool completed = false;         // ran to its end (a rewarded ad has paid)
  std::vector<bool> offersTaken;  // an offer wall's offers completed in this showing
  float secondsLeft() const { return creative.seconds > elapsed ? creative.seconds - elapsed : 0; }
};

class AdNetwork {
 public:
  // Tracking requests go through `http` (the process-wide client when null).
  explicit AdNetwork(std::unique_ptr<AdSource> source, engine::HttpClient* http = nullptr);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // Before init; the events are called on the network's thread.
  void setEvents(AdNetworkEvents events);
  void init(std::string appKey, std::vector<AdUnit> units);
  void onApplicationPause(bool paused);

  void loadInterstitial();
  bool isInterstitialReady() const;
  void showInterstitial();

  bool isRewardedVideoAvailable() const;
  void showRewardedVideo();

  // The offer wall: only a source that has one (the house) ever makes it available. Credits
  // are reported as each offer completes; requestOfferWallCredits reports any still held.
  bool hasOfferWall() const { return source_->hasOfferWall(); }
  // Every unit is ready again as soon as the last one closed (see AdSource::keepsStocked).
  bool keepsStocked() const { return source_->keepsStocked(); }
  bool isOfferWallAvailable() const;
  void showOfferWall(std::string placement);
  void requestOfferWallCredits();

  void loadBanner(BannerSlot slot);
  bool isBannerLoaded() const;
  void displayBanner();
  void hideBanner();
  // The banner on screen: loaded and displayed.
  std::optional<AdCreative> banner() const;
  BannerSlot bannerSlot() const;

  // The ad view's side.
  std::optional<Presentation> presented() const;
  void advance(float seconds);  // a card's countdown; video creatives ignore it
  void mediaStarted();
  void mediaFinished();
  void mediaFailed(std::string error);
  // Counts the click; returns the advertiser's page to open (empty when none).
  std::string click();
  // Counts a click on the banner; returns the advertiser's page to open (empty when none).
  std::string clickBanner();
  void close();
  // The player took offer `index` of the offer wall on screen: its credits are earned.
  void completeOffer(size_t index);

  // Blocks until everything asked of the network so far has run on its thread (answers still
  // on their way from a server are not waited for). Not from an event handler.
  void sync();
  // A lockstep run (engine/main_thread_dispatcher.h) waits for the network's thread wherever it
  // hands it work, so the network's state and events come out the same each run; its delays
  // count on the run's frame time, which the game passes here each frame. A window's network
  // keeps the steady clock and ignores this.
  void passTime(double seconds);

  // How long the rewarded unit waits before loading again after a miss: 5 s, doubling with
  // every miss in a row, at most a minute.
  static constexpr double kRewardedRetrySeconds = 5.0;
  static constexpr double kRewardedRetryLimit = 60.0;

 private:
  struct Session {
    Presentation shown;
    std::set<std::string> fired;  // tracking moments already requested
  };
  bool enabled(AdUnit unit) const;
  void fetch(AdUnit unit);
  void onFetched(AdUnit unit, std::optional<AdCreative> ad, const std::string& error);
  void show(AdUnit unit);
  void complete();
  void endSession();
  void fire(const char* moment, const std::vector<std::string>& urls);
  void fireBannerImpression();
  void loadRewarded();
  void loadOfferWall();
  void reportCredits();
  // The worker's post, waited for in a lockstep run.
  void post(SdkWorker::Task task);
  std::function<void(SdkWorker::Task)> poster();
  static void settle(SdkWorker& worker);

  std::unique_ptr<AdSource> source_;
  engine::HttpClient* http_;
  AdNetworkEvents events_;

  mutable std::mutex mutex_;  // guards what the queries read
  std::vector<AdUnit> units_;
  std::optional<AdCreative> interstitial_, rewarded_, bannerAd_, offerWall_;
  bool loadingInterstitial_ = false, loadingRewarded_ = false, loadingBanner_ = false;
  int heldCredits_ = 0;  // earned and not yet reported
  bool bannerDisplayed_ = false, bannerImpressionFired_ = false;
  int rewardedMisses_ = 0;  // the network's thread only
  BannerSlot bannerSlot_ = BannerSlot::Bottom;
  std::optional<Session> session_;

  std::shared_ptr<SdkWorker> worker_;  // last: its thread stops before the rest goes
};

}  // namespace sdk::ads
