/*
 * Checks the ads manager's placement parsing, its saved record and its answers to show calls. The
 * fixture puts an AdsManager on an AdNetwork over a HouseSource, so a request goes through the
 * manager to the network while frames are stepped by hand, and its effects are read back from
 * callbacks, tracker lines and the record. What must hold from the beginning is set before
 * start(), and a test that shows an ad first steps until one is available. The dispatcher reached
 * through engine::current() is emptied before and after each fixture test.
 */
#include "framework/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "ads_test_support.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "sdk/ads/ad_network.h"
#include "sdk/ads/house_source.h"

namespace {

using adstest::kFrame;

// Names and placements alternate between semicolons, so "a;x;b;y;dangling" gives a to x and b to
// y, and the last name is dropped for want of a partner. An empty field still counts: "a;;b;y"
// keeps a with an empty placement instead of shifting b into its place.
TEST(PlacementMapTest, FieldsPairUpAndALaterNameWins) {
  struct Case {
    const char* text;
    std::map<std::string, std::string> want;
  };
  const Case cases[] = {
      {"", {}},
      {"complete;interstitialad0", {{"complete", "interstitialad0"}}},
      {"a;x;b;y;dangling", {{"a", "x"}, {"b", "y"}}},
      {"a;x;a;y", {{"a", "y"}}},
      {"a;;b;y", {{"a", ""}, {"b", "y"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePlacementMap(c.text), c.want) << c.text;
  EXPECT_EQ(AdsManager::MapPlacement({{"complete", "interstitialad0"}}, "complete"),
            "interstitialad0");
  // A name that isn't mapped gives an empty string, not the name itself.
  EXPECT_EQ(AdsManager::MapPlacement({{"complete", "interstitialad0"}}, "other"), "");
}

TEST(AdsSaveDataTest, TheRecordKeepsItsShapeAndBadTextGivesDefaults) {
  AdsSaveData data;
  data.RewardAdsViewed = 3;
  data.UseInterstitialForReward = true;
  data.TotalOfferwallCreditRewarded["Credits"] = 7;
  const std::string json = data.ToJson();
  // The text is compared whole, so a renamed or reordered field fails here; the credits map is
  // written as two parallel lists.
  EXPECT_EQ(json, R"({"RewardAdsViewed":3,"UseInterstitialForReward":true,)"
                  R"("TotalOfferwallCreditRewarded":{"_keys":["Credits"],"_values":[7]}})");
  auto back = AdsSaveData::FromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->RewardAdsViewed, 3);
  EXPECT_TRUE(back->UseInterstitialForReward);
  EXPECT_EQ(back->TotalOfferwallCreditRewarded.at("Credits"), 7);

  // Text that isn't JSON, or isn't an object, gives no record at all. Inside an object a bad field
  // falls back by itself: "many" leaves the count at 0, and two keys with one value keep only a =
  // 1.
  EXPECT_FALSE(AdsSaveData::FromJson("{not json"));
  EXPECT_FALSE(AdsSaveData::FromJson("[1,2]"));
  auto odd = AdsSaveData::FromJson(
      R"({"RewardAdsViewed":"many","TotalOfferwallCreditRewarded":{"_keys":["a","b"],"_values":[1]}})");
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->RewardAdsViewed, 0);
  EXPECT_EQ(odd->TotalOfferwallCreditRewarded, (std::map<std::string, int>{{"a", 1}}));
}

// The manager on the house network with a recording tracker.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Work still queued by an earlier test would otherwise run during this one.
    engine::current().dispatcher.runPending();
    manager_ = app_.root().addChild("Ads")->addComponent<AdsManager>();
    manager_->SupportAdsType[static_cast<size_t>(AdsType::OfferWall)] = false;
    manager_->Tracker = &tracker_;
    manager_->SetAudioVolume = [](float) {};
    // The address is taken before the move; after it the pointer in network_ only borrows.
    auto network = std::make_unique<sdk::ads::AdNetwork>(std::make_unique<sdk::ads::HouseSource>());
    network_ = network.get();
    manager_->SetNetwork(std::move(network), false);
  }
  // Runs what is still queued while the fixture's members exist, since they are destroyed after
  // TearDown.
  void TearDown() override { engine::current().dispatcher.runPending(); }
  void start(const std::string& saved = "") {
    manager_->SetData(saved);
    manager_->OnAllDataLoaded();
  }
  void frame() {
    network_->sync();
    app_.step(kFrame);
  }
  void runFor(double seconds) {
    // The 1e-9 absorbs rounding: 0.1 s is six frames, and a sum falling just short of 0.1 must not
    // add a seventh.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) frame();
  }
  template <typename Pred>
  bool runUntil(Pred pred, double limit = 10) {
    // The condition is tested before each frame, so one that already holds costs no time, and once
    // more at the end, so it must bear repeated calls.
    for (double t = 0; t < limit && !pred(); t += kFrame) frame();
    return pred();
  }

