/*
 * Builds the game's events from counters kept in the preference store. Play adds to a level set or
 * a daily set, a start event zeroes its set, and an end event reads the set into its parameters
 * and zeroes it again.
 */
#include "game/game_tracking.h"

#include <array>
#include <cstdint>
#include <utility>

#include "engine/prefs_store.h"
#include "game/game_context.h"
#include "game/game_prefs.h"

namespace {

// The seven counters of a level or a daily puzzle, as stored after "level_" / "daily_", each
// with the summary parameter it is reported as, in the summary's order.
constexpr std::array<std::pair<std::string_view, const char*>, 7> kCounters{{
    {"time", "time"},
    {"booster_hint", "use_booster_hint"},
    {"booster_rocket", "use_booster_rocket"},
    {"booster_bullseye", "use_booster_bullseye"},
    {"word", "word_bonus"},
    {"use_money", "use_money"},
    {"add_money", "reward_money"},
}};

void resetCounters(int level) {
  prefs().step([level] {
    for (const auto& [what, param] : kCounters)
      prefs().setInt(GameTracking::CounterKey(level, what), 0);
  });
}

}  // namespace

// Every level from 0 up shares one set: levels 0 and 7 both give "level_time", and -1 gives
// "daily_time".
std::string GameTracking::CounterKey(int level, std::string_view what) {
  std::string key = level < 0 ? "daily_" : "level_";
  key += what;
  return key;
}

// Taking empties the set, so a second call with no play in between reports zeros.
EventParams GameTracking::TakeSummary(int level) {
  EventParams summary;
  prefs().step([&] {
    for (const auto& [what, param] : kCounters) {
      const std::string key = CounterKey(level, what);
      summary.set(param, int64_t{prefs().getInt(key, 0)});
      prefs().setInt(key, 0);
    }
  });
  return summary;
}

void GameTracking::addCounter(int level, std::string_view what, int delta) {
  // A counter not stored yet counts from 0.
  const std::string key = CounterKey(level, what);
  // Wraps like the stored 32-bit value would rather than overflowing.
  const auto sum = static_cast<uint32_t>(prefs().getInt(key, 0)) + static_cast<uint32_t>(delta);
  prefs().setInt(key, static_cast<int32_t>(sum));
}

void GameTracking::TrackLevelStart(int level, int levelShow) {
  TrackEvent("PLAY", {{"level", int64_t{level}}, {"level_show", int64_t{levelShow}}});
  // Any level from 0 up would select the same set; 0 stands for it.
  resetCounters(0);
}

void GameTracking::TrackLevelEnd(int level, int levelShow) {
  EventParams end{{"level", int64_t{level}}};
  end.merge(TakeSummary(0));
  end.set("level_show", int64_t{levelShow});
  TrackEvent("END", end);
  // Both numbers move on by one: level 4 shown as 24 reports 5 and 25.
  TrackLevelUp("level", int64_t{level} + 1, {{"level_show", int64_t{levelShow} + 1}});
}

void GameTracking::TrackDailyStart() {
  TrackEvent("DAILY_PUZZLE");
  resetCounters(-1);
}

void GameTracking::TrackDailyEnd(int star) {
  // This puzzle's stars plus the four stored counts: star 3 with 2, 0, 1 and 0 stored gives 6. The
  // stored counts are only read here.
  int64_t total = star;
  for (const char* item : {"ItemDaily1", "ItemDaily2", "ItemDaily3", "ItemDaily4"})
    total += prefs().getInt(item, 0);
  // Complete needs at least 3 stars; 2 reports false.
  EventParams end{{"complete", star > 2}};
  end.merge(TakeSummary(-1));
  end.set("star", int64_t{star});
  end.set("star_total", total);
  TrackEvent("DAILY_END", end);
}

void GameTracking::TrackTutorialStart() {
  TrackEvent("TUTORIAL_START");
  TrackTutorialBegin();
}

void GameTracking::TrackTutorialDone() {
  TrackEvent("TUTORIAL_DONE");
  TrackTutorialComplete();
}

void GameTracking::UseBooster(const std::string& name, int level, int levelShow) {
  // "hint" adds to "booster_hint". A name without an entry in kCounters would be counted but
  // neither reported nor reset.
  addCounter(level, "booster_" + name, 1);
  // In a daily puzzle the use shows up only in the daily summary.
  if (level >= 0)
    TrackEvent("USE_BOOSTER",
               {{"level", int64_t{level}}, {"type", name}, {"level_show", int64_t{levelShow}}});
}

void GameTracking::AddPlayTime(int level, int seconds) { addCounter(level, "time", seconds); }

void GameTracking::AddWordTime(int level, int count) { addCounter(level, "word", count); }

void GameTracking::PlayAddMoneyValue(int level, int value) {
  addCounter(level, "add_money", value);
}

void GameTracking::PlayUseMoneyValue(int level, int value) {
  // Spending adds up as a negative sum: -50 and then -30 are reported as -80.
  addCounter(level, "use_money", value);
}
