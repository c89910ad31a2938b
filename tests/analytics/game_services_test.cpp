// The game's services as a whole: the settings popup's switch stops and restarts recording at
// once and hands the choice on to be kept, and a resume reaches the remote configuration.
#include "game/game_services.h"

#include <gtest/gtest.h>

#include "analytics_fixture.h"

namespace {

using analyticstest::pumpUntil;

// The tests drive a whole GameServices through its public calls and pump between them until the
// asynchronous work has finished. One follows events into the log file and the switch's choices
// into a callback; the other replaces the remote configuration's clock, so that hours pass without
// waiting.
class GameServicesTest : public analyticstest::AnalyticsFixture {};

TEST_F(GameServicesTest, TheSwitchStopsRecordingAtOnceAndIsKept) {
  std::vector<bool> saved;
  GameServicesSetup setup;
  setup.tracking.folder = folder_.path();
  setup.saveAnalyticsEnabled = [&](bool on) { saved.push_back(on); };
  GameServices services(setup);
  services.Start();
  // Emptiness is tested first, since indexing an empty list is undefined. The same check runs
  // again after the switch returns to on, so that "AFTER" is not tracked before the sink is ready.
  auto started = [&] {
    return !services.tracking.Analytics.empty() && services.tracking.Analytics[0]->InitSuccess();
  };
  ASSERT_TRUE(pumpUntil(started));
  services.tracking.TrackEvent("BEFORE");
  services.SetAnalyticsEnabled(false);
  EXPECT_FALSE(services.tracking.Enabled());
  services.tracking.TrackEvent("WHILE_OFF");
  services.tracking.TrackLevelStart(0, 1);
  services.SetAnalyticsEnabled(true);
  ASSERT_TRUE(pumpUntil(started));
  services.tracking.TrackEvent("AFTER");
  ASSERT_TRUE(services.FlushEvents(std::chrono::seconds(5)));

  std::vector<std::string> names;
  for (const auto& line : analyticstest::readLines(folder_.path() / "events.jsonl")) {
    const auto event = nlohmann::json::parse(line);
    // These two come from starting the services, not from the test's own calls; leaving them out
    // lets the rest be compared exactly, order included.
    if (event["name"] != "login" && event["name"] != "REMOTE_CONFIG_FAIL")
      names.push_back(event["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"BEFORE", "AFTER"}));
  // One callback for each SetAnalyticsEnabled call, in order, and none from Start().
  EXPECT_EQ(saved, (std::vector<bool>{false, true}));
}

TEST_F(GameServicesTest, AResumeLetsTheRemoteConfigurationFetchWhenItsSpacingAllows) {
  GameServicesSetup setup;
  setup.tracking.folder = folder_.path();
  GameServices services(setup);  // no address: every fetch fails at once
  double now = 63900000000.0;
  // Set before Start(), so the first failure is already stamped with the test's time.
  services.remoteConfig.clock = [&] { return now; };
  services.Start();
  ASSERT_TRUE(pumpUntil(
      [&] { return services.remoteConfig.mInited && !services.remoteConfig.mIsLoading; }));
  EXPECT_DOUBLE_EQ(services.remoteConfig.mLastLoadTime, now + 300);
  // The stamp is 300 s ahead, so moving on 43,500 s leaves exactly 43,200 s, or 12 h, since it:
  // the boundary itself already allows a fetch.
  now += 12 * 3600 + 5 * 60;
  services.ApplicationPause(true);
  EXPECT_FALSE(services.remoteConfig.mIsLoading);
  services.ApplicationPause(false);
  // Nothing is pumped between the resume and this check, so the fetch has to begin inside the
  // call.
  EXPECT_TRUE(services.remoteConfig.mIsLoading);
  ASSERT_TRUE(pumpUntil([&] { return !services.remoteConfig.mIsLoading; }));
}

}  // namespace
