#include "daily/daily_check.h"

#include <string>

#include "daily/daily_keys.h"
#include "daily/daily_levels.h"
#include "daily/store_step.h"
#include "engine/prefs_store.h"

namespace daily {
namespace {

int DateKey(const CalendarDate& date) { return date.year * 10000 + date.month * 100 + date.day; }

void PrepareNewDay(engine::PrefsStore& store, const CalendarDate& today) {
  store.setInt(keys::kDayMapDaily, store.getInt(keys::kDayMapDaily, 0) + 1);
  store.setInt(keys::kDayDailyPuzzle, today.day);
  store.setInt(keys::kDateDailyPuzzle, DateKey(today));
  store.setInt(keys::kDailyPuzzlePassed, -1);
  store.setString(keys::kMapDailyPlaying, "");
  store.setString(keys::kCellDailyPlaying, "");
  store.setInt(keys::kDailyButerCollect, 0);
}

bool IsUnlocked(const engine::PrefsStore& store) {
  return store.getInt(keys::kMaxLevel, 1) >= kDailyFirstLevel;
}

}  // namespace

DayCheck CheckDailyPuzzle(engine::PrefsStore& store, std::optional<CalendarDate> today) {
  if (!today || !today->isValid()) return DayCheck::Unset;
  if (!IsUnlocked(store)) return DayCheck::Locked;
  // A clock set back to a day before the prepared one keeps that day as it is: preparing the
  // earlier day again would open a finished puzzle (and its rewards) a second time, and the
  // way forward again would do the same to the later day.
  const int prepared = store.getInt(keys::kDateDailyPuzzle, 0);
  if (prepared > DateKey(*today)) return DayCheck::Behind;
  // Month and day are compared for equality, so December to January is a change like any
  // other; the whole date also tells the same day of a later month or year apart.
  const bool sameMonth = store.getInt(keys::kMonthDailyPuzzle, 0) == today->month &&
                         (prepared == 0 || prepared / 100 == DateKey(*today) / 100);
  if (!sameMonth) {
    InOneStep(store, [&] {
      store.setInt(keys::kMonthDailyPuzzle, today->month);
      PrepareNewDay(store, *today);
      for (std::string_view key : keys::kItemDaily) store.setInt(key, 0);
    });
    return DayCheck::NewMonth;
  }
  if (store.getInt(keys::kDayDailyPuzzle, 0) == today->day) return DayCheck::SameDay;
  InOneStep(store, [&] { PrepareNewDay(store, *today); });
  return DayCheck::NewDay;
}

DailyOffer GetDailyOffer(const engine::PrefsStore& store, std::optional<CalendarDate> today,
                         const engine::Resources& resources) {
  if (!today || !today->isValid()) return DailyOffer::Waiting;
  if (!IsUnlocked(store)) return DailyOffer::Locked;
  // Behind the prepared day (the clock was set back): no puzzle until the clock catches up.
  if (store.getInt(keys::kDateDailyPuzzle, 0) > DateKey(*today)) return DailyOffer::Unavailable;
  // Until the day check has prepared today, yesterday's "finished" must not show.
  if (store.getInt(keys::kMonthDailyPuzzle, 0) != today->month ||
      store.getInt(keys::kDayDailyPuzzle, 0) != today->day)
    return DailyOffer::Waiting;
  if (store.getInt(keys::kDailyPuzzlePassed, -1) == 1) return DailyOffer::Done;
  if (!ReadDailyLevels(resources, *today)) return DailyOffer::Unavailable;
  return DailyOffer::Play;
}

}  // namespace daily
