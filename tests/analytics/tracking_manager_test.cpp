// The router: custom rules from their remote text (matching, both of two rules firing, malformed
// rules dropped), the attribution id on sent events but never on the caller's map, the ad
// events with the reward cache, and the switch that turns analytics off.
#include "framework/analytics/tracking_manager.h"

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "framework/analytics/cloud_services.h"

namespace {

using analyticstest::RecordingSink;
using analyticstest::SentEvent;

// The text is joined without escaping, so no argument may contain a quote or a backslash. An empty
// argument gives a field with an empty string, not a missing field.
std::string rule(const std::string& event, const std::string& param, const std::string& value,
                 const std::string& method, const std::string& fire) {
  return R"({"eventName":")" + event + R"(","paramName":")" + param + R"(","paramValue":")" +
         value + R"(","comparisonMethod":")" + method + R"(","attributionEventName":")" + fire +
         R"("})";
}

class TrackingManagerTest : public analyticstest::AnalyticsFixture {
 protected:
  // The recording sinks are put in the lists by hand and tracking_ is never started, so events
  // reach sent_ and limited_ without waiting for the cloud services.
  void SetUp() override {
    AnalyticsFixture::SetUp();
    tracking_.Analytics.push_back(std::make_unique<RecordingSink>(sent_));
    tracking_.LimitedAnalytics.push_back(std::make_unique<RecordingSink>(limited_));
  }
  std::vector<std::string> limitedNames() const {
    std::vector<std::string> names;
    for (const auto& e : limited_) names.push_back(e.name);
    return names;
  }

  CloudServices cloud_{{folder_.path()}};
  // The null pointer means this manager has no push messaging.
  TrackingManager tracking_{{true, folder_.path()}, cloud_, nullptr};
  std::vector<SentEvent> sent_, limited_;
};

TEST_F(TrackingManagerTest, RulesFireOnTheValuesTheirComparisonAccepts) {
  struct Case {
    // param names the parameter on the tracked event. The rules under test are always set on
    // level_show, type and complete, so an event with only "level" matches none of them.
    std::string method, values, param;
    // The kind of value matters as well as its size: the text "15" counts as a number between 10
    // and 20, the real 15.5 is refused although it lies between them, and true is compared as the
    // text "True".
    AnalyticsValue value;
    // Both range methods leave out their bounds: with 10;20, "><" accepts 11 but not 10 or 20, and
    // "<>" accepts 9 and 21 but not 10 or 20. The bounds may come in either order, as 20;10
    // accepting 19 shows.
    bool fires;
  };
  // The shown level travels as "level_show"; the index inside the member stays in "level".
  const Case cases[] = {
      {"><", "10;20", "level_show", int64_t{10}, false},
      {"><", "10;20", "level_show", int64_t{11}, true},
      {"><", "20;10", "level_show", int64_t{19}, true},
      {"><", "10;20", "level_show", int64_t{20}, false},
      {"<>", "10;20", "level_show", int64_t{9}, true},
      {"<>", "10;20", "level_show", int64_t{10}, false},
      {"<>", "10;20", "level_show", int64_t{20}, false},
      {"<>", "10;20", "level_show", int64_t{21}, true},
      {">", "5", "level_show", int64_t{6}, true},
      {">", "5", "level_show", int64_t{5}, false},
      {">=", "5", "level_show", int64_t{5}, true},
      {"<", "5", "level_show", int64_t{4}, true},
      {"<=", "5", "level_show", int64_t{6}, false},
      {">", "5;100", "level_show", int64_t{7}, true},  // more than some value
      {"><", "10;20", "level_show", std::string("15"), true},
      {"><", "10;20", "level_show", std::string("fifteen"), false},
      {"><", "10;20", "level_show", 15.5, false},
      {"><", "10;20", "level", int64_t{15}, false},  // no such parameter on this event
      {"=", "hint;rocket", "type", std::string("hint"), true},
      {"=", "hint;rocket", "type", std::string("rocket"), true},
      {"=", "hint;rocket", "type", std::string("bullseye"), false},
      {"=", "True", "complete", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.values + " on " + AnalyticsText(c.value));
    std::string rules = "[";
    // The same comparison is set on three parameters, and the event carries at most one of them,
    // so at most one rule can fire. The text starts as "[", one character long, which is why a
    // comma is added only once it has grown past that.
    for (const char* param : {"level_show", "type", "complete"})
      rules.append(rules.size() > 1 ? "," : "")
          .append(rule("END", param, c.values, c.method, "af_hit"));
    tracking_.UpdateCustomRuleData(rules.append("]"));
    // Cleared for each case so that the count below belongs to this event alone.
    limited_.clear();
    tracking_.TrackEvent("END", {{"level", int64_t{3}}, {c.param, c.value}});
    EXPECT_EQ(limited_.size(), c.fires ? 1u : 0u);
  }
}

