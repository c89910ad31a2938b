/*
 * Turns a date into the name of its level file and reads that file's levels. The checks run in
 * order: a real date, a file that exists, a readable one, at least one level, and a first level
 * that passes checkLevel. The first to fail ends the read with its reason.
 */
#include "daily/daily_levels.h"

#include <simdjson.h>

#include "content/level_json.h"
#include "content/level_validator.h"
#include "engine/resources.h"

namespace daily {

std::string DailyLevelName(const CalendarDate& date) {
  if (!date.isValid()) return {};
  // The year plays no part, so a given month and day lead to the same file every year.
  return content::dailyResourceName(date.month, date.day);
}

std::optional<std::vector<Level>> ReadDailyLevels(const engine::Resources& resources,
                                                  const CalendarDate& date, std::string* fault) {
  // `fault` is written only on failure and keeps its old text on success, so callers must go by
  // the return value.
  auto fail = [&](std::string why) -> std::optional<std::vector<Level>> {
    if (fault) *fault = std::move(why);
    return std::nullopt;
  };
  const std::string name = DailyLevelName(date);
  if (name.empty()) return fail("no daily puzzle for an unset date");
  if (!resources.exists(name)) return fail(name + " is missing");
  simdjson::dom::parser parser;
  std::vector<Level> levels;
  if (auto why = content::readLevelFile(resources, name, parser, levels)) return fail(*why);
  if (levels.empty()) return fail(name + " holds no level");
  // The board plays the first level: one it cannot lay out makes no puzzle for the day.
  if (auto faults = content::checkLevel(levels.front(), {}); !faults.empty())
    return fail(name + ": " + faults.front());
  return levels;
}

}  // namespace daily
