// The per-level and per-daily counters: what each operation adds where, what the start and
// end reports reset, and the events they log.
#include "framework/game/game_tracking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "support/fresh_game.h"

namespace {

class GameTrackingTest : public ::testing::Test {
 protected:
  test::FreshGame fresh_;  // this test's own engine and game

  void SetUp() override {
    previous_ = engine::log::setSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override { engine::log::setSink(previous_); }
  int get(const char* key) { return engine::PrefsStore::instance().getInt(key, 0); }
  // Every counter operation once, on the level (0..) or daily (-1) set.
  void touchAll(int level) {
    auto& t = GameTracking::Ins();
    t.AddPlayTime(level, 3);
    t.AddPlayTime(level, 2);
    t.AddWordTime(level, 1);
    t.UseBooster("hint", level);
    t.UseBooster("rocket", level);
    t.UseBooster("bullseye", level);
    t.UseBooster("bullseye", level);
    t.PlayUseMoneyValue(level, -100);
    t.PlayUseMoneyValue(level, -200);
    t.PlayAddMoneyValue(level, 10);
  }

  std::vector<std::string> lines;
  engine::log::Sink previous_;
};

TEST_F(GameTrackingTest, CountersGoToTheLevelOrTheDailySetByTheLevelArgument) {
  touchAll(4);
  touchAll(-1);
  for (const char* prefix : {"level_", "daily_"}) {
    const std::string p = prefix;
    EXPECT_EQ(get((p + "time").c_str()), 5);
    EXPECT_EQ(get((p + "word").c_str()), 1);
    EXPECT_EQ(get((p + "booster_hint").c_str()), 1);
    EXPECT_EQ(get((p + "booster_rocket").c_str()), 1);
    EXPECT_EQ(get((p + "booster_bullseye").c_str()), 2);
    EXPECT_EQ(get((p + "use_money").c_str()), -300);
    EXPECT_EQ(get((p + "add_money").c_str()), 10);
  }
  // Only the level's booster uses send their own event.
  int boosterEvents = 0;
  for (const auto& l : lines) boosterEvents += l.starts_with("event USE_BOOSTER") ? 1 : 0;
  EXPECT_EQ(boosterEvents, 4);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "event USE_BOOSTER level=4 type=bullseye"),
            lines.end());
}

TEST_F(GameTrackingTest, StartAndEndReportsResetOnlyTheirOwnSet) {
  touchAll(2);
  touchAll(-1);
  GameTracking::Ins().TrackLevelStart(2);
  EXPECT_EQ(get("level_time"), 0);
  EXPECT_EQ(get("level_booster_bullseye"), 0);
  EXPECT_EQ(get("daily_time"), 5);

  touchAll(2);
  lines.clear();
  GameTracking::Ins().TrackLevelEnd(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(
      lines[0],
      "event END level=2 time=5 use_booster_hint=1 use_booster_rocket=1 use_booster_bullseye=2 "
      "word_bonus=1 use_money=-300 reward_money=10");
  EXPECT_EQ(lines[1], "event level_up character=level level=3");
  EXPECT_EQ(get("level_use_money"), 0);
  EXPECT_EQ(get("daily_use_money"), -300);

  GameTracking::Ins().TrackDailyStart();
  EXPECT_EQ(get("daily_time"), 0);
  EXPECT_EQ(get("daily_add_money"), 0);
}

TEST_F(GameTrackingTest, DailySummaryCompletesFromThreeStarsAndTotalsTheItems) {
  engine::PrefsStore::instance().setInt("ItemDaily1", 4);
  engine::PrefsStore::instance().setInt("ItemDaily3", 2);
  struct Case {
    int star;
    const char* complete;
  };
  for (Case c : {Case{2, "complete=False"}, Case{3, "complete=True"}}) {
    touchAll(-1);
    lines.clear();
    GameTracking::Ins().TrackDailyEnd(c.star);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with(std::string("event DAILY_END ") + c.complete)) << lines[0];
    EXPECT_TRUE(lines[0].ends_with("star=" + std::to_string(c.star) +
                                   " star_total=" + std::to_string(c.star + 6)))
        << lines[0];
    EXPECT_EQ(get("daily_time"), 0);
  }
}

TEST(GameTrackingKeys, CounterKeys) {
  EXPECT_EQ(GameTracking::CounterKey(0, "time"), "level_time");
  EXPECT_EQ(GameTracking::CounterKey(57, "booster_hint"), "level_booster_hint");
  EXPECT_EQ(GameTracking::CounterKey(-1, "booster_rocket"), "daily_booster_rocket");
}

}  // namespace