  engine::App app_;
  adstest::RecordingTracker tracker_;
  AdsManager* manager_ = nullptr;
  sdk::ads::AdNetwork* network_ = nullptr;
};

TEST_F(AdsManagerTest, AnInterstitialIsTrackedShownAndASecondShowMeanwhileFailsAtOnce) {
  start();
  ASSERT_TRUE(runUntil([&] { return manager_->IsInterstitialAvailable("complete"); }));
  int first = 0, second = 0;
  // Each result starts as the opposite of what is expected, so a callback that never sets it fails
  // the test.
  bool firstResult = false, secondResult = true;
  EXPECT_TRUE(
      manager_->ShowInterstitial([&](bool r) { ++first, firstResult = r; }, "next", "complete"));
  // The refused call runs its callback before it returns, with false and without a frame in
  // between. It leaves no tracker line either: both counts below stay at 1.
  EXPECT_FALSE(
      manager_->ShowInterstitial([&](bool r) { ++second, secondResult = r; }, "next", "complete"));
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(secondResult);
  EXPECT_TRUE(manager_->IsFullscreenAdShowing());
  EXPECT_EQ(tracker_.count("ready INTERSTITIAL location=next"), 1u);
  EXPECT_EQ(tracker_.count("view INTERSTITIAL location=next"), 1u);
  runFor(0.1);
  network_->close();
  runFor(0.1);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(firstResult);
  EXPECT_FALSE(manager_->IsFullscreenAdShowing());
}

TEST_F(AdsManagerTest, APaidRewardedVideoIsCountedAndSaved) {
  start();
  ASSERT_TRUE(runUntil([&] { return manager_->IsRewardAvailable("PopupWatchVideo", "", false); }));
  // Cleared here so that the flag found set at the end comes from the video, not from start-up.
  manager_->DataChanged = false;
  int paid = 0;
  // Adding the bool counts only paid results, so a total of 1 rules out both a missing and a
  // doubled reward.
  ASSERT_TRUE(
      manager_->ShowRewardVideo([&](bool r) { paid += r; }, "PopupWatchVideo", "coin", "", false));
  EXPECT_EQ(tracker_.count("view REWARDEDVIDEO location=PopupWatchVideo type=coin"), 1u);
  runFor(0.1);
  // The video has to run its full length before the close for the reward to be paid.
  network_->advance(sdk::ads::HouseSource::kRewardedSeconds);
  network_->close();
  runFor(0.1);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(manager_->GetRewardAdsViewNumber(), 1);
  EXPECT_TRUE(manager_->DataChanged);
  EXPECT_NE(manager_->GetData().find(R"("RewardAdsViewed":1)"), std::string::npos);
}

TEST_F(AdsManagerTest, WithAdsSwitchedOffThereIsNoInterstitialNoBannerAndNoVideo) {
  std::vector<bool> banner;
  const uint64_t token =
      manager_->EventOnBannerAdsChanged.add([&](bool v) { banner.push_back(v); });
  start();
  manager_->ShowBanner();
  ASSERT_TRUE(runUntil([&] { return network_->banner().has_value(); }));
  // Both kinds are ready before the switch goes off, so the refusals below can't be put down to
  // ads that hadn't loaded yet.
  ASSERT_TRUE(runUntil([&] {
    return manager_->IsInterstitialAvailable("") && manager_->IsRewardAvailable("", "", true);
  }));

  manager_->SetAdsEnabled(false);
  frame();
  EXPECT_FALSE(network_->banner());
  EXPECT_EQ(banner.back(), false);
  int calls = 0;
  bool result = true;
  EXPECT_FALSE(
      manager_->ShowInterstitial([&](bool r) { ++calls, result = r; }, "next", "complete"));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(result);
  EXPECT_FALSE(manager_->IsInterstitialAvailable(""));
  EXPECT_FALSE(manager_->IsRewardAvailable("PopupFreeGift", "", false));
  EXPECT_FALSE(manager_->ShowRewardVideo([](bool) {}, "PopupFreeGift", "coin", "", false));
  EXPECT_FALSE(manager_->IsFullscreenAdShowing());

  manager_->SetAdsEnabled(true);  // the banner the game asked for comes back
  frame();
  EXPECT_TRUE(network_->banner());
  EXPECT_EQ(banner.back(), true);
  // The listener writes to the local vector, which goes before the manager does, so it must be
  // taken off here.
  manager_->EventOnBannerAdsChanged.remove(token);
}

