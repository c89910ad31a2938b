#pragma once
// The game's analytics: the level and daily events on top of the router, and the per-level and
// per-daily-puzzle counters kept in the prefs store, read and reset by the summary events. A
// level argument below 0 (callers pass -1) selects the daily counters ("daily_..."), anything
// else the level counters ("level_...").
//
// "level" is the level's index inside its member (levels 1 and 21 both report 0); the shown
// level number travels beside it as "level_show", which is what custom rules match levels on.
#include <string>
#include <string_view>

#include "framework/analytics/tracking_manager.h"

class GameTracking : public TrackingManager {
 public:
  using TrackingManager::TrackingManager;

  // The one of the current game.

  // "PLAY" with "level" and "level_show"; the seven level counters back to 0.
  void TrackLevelStart(int level, int levelShow);
  // "END" with the level summary; counters reset; then "level_up" with the next level.
  void TrackLevelEnd(int level, int levelShow);
  // "DAILY_PUZZLE"; the seven daily counters back to 0.
  void TrackDailyStart();
  // "DAILY_END" with the daily summary (complete = star > 2); counters reset.
  void TrackDailyEnd(int star);
  void TrackTutorialStart();
  void TrackTutorialDone();

  // name is "hint", "rocket" or "bullseye"; a normal level also sends "USE_BOOSTER" (levelShow
  // is only read then).
  void UseBooster(const std::string& name, int level, int levelShow);
  void AddPlayTime(int level, int seconds);
  void AddWordTime(int level, int count);
  void PlayAddMoneyValue(int level, int value);
  void PlayUseMoneyValue(int level, int value);  // value is negative: coins spent

  // The stored key of a counter: "level_" or "daily_" + what ("time", "booster_hint", ...).
  static std::string CounterKey(int level, std::string_view what);

 private:
  // The counters of the set as summary parameters, reset in the same store step.
  EventParams TakeSummary(int level);
  void addCounter(int level, std::string_view what, int delta);
};