TEST_F(TrackingManagerTest, NameOnlyAndPresenceRulesAndTwoRulesOnOneEventAllFire) {
  tracking_.UpdateCustomRuleData("[" + rule("PLAY", "", "", "", "af_any_play") + "," +
                                 rule("PLAY", "level_show", "", "", "af_has_level") + "," +
                                 rule("PLAY", "level_show", "1", ">=", "af_level_1_up") + "," +
                                 rule("END", "", "", "", "af_end") + "]");
  // The value 4 satisfies all three PLAY rules: the name matches, level_show is present, and 4 is
  // at least 1. They fire in the order of the rule text, and the END rule stays silent.
  tracking_.TrackEvent("PLAY", "level_show", int64_t{4});
  EXPECT_EQ(limitedNames(),
            (std::vector<std::string>{"af_any_play", "af_has_level", "af_level_1_up"}));
  limited_.clear();
  // Without level_show both the presence rule and the comparison fail, which leaves the rule on
  // the name alone.
  tracking_.TrackEvent("PLAY");
  EXPECT_EQ(limitedNames(), (std::vector<std::string>{"af_any_play"}));
  // Limited events from rules carry no parameters; the tracked event still goes to every sink.
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].name, "PLAY");
}

TEST_F(TrackingManagerTest, MalformedRulesAreDroppedWithOneLogLine) {
  tracking_.UpdateCustomRuleData("[" + rule("END", "level_show", "10;20", "><", "af_ok") + "," +
                                 rule("END", "level_show", "10", "><", "af_one_value") + "," +
                                 rule("END", "level_show", "ten", ">", "af_not_a_number") + "," +
                                 rule("END", "level_show", "1", "~", "af_unknown_method") + "," +
                                 rule("", "level_show", "1", ">", "af_no_event") + "," +
                                 rule("END", "", "", "", "") + "]");
  // The table is keyed by event name, so this counts names and the next line counts the rules
  // under END. Of six rules one stays; the others have a single bound for a range, a bound that is
  // no number, an unknown method, no event name, or nothing to fire.
  ASSERT_EQ(tracking_.attributionCustomEventList.size(), 1u);
  EXPECT_EQ(tracking_.attributionCustomEventList["END"].size(), 1u);
  EXPECT_EQ(loggedCount("custom rules: 5 dropped"), 1);
  // Together with the line above, this shows that the five drops share one line instead of logging
  // one each.
  EXPECT_EQ(logLines().size(), 1u);

  // A text that is not an array of rule objects leaves no table, an empty text quietly so.
  for (const char* text : {"{\"eventName\":\"END\"}", "[1, 2]", "not json"}) {
    // A rule is loaded first so that an empty table afterwards shows the bad text replaced the old
    // rules instead of leaving them in force.
    tracking_.UpdateCustomRuleData(R"([{"eventName":"END","attributionEventName":"af"}])");
    tracking_.UpdateCustomRuleData(text);
    EXPECT_TRUE(tracking_.attributionCustomEventList.empty()) << text;
  }
  tracking_.UpdateCustomRuleData("");
  EXPECT_TRUE(tracking_.attributionCustomEventList.empty());
}

TEST_F(TrackingManagerTest, TheAttributionIdGoesOnSentEventsButNeverOnTheCallersMap) {
  tracking_.AttributionID = "install-1";
  // This presence rule exposes the order of work: it would fire if the rules were matched after
  // the id had been added.
  tracking_.UpdateCustomRuleData("[" + rule("END", "attribution_id", "", "", "af_saw_id") + "]");
  const EventParams callers{{"level", int64_t{2}}, {"level_show", int64_t{3}}};
  const EventParams before = callers;
  tracking_.TrackEvent("END", callers);
  EXPECT_EQ(callers, before);
  ASSERT_EQ(sent_.size(), 1u);
  // find returns a pointer that is null when the key is absent, so the test has to stop here
  // before the next line dereferences it.
  ASSERT_NE(sent_[0].params.find("attribution_id"), nullptr);
  EXPECT_EQ(AnalyticsText(*sent_[0].params.find("attribution_id")), "install-1");
  // Rules see the map before the id is added.
  EXPECT_TRUE(limited_.empty());
}

