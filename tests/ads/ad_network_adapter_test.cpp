#include "framework/ads/ad_network_adapter.h"

#include <gtest/gtest.h>

#include "ads_test_support.h"
#include "engine/engine_context.h"
#include "framework/ads/ads_manager.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/house_source.h"
#include "sdk/ads/vast_source.h"

namespace {

using sdk::ads::AdNetwork;
using sdk::ads::HouseSource;

using adstest::kFrame;

// The adapter on the house network, stepped frame by frame; every frame first lets the
// network's thread finish what it was asked, so its events are in the main-thread queue.
class AdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::current().dispatcher.runPending();
    adapter_ = app_.root().addChild("AdsAdapter")->addComponent<AdNetworkAdapter>();
    adapter_->IsAdEnabled = adstest::withoutOfferWall;
    adapter_->Tracker = &tracker_;
    adapter_->SetAudioVolume = [this](float v) { volumes_.push_back(v); };
    adapter_->SetNetwork(std::make_unique<AdNetwork>(std::make_unique<HouseSource>()), false);
    network_ = adapter_->Network();
    adapter_->Init(adstest::defaultConfig());
    adapter_->StartAdsThread();
  }
  void TearDown() override { engine::current().dispatcher.runPending(); }
  void frame(double dt = kFrame) {
    if (network_) network_->sync();
    app_.step(dt);
  }
  void runFor(double seconds, double dt = kFrame) {
    for (double t = 0; t < seconds - 1e-9; t += dt) frame(dt);
  }
  template <typename Pred>
  bool runUntil(Pred pred, double limit = 10) {
    for (double t = 0; t < limit && !pred(); t += kFrame) frame();
    return pred();
  }

  engine::App app_;
  adstest::RecordingTracker tracker_;
  std::vector<float> volumes_;
  AdNetworkAdapter* adapter_ = nullptr;
  AdNetwork* network_ = nullptr;
};

TEST_F(AdapterTest, AnInterstitialLoadsShowsWithTheGameSilentAndCallsBackOnceOnClose) {
  // The house cards are offered as soon as they are there (an ad server's units wait out the
  // safe time of their availability record).
  ASSERT_TRUE(runUntil([&] { return adapter_->IsInterstitialAdAvailable(""); }));

  int calls = 0;
  bool result = false;
  ASSERT_TRUE(adapter_->ShowAdsInterstitial([&](bool r) { ++calls, result = r; }, ""));
  EXPECT_TRUE(adapter_->IsFullScreenAdInProgress());
  EXPECT_FALSE(adapter_->ShowAdsInterstitial([](bool) {}, ""));  // one at a time
  runFor(0.1);
  ASSERT_TRUE(network_->presented());
  EXPECT_EQ(network_->presented()->creative.kind, sdk::ads::AdCreative::Kind::Card);
  EXPECT_EQ(volumes_, std::vector<float>{0.0f});
  network_->click();
  network_->close();
  runFor(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(result);
  EXPECT_FALSE(adapter_->IsFullScreenAdInProgress());
  EXPECT_EQ(volumes_, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(tracker_.count("click INTERSTITIAL"), 1u);
  // The time-out routine was stopped by the show: nothing more arrives later.
  runFor(10);
  EXPECT_EQ(calls, 1);
  // And the unit is loaded again for the next time.
  EXPECT_TRUE(adapter_->IsInterstitialAdAvailable(""));
}

// Both rounds run on one adapter, so the second also needs the unit to have been loaded again
// after the first.
TEST_F(AdapterTest, ARewardedCardPaysWhenItsCountdownRunsOutAndNotWhenClosedEarly) {
  for (bool watchToEnd : {true, false}) {
    SCOPED_TRACE(watchToEnd ? "watched" : "closed early");
    ASSERT_TRUE(runUntil([&] { return adapter_->IsRewardAdAvailable(""); }));
    int calls = 0;
    bool paid = false;
    ASSERT_TRUE(adapter_->ShowAdsReward([&](bool r) { ++calls, paid = r; }, ""));
    runFor(0.1);
    ASSERT_TRUE(network_->presented());
    // The ad's countdown is moved by hand; 3 seconds is short of its end, so that round closes
    // without a reward event.
    network_->advance(watchToEnd ? HouseSource::kRewardedSeconds : 3.0f);
    network_->close();
    runFor(0.1);
    if (watchToEnd) {
      EXPECT_EQ(calls, 1);
      EXPECT_TRUE(paid);
    } else {
      EXPECT_EQ(calls, 0);  // still waiting for a late reward
      // With the 0.1 s already run this makes 1.1 s since the close, just past the wait for a late
      // reward, so the false result is due.
      runFor(1.0);
      EXPECT_EQ(calls, 1);
      EXPECT_FALSE(paid);
    }
    EXPECT_FALSE(adapter_->IsFullScreenAdInProgress());
    runFor(10);
    EXPECT_EQ(calls, 1);
  }
}

// An adapter with no network behind it: the test plays the network's events itself.
class BareAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    adapter_ = app_.root().addChild("AdsAdapter")->addComponent<AdNetworkAdapter>();
    adapter_->IsAdEnabled = adstest::withoutOfferWall;
    adapter_->Init(adstest::defaultConfig());
  }
  void makeAvailable(const std::string& key) {
    // Reports the ad as loaded without a network, then runs 1.1 s so that the safe time passes and
    // the show that follows is accepted.
    adapter_->Handler(key)->OnAdAvailabilityUpdate(true);
    runFor(1.1);
  }
  void runFor(double seconds, double dt = kFrame) {
    for (double t = 0; t < seconds - 1e-9; t += dt) app_.step(dt);
  }
  engine::App app_;
  AdNetworkAdapter* adapter_ = nullptr;
};

