// The game's events and counters: what each counter operation adds where, what the start and
// end reports send and reset, the shown level beside the level's index, custom rules that
// match on the shown level, and the ad layer's events on their way to the router.
#include "game/game_tracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "game/game_context.h"
#include "game/game_services.h"
#include "support/fresh_game.h"

namespace {

struct Sent {
  std::string name;
  EventParams params;
};

// Remembers every event it is sent, in order.
class RecordingSink : public IAnalytic {
 public:
  // Keeps a reference to the fixture's vector, so a test can read and clear the events although
  // the router owns the sink.
  explicit RecordingSink(std::vector<Sent>& out) : out_(out) {}
  void Init(const std::vector<std::string>&) override {}
  void TrackEvent(const std::string& name) override { out_.push_back({name, {}}); }
  void TrackEvent(const std::string& name, const EventParams& p) override {
    out_.push_back({name, p});
  }
  void ApplicationOnPause(bool) override {}

 private:
  std::vector<Sent>& out_;
};

// One sink sits in each of the router's two lists: `sent` sees the full event stream, `limited`
// the attribution events that the ad layer and the custom rules raise. Tests clear a vector before
// the step they want to look at.
class GameTrackingTest : public ::testing::Test {
 protected:
  test::FreshGame fresh_;  // this test's own engine and game

  void SetUp() override {
    // Silences the log for the test and keeps the sink that was set, which TearDown puts back.
    previous_ = engine::log::setSink([](engine::log::Level, std::string_view) {});
    tracking().Analytics.push_back(std::make_unique<RecordingSink>(sent));
    tracking().LimitedAnalytics.push_back(std::make_unique<RecordingSink>(limited));
  }
  void TearDown() override { engine::log::setSink(previous_); }
  static GameTracking& tracking() { return GameContext::current().tracking(); }
  // A counter never written reads 0, the same as one that was reset.
  int get(const std::string& key) { return engine::current().prefs.getInt(key, 0); }
  // Every counter operation once, on the level (0..) or daily (-1) set.
  void touchAll(int level) {
    auto& t = tracking();
    // Repeated calls show that counters add up: time gives 3 + 2 = 5, bullseye 2 and spent money
    // -300, while the rest are touched once.
    t.AddPlayTime(level, 3);
    t.AddPlayTime(level, 2);
    t.AddWordTime(level, 1);
    // The last argument is the shown level, kept 21 above the index so that a mix-up of the two
    // shows in the events.
    t.UseBooster("hint", level, level + 21);
    t.UseBooster("rocket", level, level + 21);
    t.UseBooster("bullseye", level, level + 21);
    t.UseBooster("bullseye", level, level + 21);
    t.PlayUseMoneyValue(level, -100);
    t.PlayUseMoneyValue(level, -200);
    t.PlayAddMoneyValue(level, 10);
  }
  std::vector<std::string> names(const std::vector<Sent>& events) const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }

  std::vector<Sent> sent, limited;
  engine::log::Sink previous_;
};

TEST_F(GameTrackingTest, CountersGoToTheLevelOrTheDailySetByTheLevelArgument) {
  // Both sets are filled before either is read, so a counter landing in the wrong one would double
  // a figure there and leave the other short.
  touchAll(4);
  touchAll(-1);
  for (const std::string p : {"level_", "daily_"}) {
    EXPECT_EQ(get(p + "time"), 5);
    EXPECT_EQ(get(p + "word"), 1);
    EXPECT_EQ(get(p + "booster_hint"), 1);
    EXPECT_EQ(get(p + "booster_rocket"), 1);
    EXPECT_EQ(get(p + "booster_bullseye"), 2);
    EXPECT_EQ(get(p + "use_money"), -300);
    EXPECT_EQ(get(p + "add_money"), 10);
  }
  // Only the level's booster uses send their own event; the daily ones only count.
  ASSERT_EQ(names(sent), (std::vector<std::string>(4, "USE_BOOSTER")));
  // The fourth event is the second bullseye: index 4, shown level 4 + 21 = 25.
  EXPECT_EQ(sent[3].params, (EventParams{{"level", int64_t{4}},
                                         {"type", std::string("bullseye")},
                                         {"level_show", int64_t{25}}}));
}

