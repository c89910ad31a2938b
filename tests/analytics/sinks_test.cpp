// The two sinks behind the router, started the way the game starts them: the event log waits
// for the cloud start-up and keeps value kinds; the attribution sink stays off without both a
// developer key and an app id, and with them adds its install id to every event, keeps its
// limited events as text and never writes or logs the key.
#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "engine/device_info.h"
#include "engine/engine_context.h"
#include "framework/analytics/attribution_analytics.h"
#include "framework/analytics/cloud_services.h"
#include "framework/analytics/event_analytics.h"
#include "framework/analytics/push_messaging.h"
#include "framework/analytics/tracking_manager.h"
#include "sdk/analytics/event_record.h"

namespace {

using analyticstest::pumpUntil;
using analyticstest::readLines;

// These tests build a TrackingManager over the fixture's cloud services and push messaging, start
// it, and pump until the event sink reports success, because events tracked earlier are dropped.
// Tracked events then go through the manager to the event log and, for limited events or matching
// rules, to the attribution sink. Results are read back from the JSON lines files under the test's
// analytics folder, so a test syncs or flushes the log before it reads events.jsonl.
constexpr const char* kKey = "Ab3dEf6hIj9kLm2nOp5qR";

class SinksTest : public analyticstest::AnalyticsFixture {
 protected:
  void SetUp() override {
    AnalyticsFixture::SetUp();
    // Keeps the device's data in the test's folder, which is also the folder later searched for
    // the key.
    engine::current().device.setDataDir(folder_.path());
  }
  TrackingSetup setup(std::string key, std::string appId) {
    // The fields are filled by position and several are plain strings, so swapping two of them
    // would still compile.
    return {true, folder_.path() / "analytics", "", "", std::move(key), std::move(appId)};
  }
  // Lines that do not parse are skipped silently; the size checks in the tests are what reveal a
  // lost one.
  std::vector<sdk::EventRecord> records(const std::string& file) {
    std::vector<sdk::EventRecord> out;
    for (const auto& line : readLines(folder_.path() / "analytics" / file))
      if (auto r = sdk::parseJsonLine(line)) out.push_back(*r);
    return out;
  }
  // The cast is unchecked and relies on the event sink being first in Analytics; at() throws if
  // the list is empty.
  EventAnalytics* events(TrackingManager& t) {
    return static_cast<EventAnalytics*>(t.Analytics.at(0).get());
  }

  // push_ is built from holder_ and cloud_, and members are initialised in declaration order, so
  // it has to stay last.
  sdk::PushTokenHolder holder_;
  CloudServices cloud_{{folder_.path() / "analytics"}};
  PushMessaging push_{cloud_, holder_};
};

TEST_F(SinksTest, EventsWaitForTheStartUpAndKeepTheirKinds) {
  TrackingManager tracking(setup("", ""), cloud_, &push_);
  tracking.Start();
  tracking.TrackEvent("EARLY");  // the cloud services are not up yet: dropped
  ASSERT_TRUE(pumpUntil([&] { return tracking.Analytics[0]->InitSuccess(); }));
  tracking.TrackEvent("DAILY_END", {{"complete", true}, {"time", int64_t{42}}, {"x", 1.5}});
  events(tracking)->Log()->sync();

  const auto got = records("events.jsonl");
  // The login and DAILY_END only: "EARLY" was not queued for later.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].name, "login");
  EXPECT_EQ(got[1].name, "DAILY_END");
  EXPECT_EQ(got[1].user, engine::current().device.uniqueIdentifier());
  // A bool is stored as the text "True", while the integer and the fraction keep their number
  // kinds.
  EXPECT_EQ(
      got[1].params,
      (sdk::EventValues{{"complete", std::string("True")}, {"time", int64_t{42}}, {"x", 1.5}}));
  // No attribution without its credentials: no id, no file.
  EXPECT_FALSE(tracking.AttributionID);
  // The sink is still in the list without credentials; it just never reports a successful start.
  EXPECT_FALSE(tracking.LimitedAnalytics[0]->InitSuccess());
}

TEST_F(SinksTest, AttributionNeedsBothTheKeyAndTheAppId) {
  // Each pass supplies one half of the credentials. Both use the same folder, so the single file
  // check after the loop covers both.
  for (const auto& [key, app] :
       {std::pair<std::string, std::string>{kKey, ""}, {"", "org.example.crosswheel"}}) {
    TrackingManager tracking(setup(key, app), cloud_, &push_);
    tracking.Start();
    tracking.TrackLimitedEvent("af_ad_click");
    EXPECT_FALSE(tracking.AttributionID);
  }
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "analytics" / "attribution.jsonl"));
}

