#pragma once
// The day rules of the daily puzzle over the preference store: preparing a new day's puzzle
// (and a new month's pictures) and what the main screen's daily button may offer.
#include <optional>

#include "daily/calendar_date.h"

namespace engine {
class PrefsStore;
class Resources;
}  // namespace engine

namespace daily {

// The daily puzzle opens once the player has reached this level.
inline constexpr int kDailyFirstLevel = 12;

enum class DayCheck {
  Unset,     // no date yet: nothing was touched
  Locked,    // "MaxLevel" below 12: nothing was touched
  SameDay,   // today's puzzle was prepared already
  NewDay,    // a new day's puzzle was prepared
  NewMonth,  // as NewDay, and the four reward pictures were reset
  Behind,    // the date is before the prepared day (a clock set back): nothing was touched
};

// The day-change check: a new month stores the month, prepares a new day and resets
// "ItemDaily1" to "ItemDaily4"; otherwise a day of month other than "DayDailyPuzzle"
// prepares a new day; a date before the prepared one ("DateDailyPuzzle") changes nothing.
// Preparing counts "DayMapDaily" up, stores the day and the whole date, sets
// "DailyPuzzlePassed" to -1 and clears the saved daily board and its butterflies. One step.
DayCheck CheckDailyPuzzle(engine::PrefsStore& store, std::optional<CalendarDate> today);

enum class DailyOffer {
  Waiting,      // no date yet, or today not prepared yet: the button waits
  Locked,       // below level 12: no button
  Unavailable,  // today's file is missing or unplayable
  Play,         // today's puzzle, new or in progress
  Done,         // finished today: the calendar opens
};

// What the daily button offers today. Reads the store and today's file, changes nothing.
DailyOffer GetDailyOffer(const engine::PrefsStore& store, std::optional<CalendarDate> today,
                         const engine::Resources& resources);

}  // namespace daily
