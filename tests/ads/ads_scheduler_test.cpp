/*
 * Checks when ad units are asked about, offered, downloaded and retried, with the test playing the
 * network. A ScriptedHandler answers as told and counts the questions; a ScriptedAdapter notes the
 * type and time of each download. The test reports results through AdDownloadCallback, or lets
 * each download fail at once, and steps the app at 60 Hz to see what the scheduler does next.
 * Timing comes from the stepped clock, so long waits pass quickly.
 */
#include <gtest/gtest.h>

#include "ads_test_support.h"
#include "engine/engine_context.h"

namespace {

using adstest::ScriptedAdapter;
using adstest::ScriptedHandler;

using adstest::kFrame;

class SchedulerTest : public ::testing::Test {
 protected:
  // Init doesn't start the scheduler: tests call StartAdsThread themselves, after setting failures
  // or a showing ad.
  void SetUp() override {
    adapter_ = app_.root().addChild("AdsAdapter")->addComponent<ScriptedAdapter>();
    adapter_->Tracker = &tracker_;
    adapter_->Init(adstest::defaultConfig());
  }
  void runFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) app_.step(kFrame);
  }
  engine::App app_;
  adstest::RecordingTracker tracker_;
  ScriptedAdapter* adapter_ = nullptr;
};

TEST(AdStatusHandlerTest, AUnitIsOfferedOnlyAfterTheSafeTimeAndAskedRarely) {
  engine::App app;
  ScriptedHandler handler(AdsType::Interstitial, "");
  handler.answer = true;
  app.step(kFrame);
  // This first call asks the network and notes the yes, but the unit is held back until it has
  // been available for the 1 s passed in.
  EXPECT_FALSE(handler.IsAvailable(1.0f));  // it has just become available
  EXPECT_TRUE(handler._Available);
  const float becameAvailable = engine::current().time.time();
  float firstOffered = -1;
  for (int frame = 0; frame < 120 && firstOffered < 0; ++frame) {
    app.step(kFrame);
    if (handler.IsAvailable(1.0f)) firstOffered = engine::current().time.time();
  }
  // The tolerance is a little over one frame of about 0.017 s.
  EXPECT_NEAR(firstOffered - becameAvailable, 1.0f, 0.02f);
  EXPECT_EQ(handler.asked, 1);  // available: asked again only after 5 s
  // Six seconds more hold one further question, at 5 s after the first; the one after that would
  // fall at 10 s.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    app.step(kFrame);
    handler.IsAvailable(1.0f);
  }
  EXPECT_EQ(handler.asked, 2);

  handler.answer = false;
  // The loss goes unnoticed until the next question, about 3 s away, so the loop steps until then.
  while (handler._Available) {
    app.step(kFrame);
    handler.IsAvailable(0);
  }
  EXPECT_EQ(handler.mAdAvailableTime, AdStatusHandler::MaxAvailableTime);
  const int askedAtLoss = handler.asked;
  for (int frame = 0; frame < 60 * 5; ++frame) {
    app.step(kFrame);
    handler.IsAvailable(0);
  }
  // Unavailable: asked about once a second.
  EXPECT_NEAR(handler.asked - askedAtLoss, 5, 1);
}

TEST_F(SchedulerTest, FailingUnitsTakeTurnsAndRetryAfterThreeFiveSevenThenNineSeconds) {
  adapter_->failAtOnce = true;
  adapter_->StartAdsThread();
  runFor(60);
  const auto& d = adapter_->downloads;
  ASSERT_GE(d.size(), 7u);
  for (size_t i = 1; i < d.size(); ++i) EXPECT_NE(d[i].type, d[i - 1].type) << "download " << i;
  const float waits[] = {3, 5, 7, 9, 9, 9};
  // The wait grows with each failure, whichever unit failed, and stays at 9 s. Six gaps need seven
  // downloads: 3 + 5 + 7 + 9 + 9 + 9 = 42 s, well inside the 60 s run.
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(d[i + 1].at - d[i].at, waits[i], 0.05f) << "retry " << i;
}