TEST_F(SinksTest, AttributionAddsItsInstallIdAndNeverKeepsTheKey) {
  push_.Start();
  std::string installId;
  {
    // The inner scope ends this manager before its files are read and before a second one starts
    // on the same folder.
    TrackingManager tracking(setup(kKey, "org.example.crosswheel"), cloud_, &push_);
    tracking.Start();
    ASSERT_TRUE(tracking.AttributionID);
    installId = *tracking.AttributionID;
    EXPECT_TRUE(engine::DeviceInfo::isUuid(installId));
    ASSERT_TRUE(pumpUntil([&] { return tracking.Analytics[0]->InitSuccess(); }));

    // The rule turns an END whose level_show lies between 10 and 20 into af_mid_levels. The END
    // below carries 15, so it matches, and the derived event is expected without parameters.
    tracking.UpdateCustomRuleData(
        R"([{"eventName":"END","paramName":"level_show","paramValue":"10;20",)"
        R"("comparisonMethod":"><","attributionEventName":"af_mid_levels"}])");
    tracking.TrackEvent("END", {{"level", int64_t{4}}, {"level_show", int64_t{15}}});
    tracking.TrackLimitedEvent("af_ad_click",
                               {{"af_adrev_ad_type", std::string("Banner")}, {"n", int64_t{2}}});
    // The token arrives after the sink has started, so it must be passed on to the running
    // service.
    holder_.deliverToken("push-token-1");
    auto* attribution = static_cast<AttributionAnalytics*>(tracking.LimitedAnalytics[0].get());
    EXPECT_EQ(attribution->Service().uninstallToken(), "push-token-1");
    events(tracking)->Log()->sync();
  }
  const auto sent = records("events.jsonl");
  ASSERT_EQ(sent.size(), 2u);
  // The id is appended after the event's own parameters, hence back().
  EXPECT_EQ(sent[1].params.back(),
            (std::pair<std::string, sdk::EventValue>{"attribution_id", installId}));

  const auto limited = records("attribution.jsonl");
  ASSERT_EQ(limited.size(), 2u);
  EXPECT_EQ(limited[0].name, "af_mid_levels");
  EXPECT_EQ(limited[0].session, sent[0].session);  // one run, one session in both files
  EXPECT_EQ(limited[0].user, installId);
  EXPECT_TRUE(limited[0].params.empty());
  // Limited events keep values as text, so the integer 2 comes back as "2".
  EXPECT_EQ(limited[1].params, (sdk::EventValues{{"af_adrev_ad_type", std::string("Banner")},
                                                 {"n", std::string("2")}}));

  // The same install id on the next start; the key in no file and no log line.
  TrackingManager again(setup(kKey, "org.example.crosswheel"), cloud_, &push_);
  again.Start();
  EXPECT_EQ(again.AttributionID, installId);
  // The search runs after the second start and covers the whole data folder, so files written
  // outside the analytics folder count too.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find(kKey), std::string::npos) << entry.path();
  }
  for (const auto& line : logLines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(SinksTest, APushTokenKnownBeforeTheStartIsRegisteredAtOnce) {
  push_.Start();
  // Waits for the cloud instance, so the token is delivered and held in MessagingToken before any
  // sink exists.
  ASSERT_TRUE(pumpUntil([&] { return cloud_.HasInstance(); }));
  holder_.deliverToken("early-token");
  EXPECT_EQ(push_.MessagingToken, "early-token");
  AttributionAnalytics sink({folder_.path() / "analytics", ""}, &push_);
  // Nothing is pumped after Init(), so the token must be registered within the call itself.
  sink.Init({kKey, "org.example.crosswheel"});
  EXPECT_EQ(sink.Service().uninstallToken(), "early-token");
}

TEST_F(SinksTest, ThirtyLevelsThroughTheRouterReachTheCollectorOnceEach) {
  // Declared before the manager and so destroyed after it: the collector can still answer while
  // tracking shuts down.
  analyticstest::Collector collector;
  auto s = setup("", "");
  s.eventsUrl = collector.url();
  TrackingManager tracking(s, cloud_, &push_);
  tracking.Start();
  ASSERT_TRUE(pumpUntil([&] { return tracking.Analytics[0]->InitSuccess(); }));
  for (int64_t shown = 1; shown <= 30; ++shown) {
    // The index wraps after 20 levels: shown 21 gives 0 and shown 30 gives 9. Only level_show is
    // unique, which is why the check at the end uses it.
    const int64_t index = (shown - 1) % 20;  // the level inside its member
    tracking.TrackEvent("PLAY", {{"level", index}, {"level_show", shown}});
    tracking.TrackEvent("END", {{"level", index}, {"time", int64_t{12}}, {"level_show", shown}});
  }
  // flush() rather than sync(), because the events must have reached the collector, not just the
  // file.
  ASSERT_TRUE(events(tracking)->Log()->flush(std::chrono::seconds(10)));

  const auto ids = collector.ids();
  EXPECT_EQ(ids.size(), 61u);  // the login and 30 x (PLAY, END)
  // A set drops repeats, so equal sizes mean that no event id arrived twice.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  const auto lines = records("events.jsonl");
  // Delivered events stay in the local file, so it holds the same 61.
  ASSERT_EQ(lines.size(), 61u);
  std::set<int64_t> shownEnds;
  for (const auto& e : lines) {
    if (e.name != "END") continue;
    // std::get throws if the value is not an int64_t, so this also checks that the kind survived
    // the file.
    for (const auto& [key, value] : e.params)
      if (key == "level_show") shownEnds.insert(std::get<int64_t>(value));
  }
  EXPECT_EQ(shownEnds.size(), 30u);
  EXPECT_EQ(*shownEnds.rbegin(), 30);
}

}  // namespace
