/*
 * Counts play in the prefs store and turns the counts into log lines. Boosters, time, words and
 * money add to stored counters while a level or daily puzzle runs; the end events read them, log
 * the summary and set them back to zero. The counts live under keys shared by all levels, so a
 * start event has to come before the counting and an end event after it.
 */
#include "framework/game/game_tracking.h"

#include <array>

#include "engine/log.h"
#include "engine/prefs_store.h"
#include "game/game_context.h"
#include "game/game_prefs.h"

namespace {

// The seven counters of a level or a daily puzzle, as stored after "level_" / "daily_".
constexpr std::array<std::string_view, 7> kCounters{
    "time", "booster_hint", "booster_rocket", "booster_bullseye", "word", "use_money", "add_money"};

}  // namespace

GameTracking& GameTracking::Ins() { return GameContext::current().tracking(); }

std::string GameTracking::CounterKey(int level, std::string_view what) {
  // Only the sign of the level matters: 0 and 57 both give "level_time", while -1 gives
  // "daily_time".
  std::string key = level < 0 ? "daily_" : "level_";
  key += what;
  return key;
}

void GameTracking::TrackEvent(const std::string& name, const Params& params) {
  std::string line = "event " + name;
  for (const auto& [key, value] : params) line += " " + key + "=" + value;
  engine::log::plain(line);
}

void GameTracking::resetCounters(int level) {
  for (std::string_view what : kCounters) prefs().setInt(CounterKey(level, what), 0);
}

void GameTracking::addCounter(int level, std::string_view what, int delta) {
  const std::string key = CounterKey(level, what);
  // Wraps like the stored 32-bit value would rather than overflowing.
  const auto sum = static_cast<uint32_t>(prefs().getInt(key, 0)) + static_cast<uint32_t>(delta);
  // The unsigned sum becomes signed again here, so a negative delta works too: 10 and -3 give 7.
  prefs().setInt(key, static_cast<int32_t>(sum));
}

void GameTracking::TrackLevelStart(int level) {
  TrackEvent("PLAY", {{"level", std::to_string(level)}});
  resetCounters(0);
}

void GameTracking::TrackLevelEnd(int level) {
  auto counter = [](std::string_view what) {
    return std::to_string(prefs().getInt(CounterKey(0, what), 0));
  };
  TrackEvent("END", {{"level", std::to_string(level)},
                     {"time", counter("time")},
                     {"use_booster_hint", counter("booster_hint")},
                     {"use_booster_rocket", counter("booster_rocket")},
                     {"use_booster_bullseye", counter("booster_bullseye")},
                     {"word_bonus", counter("word")},
                     {"use_money", counter("use_money")},
                     {"reward_money", counter("add_money")}});
  // The reset has to follow the summary, whose parameters are read from these counters.
  resetCounters(0);
  TrackEvent("level_up", {{"character", "level"}, {"level", std::to_string(level + 1)}});
}

void GameTracking::TrackDailyStart() {
  TrackEvent("DAILY_PUZZLE");
  resetCounters(-1);
}

void GameTracking::TrackDailyEnd(int star) {
  auto counter = [](std::string_view what) {
    return std::to_string(prefs().getInt(CounterKey(-1, what), 0));
  };
  // The stars just earned are added to the four stored item counts, a missing one counting as 0: 3
  // stars with 1, 0, 2 and 0 stored give 6.
  int total = star;
  for (const char* item : {"ItemDaily1", "ItemDaily2", "ItemDaily3", "ItemDaily4"})
    total += prefs().getInt(item, 0);
  TrackEvent("DAILY_END", {{"complete", star > 2 ? "True" : "False"},
                           {"time", counter("time")},
                           {"use_booster_hint", counter("booster_hint")},
                           {"use_booster_rocket", counter("booster_rocket")},
                           {"use_booster_bullseye", counter("booster_bullseye")},
                           {"word_bonus", counter("word")},
                           {"use_money", counter("use_money")},
                           {"reward_money", counter("add_money")},
                           {"star", std::to_string(star)},
                           {"star_total", std::to_string(total)}});
  resetCounters(-1);
}

void GameTracking::TrackTutorialStart() {
  TrackEvent("TUTORIAL_START");
  TrackEvent("tutorial_begin");
}

void GameTracking::TrackTutorialDone() {
  TrackEvent("TUTORIAL_DONE");
  TrackEvent("tutorial_complete");
}

void GameTracking::UseBooster(const std::string& name, int level) {
  // The name becomes part of the key, so it has to match an entry of kCounters: any other would be
  // counted where no summary reads it and no reset clears it.
  addCounter(level, "booster_" + name, 1);
  if (level >= 0) TrackEvent("USE_BOOSTER", {{"level", std::to_string(level)}, {"type", name}});
}

void GameTracking::AddPlayTime(int level, int seconds) { addCounter(level, "time", seconds); }

void GameTracking::AddWordTime(int level, int count) { addCounter(level, "word", count); }

void GameTracking::PlayAddMoneyValue(int level, int value) {
  addCounter(level, "add_money", value);
}

void GameTracking::PlayUseMoneyValue(int level, int value) {
  // The value is added with its sign: -50 and then -30 leave the counter at -80, which the summary
  // logs as it stands.
  addCounter(level, "use_money", value);
}
