#include "daily/daily_check.h"

#include <string>

#include "daily/daily_keys.h"
#include "daily/daily_levels.h"
#include "daily/store_step.h"
#include "engine/prefs_store.h"

namespace daily {
namespace {

void PrepareNewDay(engine::PrefsStore& store, int day) {
  store.setInt(keys::kDayMapDaily, store.getInt(keys::kDayMapDaily, 0) + 1);
  store.setInt(keys::kDayDailyPuzzle, day);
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
  // Month and day are compared for equality only, so December to January is a change like
  // any other.
  if (store.getInt(keys::kMonthDailyPuzzle, 0) != today->month) {
    InOneStep(store, [&] {
      store.setInt(keys::kMonthDailyPuzzle, today->month);
      PrepareNewDay(store, today->day);
      for (std::string_view key : keys::kItemDaily) store.setInt(key, 0);
    });
    return DayCheck::NewMonth;
  }
  if (store.getInt(keys::kDayDailyPuzzle, 0) == today->day) return DayCheck::SameDay;
  InOneStep(store, [&] { PrepareNewDay(store, today->day); });
  return DayCheck::NewDay;
}

DailyOffer GetDailyOffer(const engine::PrefsStore& store, std::optional<CalendarDate> today,
                         const engine::Resources& resources) {
  if (!today || !today->isValid()) return DailyOffer::Waiting;
  if (!IsUnlocked(store)) return DailyOffer::Locked;
  // Until the day check has prepared today, yesterday's "finished" must not show.
  if (store.getInt(keys::kMonthDailyPuzzle, 0) != today->month ||
      store.getInt(keys::kDayDailyPuzzle, 0) != today->day)
    return DailyOffer::Waiting;
  if (store.getInt(keys::kDailyPuzzlePassed, -1) == 1) return DailyOffer::Done;
  if (!ReadDailyLevels(resources, *today)) return DailyOffer::Unavailable;
  return DailyOffer::Play;
}

}  // namespace daily