TEST_F(GameTrackingTest, StartAndEndReportTheIndexAndTheShownLevelAndResetOnlyTheirOwnSet) {
  touchAll(2);
  touchAll(-1);
  // Filling the level set sent four USE_BOOSTER events, which must go before PLAY can be counted
  // alone.
  sent.clear();
  tracking().TrackLevelStart(2, 23);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "PLAY");
  EXPECT_EQ(sent[0].params, (EventParams{{"level", int64_t{2}}, {"level_show", int64_t{23}}}));
  EXPECT_EQ(get("level_time"), 0);
  EXPECT_EQ(get("level_booster_bullseye"), 0);
  EXPECT_EQ(get("daily_time"), 5);

  // The start report has zeroed the level set, so filling it again gives the single amounts, such
  // as time 5 and not 10.
  touchAll(2);
  sent.clear();
  tracking().TrackLevelEnd(2, 23);
  ASSERT_EQ(names(sent), (std::vector<std::string>{"END", "level_up"}));
  // The summary in its order, every value a whole number, the shown level last.
  const EventParams end{{"level", int64_t{2}},
                        {"time", int64_t{5}},
                        {"use_booster_hint", int64_t{1}},
                        {"use_booster_rocket", int64_t{1}},
                        {"use_booster_bullseye", int64_t{2}},
                        {"word_bonus", int64_t{1}},
                        {"use_money", int64_t{-300}},
                        {"reward_money", int64_t{10}},
                        {"level_show", int64_t{23}}};
  EXPECT_EQ(sent[0].params, end);
  // The level-up event names the level reached, one past the finished one in both numberings:
  // index 3, shown 24.
  EXPECT_EQ(sent[1].params, (EventParams{{"character", std::string("level")},
                                         {"level", int64_t{3}},
                                         {"level_show", int64_t{24}}}));
  EXPECT_EQ(get("level_use_money"), 0);
  EXPECT_EQ(get("level_time"), 0);
  // The daily set was filled once at the top and must have come through both level reports
  // untouched.
  EXPECT_EQ(get("daily_use_money"), -300);

  tracking().TrackDailyStart();
  EXPECT_EQ(get("daily_time"), 0);
  EXPECT_EQ(get("daily_add_money"), 0);
}

// The total adds today's stars to the stored daily items, 4 + 2 = 6, giving 8 and 9 for the two
// rounds. Two stars are reported as not complete, three as complete.
TEST_F(GameTrackingTest, DailySummaryCompletesFromThreeStarsAndTotalsTheItems) {
  engine::current().prefs.setInt("ItemDaily1", 4);
  engine::current().prefs.setInt("ItemDaily3", 2);
  for (int star : {2, 3}) {
    SCOPED_TRACE(star);
    // The second round expects the same figures as the first, which holds only because the end
    // report empties the daily set.
    touchAll(-1);
    sent.clear();
    tracking().TrackDailyEnd(star);
    ASSERT_EQ(names(sent), (std::vector<std::string>{"DAILY_END"}));
    const EventParams end{{"complete", star > 2},
                          {"time", int64_t{5}},
                          {"use_booster_hint", int64_t{1}},
                          {"use_booster_rocket", int64_t{1}},
                          {"use_booster_bullseye", int64_t{2}},
                          {"word_bonus", int64_t{1}},
                          {"use_money", int64_t{-300}},
                          {"reward_money", int64_t{10}},
                          {"star", int64_t{star}},
                          {"star_total", int64_t{star + 6}}};
    EXPECT_EQ(sent[0].params, end);
    EXPECT_EQ(get("daily_time"), 0);
    EXPECT_EQ(get("daily_booster_hint"), 0);
  }
}

