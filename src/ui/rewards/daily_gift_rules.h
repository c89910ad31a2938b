#pragma once
// The daily gift's rules apart from its screens: when the gift is due, given what the last
// claim stored ("_timer", "_date") and the day clock's moment, and what a box holds.
#include <optional>
#include <string>
#include <string_view>

#include "daily/calendar_date.h"

namespace rewards {

// "_timer" right after a claim, before the claim's time of day is known.
constexpr std::string_view kTimerStandby = "Standby";

enum class GiftDue {
  Now,          // never claimed, a new day, or the wait has passed
  Later,        // the same day and the wait still runs
  ClockBehind,  // the stored day is later than today: nothing until the calendar catches up
};

struct GiftCheck {
  GiftDue due = GiftDue::Now;
  bool newDay = false;   // due because the calendar day changed
  double remaining = 0;  // seconds of the wait left (Later)
  float value = 0;       // the fraction of the wait left, 0 to 1
};

// Seconds since midnight of "HH:MM:SS"; nullopt for anything else.
std::optional<int> ParseTimeOfDay(std::string_view text);

// The day rule and the wait rule. `timer` and `dateNumber` are the stored keys; `today` and
// `secondsOfDay` the day clock's moment; `waitSeconds` the wait after a claim. A timer or date
// that cannot be read makes the gift due, so a damaged store never hides it for good.
GiftCheck CheckGift(std::string_view timer, int dateNumber, const daily::CalendarDate& today,
                    int secondsOfDay, int waitSeconds);

// What an opened box holds: kind 0 coins (50, 75 or 100), 1 hints or 2 bull's-eyes (1 to 3).
struct DailyReward {
  int kind = 0;
  int amount = 0;
  std::string label() const;  // "+75 Coins", "+2 Hints", "+1 Bullseye"
};
constexpr int kDailyRewardKinds = 3;
DailyReward DrawDailyReward();  // from the game's random generator

}  // namespace rewards