TEST_F(AdsManagerTest, SwitchedOffFromTheStartNothingIsFetched) {
  // Switched off before start(), so the scheduler has no chance to begin; switching on later
  // starts it within 0.1 s, without a second start().
  manager_->SetAdsEnabled(false);
  start();
  runFor(3);
  EXPECT_FALSE(manager_->Adapter()->IsSchedulerRunning());
  manager_->SetAdsEnabled(true);
  runFor(0.1);
  EXPECT_TRUE(manager_->Adapter()->IsSchedulerRunning());
}

TEST_F(AdsManagerTest, TheSavedRecordIsReadAndAnUnreadableOneStartsAfresh) {
  manager_->SetData(R"({"RewardAdsViewed":4,"UseInterstitialForReward":true})");
  EXPECT_EQ(manager_->GetRewardAdsViewNumber(), 4);
  EXPECT_TRUE(manager_->_UseInterstitialForRewardAd);
  EXPECT_EQ(manager_->OfferwallCredits("Credits"), 0);  // the missing name is added
  EXPECT_NE(manager_->GetData().find(R"("_keys":["Credits"])"), std::string::npos);
  // Cleared so that the flag below shows the unreadable text itself marking the fresh record as
  // changed.
  manager_->DataChanged = false;
  manager_->SetData("garbage");
  EXPECT_EQ(manager_->GetRewardAdsViewNumber(), 0);
  EXPECT_TRUE(manager_->DataChanged);
}

TEST_F(AdsManagerTest, OfferWallCreditsAddUpUnderTheLowerCasedNameAndAreClaimedOnce) {
  start();
  using Map = BaseAdsAdapter::OfferWallMap;
  // None of the first three calls may change the total: a null map, a name the record doesn't
  // hold, and an amount of 0.
  const Map nothing{{"gold", std::string("5")}};
  const Map zero{{"credits", std::string("0")}};
  const Map five{{"credits", std::string("5")}};
  manager_->onOfferwallRewardCallback(nullptr);
  manager_->onOfferwallRewardCallback(&nothing);
  manager_->onOfferwallRewardCallback(&zero);
  EXPECT_EQ(manager_->OfferwallCredits("Credits"), 0);
  // Two callbacks of 5 make 10 under "Credits" although the map says "credits". Consuming reports
  // that total in one event and sets it back to 0.
  manager_->onOfferwallRewardCallback(&five);
  manager_->onOfferwallRewardCallback(&five);
  EXPECT_EQ(manager_->OfferwallCredits("Credits"), 10);
  manager_->onConsumeAllOfferwallReward();
  EXPECT_EQ(manager_->OfferwallCredits("Credits"), 0);
  EXPECT_EQ(tracker_.count("event ADS_OFFERWALL_CLAIM type=Credits value=10"), 1u);
}

TEST_F(AdsManagerTest, WithoutAConfigurationThereAreNoAdsAndOneErrorLine) {
  std::vector<std::string> lines;
  // The sink refers to the local vector, so the previous one is put back before the vector goes.
  auto previous =
      engine::log::setSink([&](engine::log::Level, std::string_view l) { lines.emplace_back(l); });
  manager_->CurrentConfig.reset();
  start();
  manager_->UpdateAdThread();
  engine::log::setSink(previous);
  // The whole list is compared, so a repeated or extra line fails as well as a missing one.
  EXPECT_EQ(lines, (std::vector<std::string>{"AdsManager does not have correct Ads Config",
                                             "AdsManager is not inited correctly!"}));
  // Even without a configuration the callback runs once, so a caller that waits for it to go on
  // isn't left hanging.
  int calls = 0;
  EXPECT_FALSE(manager_->ShowInterstitial([&](bool) { ++calls; }, "next", ""));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(manager_->IsFullscreenAdShowing());
}

}  // namespace