TEST_F(TrackingManagerTest, AdEventsAndTheRewardCache) {
  const EventParams reward{{"location", std::string("free_gift")}, {"type", std::string("coin")}};
  tracking_.TrackAdsReady(AdsType::InterstitialRewardedVideo, reward);
  // A rewarded interstitial becoming ready sends no event of its own, unlike the rewarded video on
  // the next line, which sends ADS_REWARD_REQUEST.
  EXPECT_TRUE(sent_.empty());
  tracking_.TrackAdsReady(AdsType::RewardedVideo, reward);
  tracking_.TrackAdsClick(AdsType::Interstitial);  // cached: a reward-interstitial click
  tracking_.TrackAdsView(AdsType::Interstitial, {{"location", std::string("next")}});
  tracking_.TrackAdsClick(AdsType::Interstitial);  // the view cleared the cache
  tracking_.TrackAdsView(AdsType::InterstitialRewardedVideo, reward);
  tracking_.TrackAdsClick(AdsType::RewardedVideo);
  tracking_.TrackAdsClick(AdsType::Banner);

  std::vector<std::string> names;
  for (const auto& e : sent_) names.push_back(e.name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"ADS_REWARD_REQUEST", "ADS_REWARD_INTERSTITIAL_CLICK",
                                      "ADS_INTERSTITIAL_IMPRESSION", "ADS_INTERSTITIAL_CLICK",
                                      "ADS_REWARD_INTERSTITIAL_IMPRESSION", "ADS_REWARD_CLICK",
                                      "ADS_BANNER_CLICK"}));
  // The click was given no parameters, so these can only have come from the cache. After the plain
  // interstitial view the same call sends an empty map, as the next line checks.
  EXPECT_EQ(sent_[1].params, reward);
  EXPECT_TRUE(sent_[3].params.empty());
  EXPECT_EQ(sent_[5].params, reward);
  // One entry fewer than in sent_, because the request has no limited event. From there the lists
  // run in step, shifted by one: limited_[2] belongs to sent_[3] and limited_[4] to sent_[5].
  EXPECT_EQ(limitedNames(),
            (std::vector<std::string>{"af_ad_click", "af_ad_view_interstitial", "af_ad_click",
                                      "af_ad_view_rewarded", "af_ad_click", "af_ad_click"}));
  EXPECT_EQ(AnalyticsText(*limited_[2].params.find("af_adrev_ad_type")), "Interstitial");
  EXPECT_EQ(AnalyticsText(*limited_[4].params.find("af_adrev_ad_type")), "RewardedVideo");
}

TEST_F(TrackingManagerTest, FixedEventsMergeTheirExtraParameters) {
  // The first argument is sent as "character" and the second as "level"; the extra map is merged
  // in beside them.
  tracking_.TrackLevelUp("level", 5, {{"level_show", int64_t{25}}});
  tracking_.TrackTutorialBegin();
  // The list is read as name and value in turn: "type" takes "coin", and the last name, left
  // without a partner, gets an empty string.
  tracking_.TrackEvent("ADS_OFFERWALL_CLAIM", std::vector<std::string>{"type", "coin", "value"});
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[0].params, (EventParams{{"character", std::string("level")},
                                          {"level", int64_t{5}},
                                          {"level_show", int64_t{25}}}));
  EXPECT_TRUE(sent_[1].params.empty());
  EXPECT_EQ(sent_[2].params,
            (EventParams{{"type", std::string("coin")}, {"value", std::string()}}));
}

TEST_F(TrackingManagerTest, SwitchedOffNothingIsRecordedOrSent) {
  // This manager has a folder of its own that nothing else creates, so its absence at the end
  // shows that nothing was written.
  TrackingManager off({false, folder_.path() / "off"}, cloud_, nullptr);
  off.Start();
  off.TrackEvent("PLAY", "level", int64_t{1});
  off.TrackLimitedEvent("af_any");
  EXPECT_TRUE(off.Analytics.empty());
  EXPECT_TRUE(off.LimitedAnalytics.empty());
  // The condition never holds, so this simply pumps for 50 milliseconds, giving any delayed work
  // time to create the folder before the check.
  analyticstest::pumpUntil([] { return false; }, std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "off"));

  // Switching off a manager that already has sinks removes them from Analytics, so the PLAY that
  // follows does not reach the recorder.
  tracking_.SetEnabled(false);
  EXPECT_TRUE(tracking_.Analytics.empty());
  tracking_.TrackEvent("PLAY");
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