TEST_F(SchedulerTest, ASuccessResetsTheWaitAndIsReportedWithItsDownloadTime) {
  adapter_->StartAdsThread();
  runFor(0.1);
  ASSERT_EQ(adapter_->downloads.size(), 1u);
  EXPECT_EQ(adapter_->downloads[0].type, AdsType::RewardedVideo);
  runFor(0.5);
  adapter_->scripted("rewardad")->answer = true;
  adapter_->AdDownloadCallback(AdsType::RewardedVideo, true, "");
  EXPECT_EQ(adapter_->LoadState(), AdsLoadState::Loaded);
  runFor(0.1);
  // The next unit starts within 0.1 s, without the 3 s wait that follows a failure.
  ASSERT_EQ(adapter_->downloads.size(), 2u);
  EXPECT_EQ(adapter_->downloads[1].type, AdsType::Interstitial);
  ASSERT_EQ(tracker_.count("event ADS_REWARDEDVIDEO_DOWNLOAD value="), 1u);
  // The download began in the first frames and was answered at about 0.6 s, hence roughly 0.58.
  // The parsing relies on this event being the tracker's latest line.
  EXPECT_NEAR(std::stof(tracker_.lines.back().substr(tracker_.lines.back().find('=') + 1)), 0.58f,
              0.05f);
  // A stale answer for another kind changes nothing.
  adapter_->AdDownloadCallback(AdsType::Banner, true, "");
  EXPECT_EQ(adapter_->LoadState(), AdsLoadState::Downloading);
  adapter_->scripted("interstitialad0")->answer = true;
  adapter_->AdDownloadCallback(AdsType::Interstitial, true, "");
  runFor(3);
  EXPECT_EQ(adapter_->downloads.size(), 2u);  // everything loaded: nothing more to do
}

TEST_F(SchedulerTest, ADownloadThatNeverAnswersTimesOutAfterThirtySeconds) {
  adapter_->StartAdsThread();
  runFor(29.9);
  EXPECT_EQ(adapter_->LoadState(), AdsLoadState::Downloading);
  runFor(0.2);
  EXPECT_EQ(adapter_->LoadState(), AdsLoadState::Error);
  EXPECT_EQ(adapter_->CurrentDownload(), nullptr);
  // A timeout counts as a failure: after the first wait of 3 s the turn passes to the other unit,
  // at about 33 s.
  runFor(3.1);
  ASSERT_EQ(adapter_->downloads.size(), 2u);
  EXPECT_EQ(adapter_->downloads[1].type, AdsType::Interstitial);
}

TEST_F(SchedulerTest, NothingLoadsWhileAFullScreenAdIsUp) {
  adapter_->setShowing(true);
  adapter_->StartAdsThread();
  runFor(5);
  EXPECT_TRUE(adapter_->downloads.empty());
  // The scheduler was running all along, so clearing the flag is enough for the first download to
  // start within two frames.
  adapter_->setShowing(false);
  runFor(2 * kFrame);
  EXPECT_EQ(adapter_->downloads.size(), 1u);
  adapter_->StartAdsThread();  // a second start changes nothing
  EXPECT_TRUE(adapter_->IsSchedulerRunning());
}

TEST_F(SchedulerTest, AChainedCallbackRunsAfterTheStoredOne) {
  std::vector<std::string> order;
  adapter_->ShowAdsReward([&](bool r) { order.push_back(std::string("first ") + (r ? "1" : "0")); },
                          "");
  // Adding a callback must not replace the one stored by ShowAdsReward: a single call with true
  // reaches both, the stored one first.
  adapter_->AddRewardCallback(
      [&](bool r) { order.push_back(std::string("second ") + (r ? "1" : "0")); });
  struct Peek : BaseAdsAdapter {
    static void call(BaseAdsAdapter& a, bool r) { static_cast<Peek&>(a).mRewardAdCallback(r); }
  };
  Peek::call(*adapter_, true);
  EXPECT_EQ(order, (std::vector<std::string>{"first 1", "second 1"}));
}

}  // namespace
