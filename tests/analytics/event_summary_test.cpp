// The events-file summary: a short play session written by the event log across rotated files
// (and one torn line) reads back as levels, words, boosters, coins and ads.
#include "event_summary.h"

#include <gtest/gtest.h>

#include "analytics_fixture.h"
#include "sdk/analytics/event_log.h"

namespace {

class EventSummaryTest : public analyticstest::AnalyticsFixture {};

TEST_F(EventSummaryTest, APlaySessionAcrossRotatedFilesSumsUp) {
  sdk::EventLogConfig config;
  config.folder = folder_.path();
  // The small size spreads the session over several files, while keepRotated is high enough that
  // none is deleted. A dropped file would make every total below too low.
  config.rotateBytes = 1500;
  config.keepRotated = 10;
  {
    sdk::EventLog log(config);
    auto rec = [&](std::string name, sdk::EventValues params) {
      log.record(std::move(name), std::move(params));
      log.sync();
    };
    // The recorded level is one less than the shown one, 18 to 20 here. The summary must report
    // level_show, 19 to 21.
    for (int64_t shown = 19; shown <= 21; ++shown) {
      rec("PLAY", {{"level", shown - 1}, {"level_show", shown}});
      rec("USE_BOOSTER", {{"level", shown - 1}, {"type", std::string("hint")}});
      rec("END", {{"level", shown - 1},
                  {"word_bonus", int64_t{2}},
                  {"use_money", int64_t{-100}},
                  {"reward_money", int64_t{10}}});
    }
    // A booster without a "level" still counts among those used in levels. The daily puzzle's
    // boosters come from the use_booster_ parameters of DAILY_END instead.
    rec("USE_BOOSTER", {{"type", std::string("rocket")}});
    rec("DAILY_PUZZLE", {});
    rec("DAILY_END", {{"complete", std::string("True")},
                      {"use_booster_bullseye", int64_t{1}},
                      {"word_bonus", int64_t{1}},
                      {"reward_money", int64_t{5}}});
    rec("ADS_INTERSTITIAL_IMPRESSION", {{"location", std::string("next")}});
    rec("ADS_REWARD_INTERSTITIAL_IMPRESSION", {});
    rec("ADS_BANNER_CLICK", {});
  }
  { std::ofstream(folder_.path() / "events.jsonl", std::ios::app) << "{\"torn\n"; }

  const auto files = EventSummary::filesIn(folder_.path());
  // The live file and at least two rotated ones, or the totals would not be tested across files.
  // The live file comes last, so the list runs from oldest to newest.
  ASSERT_GE(files.size(), 3u);
  EXPECT_EQ(files.back().filename(), "events.jsonl");
  EventSummary summary;
  for (const auto& file : files) ASSERT_TRUE(summary.addFile(file));
  const auto lines = summary.lines();
  ASSERT_EQ(lines.size(), 10u);
  // Three levels with three events each make 9, and the six single events bring it to 15. The torn
  // line is not an event and is counted apart.
  EXPECT_TRUE(lines[0].starts_with("events: 15 in ")) << lines[0];
  EXPECT_EQ(lines[1], "levels: 3 started, 3 finished (shown levels 19 to 21)");
  EXPECT_EQ(lines[2], "daily puzzles: 1 started, 1 finished");
  // Three levels with 2 words each and the daily puzzle's 1 make 7.
  EXPECT_EQ(lines[3], "words: 7");
  EXPECT_EQ(lines[4], "boosters in levels: hint 3, rocket 1, bullseye 0");
  EXPECT_EQ(lines[5], "boosters in daily puzzles: hint 0, rocket 0, bullseye 1");
  // In: 3 * 10 + 5 = 35. Out: 3 * 100 = 300, as use_money is recorded negative but shown as a
  // positive amount.
  EXPECT_EQ(lines[6], "coins: 35 in, 300 out");
  EXPECT_EQ(lines[7], "ads shown: interstitial 1, reward_interstitial 1");
  EXPECT_EQ(lines[8], "ads clicked: banner 1");
  EXPECT_EQ(lines[9], "unreadable lines: 1");
}

}  // namespace
