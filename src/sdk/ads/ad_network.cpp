/*
 * Takes ads from an AdSource, keeps one ready per unit, and runs the one full-screen showing
 * allowed at a time. Calls that change something are posted to a worker, which also emits the
 * events; getters answer on the caller's thread from state guarded by mutex_. An ad goes from
 * fetch() through onFetched() into its slot, and show() moves it into session_. There advance() or
 * the media calls lead to complete(), and close() or mediaFailed() ends the session and releases
 * the ad. Banners live outside the session, with their own flags. Call setEvents() and init()
 * before loading or showing.
 */
#include "sdk/ads/ad_network.h"

#include <algorithm>
#include <future>

#include "engine/engine_context.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"

namespace sdk::ads {

namespace {
constexpr int kTrackingTimeoutMs = 5000;
constexpr const char* kRewardPlacement = "DefaultRewardedVideo";

// Most of the time the worker has nothing to do: no round trip then. A task may post more, so
// the round trips go on until it is idle.
void waitUntilIdle(SdkWorker& worker) {
  // Must run off the worker thread: a worker waiting here for its own next task would block
  // forever.
  while (!worker.settled()) {
    std::promise<void> ran;
    auto done = ran.get_future();
    worker.post([&ran] { ran.set_value(); });
    done.wait();
  }
}

template <typename... Args, typename Fn>
void emit(const Fn& event, Args&&... args) {
  // An event without a handler is skipped. Callers let go of mutex_ before they emit, because a
  // handler may call getters such as isInterstitialReady(), which lock it themselves.
  if (event) event(std::forward<Args>(args)...);
}
}  // namespace

void AdTracking::append(const AdTracking& other) {
  auto add = [](std::vector<std::string>& to, const std::vector<std::string>& from) {
    to.insert(to.end(), from.begin(), from.end());
  };
  add(impression, other.impression);
  add(start, other.start);
  add(complete, other.complete);
  add(click, other.click);
}

bool AdTracking::empty() const {
  return impression.empty() && start.empty() && complete.empty() && click.empty();
}

AdNetwork::AdNetwork(std::unique_ptr<AdSource> source, engine::HttpClient* http)
    : source_(std::move(source)),
      http_(http ? http : &engine::current().http),
      worker_(std::make_shared<SdkWorker>()) {
  // In lockstep the worker's delays, such as the rewarded retry, follow passTime() instead of real
  // time.
  if (engine::current().dispatcher.lockstep()) worker_->useManualClock();
}

AdNetwork::~AdNetwork() {
  // Stopped before it is let go: a task running now may still reach the worker through worker_.
  worker_->stop();  // no task runs past this line
  worker_.reset();
  // An ad is either in its slot or in session_, since show() empties the slot as it opens the
  // session. So nothing is released twice here.
  for (auto* ad : {&interstitial_, &rewarded_, &bannerAd_, &offerWall_})
    if (*ad) source_->release(**ad);
  if (session_) source_->release(session_->shown.creative);
}

void AdNetwork::setEvents(AdNetworkEvents events) {
  // events_ is written and read on the worker alone, which is why it needs no lock. Handlers
  // therefore run on the worker thread too.
  post([this, events = std::move(events)] { events_ = events; });
}

void AdNetwork::init(std::string appKey, std::vector<AdUnit> units) {
  post([this, appKey = std::move(appKey), units = std::move(units)] {
    {
      std::lock_guard lock(mutex_);
      units_ = units;
    }
    engine::log::plain("ad network started" + (appKey.empty() ? "" : " for " + appKey));
    // Only these two units are stocked from the start; interstitials and banners wait for
    // loadInterstitial() and loadBanner().
    if (enabled(AdUnit::RewardedVideo)) loadRewarded();
    if (enabled(AdUnit::OfferWall)) loadOfferWall();
  });
}

void AdNetwork::onApplicationPause(bool) {}

void AdNetwork::sync() { waitUntilIdle(*worker_); }

void AdNetwork::settle(SdkWorker& worker) {
  // In lockstep a call returns only after its work is done, so the caller sees the result at once.
  // Calls made from a task on the worker skip the wait, which could never end there.
  if (worker.onWorkerThread() || !engine::current().dispatcher.lockstep()) return;
  waitUntilIdle(worker);
}

void AdNetwork::passTime(double seconds) {
  worker_->advanceClock(seconds);
  settle(*worker_);
}

void AdNetwork::post(SdkWorker::Task task) {
  worker_->post(std::move(task));
  settle(*worker_);
}

std::function<void(SdkWorker::Task)> AdNetwork::poster() {
  auto toWorker = worker_->poster();
  // The source may hold on to this function for long; a weak pointer keeps it from prolonging the
  // worker's life.
  std::weak_ptr<SdkWorker> weak = worker_;
  return [toWorker, weak](SdkWorker::Task task) {
    toWorker(std::move(task));
    if (auto worker = weak.lock()) settle(*worker);
  };
}

bool AdNetwork::enabled(AdUnit unit) const {
  std::lock_guard lock(mutex_);
  return std::find(units_.begin(), units_.end(), unit) != units_.end();
}

void AdNetwork::fetch(AdUnit unit) {
  auto toWorker = poster();
  source_->fetch(unit, toWorker,
                 [this, unit, toWorker](std::optional<AdCreative> ad, std::string error) {
                   // Whatever thread the source answered on, the rest happens on ours.
                   auto shared = std::make_shared<std::optional<AdCreative>>(std::move(ad));
                   // The task carries a shared pointer, so copying the task does not copy the ad's
                   // pixels. The members are reached through this only inside the task, and no
                   // task runs once the destructor has stopped the worker.
                   toWorker([this, unit, shared, error] { onFetched(unit, *shared, error); });
                 });
}

void AdNetwork::onFetched(AdUnit unit, std::optional<AdCreative> ad, const std::string& error) {
  const bool filled = ad.has_value();
  const std::string reason = error.empty() ? "no fill" : error;
  if (!filled) engine::log::plain("ad network: no fill (" + reason + ")");
  switch (unit) {
    case AdUnit::Interstitial: {
      {
        std::lock_guard lock(mutex_);
        loadingInterstitial_ = false;
        // The source's release() runs with mutex_ held here, so it must not call back into a
        // method that locks it.
        if (interstitial_) source_->release(*interstitial_);
        interstitial_ = std::move(ad);
      }
      if (filled)
        emit(events_.interstitialReady);
      else
        emit(events_.interstitialLoadFailed, reason);
      break;
    }
    case AdUnit::RewardedVideo: {
      {
        std::lock_guard lock(mutex_);
        loadingRewarded_ = false;
        // Nothing to release first: loadRewarded() asks only while the slot is empty and no other
        // request is running.
        rewarded_ = std::move(ad);
      }
      if (filled) {
        rewardedMisses_ = 0;
        emit(events_.rewardedAvailabilityChanged, true);
      } else {
        // The wait doubles with each miss in a row: 1, 2, 4, 8, then 16 times
        // kRewardedRetrySeconds, never above kRewardedRetryLimit. Capping the shift at 4 keeps it
        // from overflowing however long the misses go on, and a filled request starts the row
        // again at 1.
        const double wait = std::min(kRewardedRetryLimit,
                                     kRewardedRetrySeconds * (1 << std::min(rewardedMisses_, 4)));
        ++rewardedMisses_;
        worker_->postAfter(wait, [this] { loadRewarded(); });
      }
      break;
    }
    case AdUnit::OfferWall: {
      {
        std::lock_guard lock(mutex_);
        if (offerWall_) source_->release(*offerWall_);
        offerWall_ = std::move(ad);
      }
      emit(events_.offerWallAvailabilityChanged, filled);
      break;
    }
    case AdUnit::Banner: {
      {
        std::lock_guard lock(mutex_);
        loadingBanner_ = false;
        if (bannerAd_) source_->release(*bannerAd_);
        bannerAd_ = std::move(ad);
        bannerImpressionFired_ = false;
      }
      if (filled) {
        emit(events_.bannerLoaded);
        // Counts at once when displayBanner() came before the ad did; otherwise displayBanner()
        // does it later.
        fireBannerImpression();
      } else {
        emit(events_.bannerLoadFailed, reason);
      }
      break;
    }
  }
}

void AdNetwork::loadRewarded() {
  {
    std::lock_guard lock(mutex_);
    // Reached from init(), from the retry timer and after a showing, so these may overlap; the
    // check keeps it to one request at a time and leaves a waiting ad alone.
    if (loadingRewarded_ || rewarded_) return;
    loadingRewarded_ = true;
  }
  fetch(AdUnit::RewardedVideo);
}

void AdNetwork::loadOfferWall() {
  // A source without one answers at once that there is none; it is not asked again.
  fetch(AdUnit::OfferWall);
}

void AdNetwork::loadInterstitial() {
  post([this] {
    if (!enabled(AdUnit::Interstitial)) {
      emit(events_.interstitialLoadFailed, std::string("unit not started"));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      // A second call during a load adds no request and gets no event of its own; the answer to
      // the first serves both.
      if (loadingInterstitial_) return;
      loadingInterstitial_ = true;
    }
    fetch(AdUnit::Interstitial);
  });
}

bool AdNetwork::isInterstitialReady() const {
  std::lock_guard lock(mutex_);
  // False during any full-screen showing, even with an ad waiting, because show() would refuse it
  // then.
  return interstitial_.has_value() && !session_;
}

bool AdNetwork::isOfferWallAvailable() const {
  std::lock_guard lock(mutex_);
  return offerWall_.has_value() && !session_;
}

void AdNetwork::showOfferWall(std::string) {
  post([this] { show(AdUnit::OfferWall); });
}

void AdNetwork::requestOfferWallCredits() {
  post([this] { reportCredits(); });
}

void AdNetwork::reportCredits() {
  int credits = 0;
  {
    std::lock_guard lock(mutex_);
    // Taking the sum and zeroing it in one locked step means the same credits are not reported
    // twice.
    std::swap(credits, heldCredits_);
  }
  if (credits > 0)
    emit(events_.offerWallCredited,
         std::map<std::string, std::string>{{"credits", std::to_string(credits)}});
}

void AdNetwork::completeOffer(size_t index) {
  post([this, index] {
    {
      std::lock_guard lock(mutex_);
      if (!session_ || session_->shown.unit != AdUnit::OfferWall) return;
      Presentation& shown = session_->shown;
      // An index past the list or an offer already taken is ignored, so an offer of 50 credits
      // completed twice pays 50. offersTaken gets its length in show(), one flag per offer.
      if (index >= shown.creative.offers.size() || shown.offersTaken[index]) return;
      shown.offersTaken[index] = true;
      // A negative amount counts as zero and cannot eat into credits already held.
      heldCredits_ += std::max(shown.creative.offers[index].credits, 0);
    }
    reportCredits();  // reported to the game as the offer completes
  });
}

bool AdNetwork::isRewardedVideoAvailable() const {
  std::lock_guard lock(mutex_);
  return rewarded_.has_value() && !session_;
}

void AdNetwork::showInterstitial() {
  post([this] { show(AdUnit::Interstitial); });
}

void AdNetwork::showRewardedVideo() {
  post([this] { show(AdUnit::RewardedVideo); });
}

void AdNetwork::show(AdUnit unit) {
  const bool rewarded = unit == AdUnit::RewardedVideo;
  const bool wall = unit == AdUnit::OfferWall;
  std::optional<AdCreative> ad;
  {
    std::lock_guard lock(mutex_);
    auto& slot = rewarded ? rewarded_ : wall ? offerWall_ : interstitial_;
    if (slot && !session_) {
      ad = std::move(slot);
      // A moved-from optional still holds a value, so without the reset the slot would go on
      // looking full.
      slot.reset();
      // The session gets a copy; the local ad stays usable below without the lock, even for its
      // tracking lists.
      session_ = Session{Presentation{unit, *ad, 0, false, {}}, {}};
      session_->shown.offersTaken.assign(ad->offers.size(), false);
    }
  }
  // Also taken when an ad is ready but another showing is still open; that ad stays in its slot.
  if (!ad) {
    const std::string why = "no ad ready";
    if (rewarded)
      emit(events_.rewardedShowFailed, why);
    else if (wall)
      emit(events_.offerWallShowFailed, why);
    else
      emit(events_.interstitialShowFailed, why);
    return;
  }
  if (rewarded) {
    emit(events_.rewardedAvailabilityChanged, false);
    emit(events_.rewardedOpened);
  } else if (wall) {
    emit(events_.offerWallAvailabilityChanged, false);
    emit(events_.offerWallOpened);
  } else {
    emit(events_.interstitialOpened);
    emit(events_.interstitialShowSucceeded);
  }
  // The next one of the unit is taken now, so it is ready once this one closed.
  if (source_->keepsStocked()) {
    if (wall) loadOfferWall();
    if (unit == AdUnit::Interstitial) {
      {
        std::lock_guard lock(mutex_);
        loadingInterstitial_ = true;
      }
      fetch(AdUnit::Interstitial);
    }
  }
  fire("impression", ad->tracking.impression);
  // A card starts as it appears; a video starts when its first frame is up.
  if (ad->kind != AdCreative::Kind::Video) {
    fire("start", ad->tracking.start);
    if (rewarded) emit(events_.rewardedStarted);
  }
  // Rewarded videos are refilled whatever keepsStocked() says. The slot was emptied above, so the
  // request goes out unless one is already running.
  if (rewarded) loadRewarded();
}

std::optional<Presentation> AdNetwork::presented() const {
  std::lock_guard lock(mutex_);
  if (!session_) return std::nullopt;
  return session_->shown;
}

void AdNetwork::advance(float seconds) {
  post([this, seconds] {
    bool due = false;
    {
      std::lock_guard lock(mutex_);
      // Videos are left out because the player reports their end through mediaFinished(). Steps of
      // 2 seconds on a 5 second card give 2, 4 and 6, and the third completes it.
      if (!session_ || session_->shown.completed ||
          session_->shown.creative.kind == AdCreative::Kind::Video || seconds <= 0)
        return;
      session_->shown.elapsed += seconds;
      due = session_->shown.elapsed >= session_->shown.creative.seconds;
    }
    // Called after the lock is gone, since complete() takes mutex_ itself.
    if (due) complete();
  });
}

void AdNetwork::mediaStarted() {
  post([this] {
    AdTracking tracking;
    AdUnit unit;
    {
      std::lock_guard lock(mutex_);
      if (!session_ || session_->shown.creative.kind != AdCreative::Kind::Video) return;
      // fire() would hold back a second request by itself, but rewardedStarted below must not be
      // repeated either.
      if (session_->fired.count("start")) return;
      tracking = session_->shown.creative.tracking;
      unit = session_->shown.unit;
    }
    fire("start", tracking.start);
    if (unit == AdUnit::RewardedVideo) emit(events_.rewardedStarted);
  });
}

void AdNetwork::mediaFinished() {
  post([this] {
    {
      std::lock_guard lock(mutex_);
      if (!session_ || session_->shown.creative.kind != AdCreative::Kind::Video) return;
    }
    complete();
  });
}

void AdNetwork::complete() {
  AdUnit unit;
  AdTracking tracking;
  {
    std::lock_guard lock(mutex_);
    // The flag is tested and set under one lock, so the reward is given once per showing even if
    // the end is reported again.
    if (!session_ || session_->shown.completed) return;
    session_->shown.completed = true;
    // A video's elapsed time is not advanced while it plays, so a 30 second one jumps from 0 to 30
    // here. A time already past the length is kept.
    session_->shown.elapsed = std::max(session_->shown.elapsed, session_->shown.creative.seconds);
    unit = session_->shown.unit;
    tracking = session_->shown.creative.tracking;
  }
  fire("complete", tracking.complete);
  if (unit == AdUnit::RewardedVideo) {
    emit(events_.rewardedEnded);
    // The reward comes with completion, not with closing: an ad closed early ends without it.
    emit(events_.rewarded, std::string(kRewardPlacement));
  }
}

void AdNetwork::mediaFailed(std::string error) {
  post([this, error = std::move(error)] {
    AdUnit unit;
    {
      std::lock_guard lock(mutex_);
      if (!session_) return;
      unit = session_->shown.unit;
    }
    // The unit was read above because the session is gone after this. A later close() finds no
    // session and emits nothing, so a failed showing reports its failure and no closed event.
    endSession();
    if (unit == AdUnit::RewardedVideo)
      emit(events_.rewardedShowFailed, error);
    else if (unit == AdUnit::OfferWall)
      emit(events_.offerWallShowFailed, error);
    else
      emit(events_.interstitialShowFailed, error);
  });
}

std::string AdNetwork::click() {
  std::string page;
  {
    std::lock_guard lock(mutex_);
    if (!session_) return page;
    page = session_->shown.creative.clickThrough;
  }
  // The page goes back to the caller straight away while tracking and events follow on the worker.
  // The session may end in between, so the task looks for it again.
  post([this] {
    AdUnit unit;
    AdTracking tracking;
    {
      std::lock_guard lock(mutex_);
      if (!session_) return;
      unit = session_->shown.unit;
      tracking = session_->shown.creative.tracking;
    }
    fire("click", tracking.click);
    if (unit == AdUnit::RewardedVideo)
      emit(events_.rewardedClicked, std::string(kRewardPlacement));
    else if (unit == AdUnit::Interstitial)
      emit(events_.interstitialClicked);
  });
  return page;
}

void AdNetwork::close() {
  post([this] {
    AdUnit unit;
    {
      std::lock_guard lock(mutex_);
      if (!session_) return;
      unit = session_->shown.unit;
    }
    // Ended before the event goes out, so a closed handler that asks for the next ad no longer
    // finds this showing in the way.
    endSession();
    emit(unit == AdUnit::RewardedVideo ? events_.rewardedClosed
         : unit == AdUnit::OfferWall   ? events_.offerWallClosed
                                       : events_.interstitialClosed);
  });
}

void AdNetwork::endSession() {
  std::optional<Session> ended;
  {
    std::lock_guard lock(mutex_);
    // The session is taken out under the lock and released after it, so getters do not wait for
    // the source.
    ended.swap(session_);
  }
  if (ended) source_->release(ended->shown.creative);
}

void AdNetwork::fire(const char* moment, const std::vector<std::string>& urls) {
  {
    std::lock_guard lock(mutex_);
    // The moment is noted even when its list is empty, which lets mediaStarted() rely on "start"
    // being there. Without a session nothing is noted and the requests go out.
    if (session_ && !session_->fired.insert(moment).second) return;
  }
  for (const std::string& url : urls) http_->get(url, kTrackingTimeoutMs, [](const auto&) {});
}

void AdNetwork::loadBanner(BannerSlot slot) {
  post([this, slot] {
    if (!enabled(AdUnit::Banner)) {
      emit(events_.bannerLoadFailed, std::string("unit not started"));
      return;
    }
    {
      std::lock_guard lock(mutex_);
      // The slot is stored before the loading check, so a call during a load still moves the
      // banner.
      bannerSlot_ = slot;
      if (loadingBanner_) return;
      loadingBanner_ = true;
    }
    fetch(AdUnit::Banner);
  });
}

void AdNetwork::displayBanner() {
  post([this] {
    {
      std::lock_guard lock(mutex_);
      bannerDisplayed_ = true;
    }
    fireBannerImpression();
  });
}

void AdNetwork::hideBanner() {
  post([this] {
    std::lock_guard lock(mutex_);
    bannerDisplayed_ = false;
  });
}

void AdNetwork::fireBannerImpression() {
  std::vector<std::string> urls;
  {
    std::lock_guard lock(mutex_);
    // Needs both a loaded ad and a displayed banner, in whichever order they came. Hiding and
    // displaying the same ad again does not count twice; onFetched() clears the flag for the next
    // one.
    if (!bannerAd_ || !bannerDisplayed_ || bannerImpressionFired_) return;
    bannerImpressionFired_ = true;
    urls = bannerAd_->tracking.impression;
  }
  for (const std::string& url : urls) http_->get(url, kTrackingTimeoutMs, [](const auto&) {});
}

std::string AdNetwork::clickBanner() {
  std::string page;
  {
    std::lock_guard lock(mutex_);
    // A loaded but hidden banner cannot be clicked: the caller gets an empty page and no event
    // follows.
    if (!bannerAd_ || !bannerDisplayed_) return page;
    page = bannerAd_->clickThrough;
  }
  post([this] {
    std::vector<std::string> urls;
    {
      std::lock_guard lock(mutex_);
      if (!bannerAd_ || !bannerDisplayed_) return;
      urls = bannerAd_->tracking.click;
    }
    for (const std::string& url : urls) http_->get(url, kTrackingTimeoutMs, [](const auto&) {});
    emit(events_.bannerClicked);
  });
  return page;
}

std::optional<AdCreative> AdNetwork::banner() const {
  std::lock_guard lock(mutex_);
  if (!bannerDisplayed_ || !bannerAd_) return std::nullopt;
  // Hands out a full copy, pixels included, so the caller's ad stays intact when a new banner
  // replaces this one.
  return bannerAd_;
}

bool AdNetwork::isBannerLoaded() const {
  std::lock_guard lock(mutex_);
  // Tells only that an ad is held, hidden or not, while banner() also needs it displayed.
  return bannerAd_.has_value();
}

BannerSlot AdNetwork::bannerSlot() const {
  std::lock_guard lock(mutex_);
  return bannerSlot_;
}

}  // namespace sdk::ads
