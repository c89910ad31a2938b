#pragma once
// Sums up the game's events: levels started and finished, daily puzzles, words found, boosters
// used, coins in and out, and ads shown and clicked. Coins and words come from the level and
// daily summaries ("END", "DAILY_END") and the currency events; level boosters from
// "USE_BOOSTER", daily ones from the daily summary.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sdk/analytics/event_record.h"

class EventSummary {
 public:
  void add(const sdk::EventRecord& event);
  // Reads one events file; unreadable lines are counted, not fatal. False when it cannot be read.
  bool addFile(const std::filesystem::path& file);
  // The report, one line each.
  std::vector<std::string> lines() const;

  // The live file and its rotated older ones, oldest first.
  static std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder);

  int64_t events = 0, unreadable = 0, files = 0;
  int64_t levelsStarted = 0, levelsFinished = 0, dailyStarted = 0, dailyFinished = 0;
  int64_t words = 0, coinsIn = 0, coinsOut = 0;
  std::map<std::string, int64_t> levelBoosters, dailyBoosters;
  std::map<std::string, int64_t> adsShown, adsClicked;  // by kind: "banner", "interstitial", ...
  std::set<int64_t> shownLevels;
  std::set<std::string> sessions;
  std::string firstTime, lastTime;
};
