#pragma once
// Which daily level file belongs to a date, and reading it.
#include <optional>
#include <string>
#include <vector>

#include "content/level_records.h"
#include "daily/calendar_date.h"

namespace engine {
class Resources;
}

namespace daily {

// "LevelDaily/" + month + "/daily_group_" + day, no leading zeros (LevelDaily/12/daily_group_17);
// empty for a date that is not a real day, which names no file.
std::string DailyLevelName(const CalendarDate& date);

// The day's levels in file order (the board plays the first), or nullopt when the file is
// missing, unreadable, or its first level cannot be played; the reason is in `fault` when asked
// for.
std::optional<std::vector<Level>> ReadDailyLevels(const engine::Resources& resources,
                                                  const CalendarDate& date,
                                                  std::string* fault = nullptr);

}  // namespace daily
