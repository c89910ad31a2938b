/*
 * Decides from the stored claim and the current day and time whether the daily gift is due, and
 * draws what it holds. CheckGift compares calendar days first and looks at the seconds only within
 * the same day, so a new day ends the wait early. Clock values come in as arguments; only the draw
 * reaches for the engine.
 */
#include "ui/rewards/daily_gift_rules.h"

#include <algorithm>
#include <charconv>

#include "engine/engine_context.h"
#include "engine/random.h"

namespace rewards {
namespace {

std::optional<int> field(std::string_view text, int limit) {
  if (text.size() != 2) return std::nullopt;
  int v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole field must be used up, so "5 " fails, and the sign check turns away "-5", which
  // from_chars would accept.
  if (error != std::errc() || end != text.data() + text.size() || v < 0 || v >= limit)
    return std::nullopt;
  return v;
}

}  // namespace

std::optional<int> ParseTimeOfDay(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const auto h = field(text.substr(0, 2), 24);
  const auto m = field(text.substr(3, 2), 60);
  const auto s = field(text.substr(6, 2), 60);
  if (!h || !m || !s) return std::nullopt;
  // "01:02:03" gives 3600 + 120 + 3 = 3723.
  return *h * 3600 + *m * 60 + *s;
}

GiftCheck CheckGift(std::string_view timer, int dateNumber, const daily::CalendarDate& today,
                    int secondsOfDay, int waitSeconds) {
  GiftCheck out;
  const std::optional<int> claimedAt = ParseTimeOfDay(timer);
  const std::optional<daily::CalendarDate> claimedOn =
      daily::CalendarDate::FromDateNumber(dateNumber);
  if (!claimedAt || !claimedOn) return out;  // never claimed, or unreadable: due
  // Calendar order, so 31 December comes before 1 January of the next year.
  if (today > *claimedOn) {
    out.newDay = true;
    return out;
  }
  if (today < *claimedOn) {
    // A stored day in the future reports a full bar and leaves the remaining seconds at 0, as no
    // countdown applies.
    out.due = GiftDue::ClockBehind;
    out.value = 1;
    return out;
  }
  // Negative when the clock was set back within the day. Claimed at 36000, now 32400, with a wait
  // of 7200: elapsed is -3600, remaining 10800, and the fraction is clamped to 1.
  const int elapsed = secondsOfDay - *claimedAt;
  // A wait of nothing is always over, whatever the clock did within the day.
  if (waitSeconds <= 0 || elapsed >= waitSeconds) return out;
  out.due = GiftDue::Later;
  out.remaining = waitSeconds - elapsed;
  out.value = std::clamp(static_cast<float>(out.remaining / waitSeconds), 0.0f, 1.0f);
  return out;
}

std::string DailyReward::label() const {
  static constexpr std::string_view kSuffix[kDailyRewardKinds] = {" Coins", " Hints", " Bullseye"};
  // Keeps the index inside the suffix table for a kind outside 0 to 2.
  const int k = std::clamp(kind, 0, kDailyRewardKinds - 1);
  std::string text = std::to_string(amount);
  text.insert(text.begin(), '+');
  text += kSuffix[k];
  return text;
}

DailyReward DrawDailyReward() {
  DailyReward r;
  r.kind = engine::current().random.range(0, kDailyRewardKinds);
  const int third = engine::current().random.range(0, 3);
  // A third of 1 gives 75 coins, or 2 hints or bull's-eyes.
  r.amount = r.kind == 0 ? 50 + 25 * third : 1 + third;
  return r;
}

}  // namespace rewards