TEST_F(GameTrackingTest, CustomRulesMatchLevelsOnTheShownLevel) {
  // The index inside a member repeats every 20 levels (levels 12 and 32 both report 11), so
  // only the shown level can pick out levels 11 to 19.
  tracking().UpdateCustomRuleData(
      R"([{"eventName":"END","paramName":"level_show","paramValue":"10;20",)"
      R"("comparisonMethod":"><","attributionEventName":"af_mid"},)"
      R"({"eventName":"USE_BOOSTER","paramName":"type","paramValue":"hint;rocket",)"
      R"("comparisonMethod":"=","attributionEventName":"af_booster"}])");
  std::vector<int> fired;
  for (int shown = 1; shown <= 40; ++shown) {
    limited.clear();
    // The same call also sends level_up with the next shown level. Finishing level 10 therefore
    // carries an 11 as well, but the rule names END, so 10 must not fire.
    tracking().TrackLevelEnd((shown - 1) % 20, shown);
    if (!limited.empty()) fired.push_back(shown);
  }
  // Matching on the index instead would have fired for shown 12 to 20 and again for 32 to 40.
  EXPECT_EQ(fired, (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19}));

  limited.clear();
  for (const char* booster : {"hint", "bullseye", "rocket"}) tracking().UseBooster(booster, 0, 1);
  tracking().UseBooster("hint", -1, 0);  // the daily puzzle sends no USE_BOOSTER to match
  // Hint and rocket are on the rule's list and bullseye is not, so three level uses give two
  // events.
  EXPECT_EQ(names(limited), (std::vector<std::string>{"af_booster", "af_booster"}));
}

TEST_F(GameTrackingTest, TheAdLayersEventsReachTheRouterWithTheirParameters) {
  AdsTracker& ads = GameContext::current().services().adsTracker;
  const AdsParams reward{{"location", "free_gift"}, {"type", "coin"}};
  ads.TrackAdsReady(AdsType::RewardedVideo, reward);
  ads.TrackAdsView(AdsType::InterstitialRewardedVideo, reward);
  // The click passes no parameters. It must take both its event name and its location and type
  // from the view reported just before.
  ads.TrackAdsClick(AdsType::Interstitial);  // the one shown in place of the video
  ads.TrackEvent("ADS_INTERSTITIAL_DOWNLOAD", {{"value", "1"}});
  ASSERT_EQ(names(sent), (std::vector<std::string>{
                             "ADS_REWARD_REQUEST", "ADS_REWARD_INTERSTITIAL_IMPRESSION",
                             "ADS_REWARD_INTERSTITIAL_CLICK", "ADS_INTERSTITIAL_DOWNLOAD"}));
  const EventParams expected{{"location", std::string("free_gift")}, {"type", std::string("coin")}};
  EXPECT_EQ(sent[2].params, expected);
  // The value stays text for this event, while the offerwall claim below turns its "35" into a
  // whole number and leaves the type as text.
  EXPECT_EQ(sent[3].params, (EventParams{{"value", std::string("1")}}));
  // Only the view and the click have an attribution event; the request and the download add none.
  EXPECT_EQ(names(limited), (std::vector<std::string>{"af_ad_view_rewarded", "af_ad_click"}));
  ads.TrackEvent("ADS_OFFERWALL_CLAIM", {{"type", "Credits"}, {"value", "35"}});
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[4].params,
            (EventParams{{"type", std::string("Credits")}, {"value", int64_t{35}}}));
}

TEST(GameTrackingKeys, CounterKeys) {
  // Level 0 is a real level, so the daily set begins at -1. The level number picks the prefix and
  // does not appear in the key, so 57 shares its counters with 0.
  EXPECT_EQ(GameTracking::CounterKey(0, "time"), "level_time");
  EXPECT_EQ(GameTracking::CounterKey(57, "booster_hint"), "level_booster_hint");
  EXPECT_EQ(GameTracking::CounterKey(-1, "booster_rocket"), "daily_booster_rocket");
}

}  // namespace
