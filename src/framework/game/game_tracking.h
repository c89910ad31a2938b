#pragma once
// The game's analytics: per-level and per-daily-puzzle counters kept in the prefs store, read
// and reset by the summary events. A level argument below 0 (callers pass -1) selects the
// daily counters ("daily_..."), anything else the level counters ("level_..."). An event is one
// plain log line: "event NAME key=value ...".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameTracking {
 public:
  static GameTracking& Ins();

  using Params = std::vector<std::pair<std::string, std::string>>;

  // "PLAY" with "level"; the seven level counters back to 0.
  void TrackLevelStart(int level);
  // "END" with the level summary; counters reset; then "level_up" with level + 1.
  void TrackLevelEnd(int level);
  // "DAILY_PUZZLE"; the seven daily counters back to 0.
  void TrackDailyStart();
  // "DAILY_END" with the daily summary (complete = star > 2); counters reset.
  void TrackDailyEnd(int star);
  void TrackTutorialStart();
  void TrackTutorialDone();

  // name is "hint", "rocket" or "bullseye"; a normal level also sends "USE_BOOSTER".
  void UseBooster(const std::string& name, int level);
  void AddPlayTime(int level, int seconds);
  void AddWordTime(int level, int count);
  void PlayAddMoneyValue(int level, int value);
  void PlayUseMoneyValue(int level, int value);  // value is negative: coins spent

  // The stored key of a counter: "level_" or "daily_" + what ("time", "booster_hint", ...).
  static std::string CounterKey(int level, std::string_view what);

  // Sends one event (one log line).
  void TrackEvent(const std::string& name, const Params& params = {});

 private:
  void resetCounters(int level);
  void addCounter(int level, std::string_view what, int delta);
};