// The late-reward rule: the reward event before the close, or up to about 1 s after it, pays.
TEST_F(BareAdapterTest, ARewardPaysWhenItArrivesBeforeOrWithinASecondAfterTheClose) {
  struct Case {
    const char* name;
    double rewardAfterClose;  // < 0: before the close; > 99: never
    bool pays;
  };
  const Case cases[] = {{"before", -1, true},
                        {"0.5 s late", 0.5, true},
                        {"0.95 s late", 0.95, true},
                        {"1.2 s late", 1.2, false},
                        {"never", 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeAvailable("rewardad");
    int calls = 0;
    bool paid = false;
    ASSERT_TRUE(adapter_->ShowAdsReward([&](bool r) { ++calls, paid = r; }, ""));
    adapter_->OnRewardedVideoOpened();
    // The three kinds of case differ only in where OnRewarded falls: ahead of the close, some
    // frames after it, or not at all.
    if (c.rewardAfterClose < 0) adapter_->OnRewarded();
    adapter_->OnRewardedVideoClosed();
    if (c.rewardAfterClose >= 0 && c.rewardAfterClose < 99) {
      // At 60 Hz, 0.95 s is 57 frames, three short of a second, so the reward still pays. For 1.2
      // s it is 72 frames: the callback has already run with false, and the reward must neither
      // call it again nor turn it to true.
      runFor(c.rewardAfterClose);
      adapter_->OnRewarded();
    }
    runFor(1.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(paid, c.pays);
    EXPECT_FALSE(adapter_->IsFullScreenAdInProgress());
  }
}

// A show the network never opens: after 7 s of real time and more than 90 frames it fails.
TEST_F(BareAdapterTest, AShowThatNeverOpensFailsAfterSevenSecondsAndNinetyFrames) {
  for (double dt : {1.0 / 60, 0.1}) {
    SCOPED_TRACE(dt);
    makeAvailable("interstitialad0");
    int calls = 0;
    bool result = true;
    float failedAt = -1;
    const float shownAt = engine::current().time.time();
    ASSERT_TRUE(adapter_->ShowAdsInterstitial(
        [&](bool r) { ++calls, result = r, failedAt = engine::current().time.time(); }, ""));
    runFor(12, dt);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_NEAR(failedAt - shownAt, dt > 0.05 ? 9.1 : 7.0, 0.15);
    EXPECT_FALSE(adapter_->IsFullScreenAdInProgress());
  }
}

TEST_F(AdapterTest, AnAdInterruptedAndStillUpASecondAfterResumeEndsWithFalse) {
  ASSERT_TRUE(runUntil([&] { return adapter_->IsInterstitialAdAvailable(""); }));
  int calls = 0;
  bool result = true;
  ASSERT_TRUE(adapter_->ShowAdsInterstitial([&](bool r) { ++calls, result = r; }, ""));
  runFor(0.1);
  app_.setApplicationPaused(true);
  // The time away does not count towards the limit: after 20 s paused, the callback has still not
  // run 0.9 s after the resume.
  runFor(20);
  app_.setApplicationPaused(false);
  runFor(0.9);
  EXPECT_EQ(calls, 0);
  // Now 1.1 s after the resume, past the one second the ad is given to go away by itself.
  runFor(0.2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_FALSE(adapter_->IsFullScreenAdInProgress());
  EXPECT_FALSE(network_->presented());  // the network was told to take it down
  // Taking the ad down must not lead to a second callback, and the sound must be back on this path
  // too.
  runFor(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(volumes_.back(), 1.0f);
}

TEST_F(AdapterTest, TheBannerLoadsAndShowsWhenWanted) {
  std::vector<bool> changes;
  const uint64_t token =
      adapter_->InternalEventOnBannerAdsChanged.add([&](bool v) { changes.push_back(v); });
  adapter_->ShowAdsBanner();  // wanted before it has loaded
  ASSERT_TRUE(runUntil([&] { return network_->banner().has_value(); }));
  EXPECT_EQ(changes.back(), true);
  adapter_->HideAdsBanner();
  frame();
  EXPECT_FALSE(network_->banner());
  EXPECT_EQ(changes.back(), false);
  adapter_->InternalEventOnBannerAdsChanged.remove(token);
}

}  // namespace

namespace {

TEST(AdapterUnitsTest, OneHandlerPerEnabledKindInTheSchedulersOrderAndNoOfferWall) {
  engine::App app;
  auto* adapter = app.root().addChild("AdsAdapter")->addComponent<AdNetworkAdapter>();
  // Unlike adstest::withoutOfferWall, this filter lets the offer wall through, so its absence
  // below is the adapter's own doing.
  adapter->IsAdEnabled = [](AdsType t) { return t != AdsType::InterstitialRewardedVideo; };
  adapter->Init(adstest::defaultConfig());
  std::vector<std::string> order;
  for (AdStatusHandler* h : adapter->HighPriorityList())
    order.push_back(AdsTypeUpperName(h->_Type) + (h->_Id.empty() ? "" : " " + h->_Id));
  // A unit's id would follow its type after a space, so the bare names also show that these
  // default units have empty ids.
  EXPECT_EQ(order, (std::vector<std::string>{"REWARDEDVIDEO", "INTERSTITIAL", "BANNER"}));
  EXPECT_TRUE(adapter->Handler("rewardad"));
  EXPECT_TRUE(adapter->Handler("interstitialad0"));
  EXPECT_TRUE(adapter->Handler("bannerad0"));
  EXPECT_FALSE(adapter->Handler("offerwall"));
  EXPECT_FALSE(adapter->IsOfferWallAvailable(""));
}

// The house network has an offer wall, before the interstitial in the scheduler's order; an ad
// server has none, so its offer wall is simply unavailable. (Rewarded videos are off here: they
// would start loading from the ad server at once.)
TEST(AdapterUnitsTest, OnlyANetworkWithAnOfferWallGetsItsUnit) {
  engine::App app;
  auto order = [&](std::unique_ptr<AdNetwork> network) {
    auto* adapter = app.root().addChild("AdsAdapter")->addComponent<AdNetworkAdapter>();
    adapter->IsAdEnabled = [](AdsType t) {
      return t != AdsType::InterstitialRewardedVideo && t != AdsType::RewardedVideo;
    };
    adapter->SetNetwork(std::move(network), false);
    adapter->Init(adstest::defaultConfig());
    std::vector<std::string> kinds;
    for (AdStatusHandler* h : adapter->HighPriorityList())
      kinds.push_back(AdsTypeUpperName(h->_Type));
    adapter->Network()->sync();
    if (!adapter->Handler("offerwall")) {
      EXPECT_FALSE(adapter->IsOfferWallAvailable(""));
    }
    return kinds;
  };
  EXPECT_EQ(order(std::make_unique<AdNetwork>(std::make_unique<HouseSource>())),
            (std::vector<std::string>{"OFFERWALL", "INTERSTITIAL", "BANNER"}));
  sdk::ads::VastSettings vast;
  vast.address = "http://127.0.0.1:9/";
  EXPECT_EQ(order(std::make_unique<AdNetwork>(std::make_unique<sdk::ads::VastSource>(vast))),
            (std::vector<std::string>{"INTERSTITIAL", "BANNER"}));
  engine::current().dispatcher.runPending();
}

}  // namespace
