#include "game/stored_values.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "daily/calendar_date.h"
#include "engine/log.h"
#include "engine/prefs_store.h"

namespace {

constexpr int32_t kMostStored = std::numeric_limits<int32_t>::max();
// Room for the advance past the last level.
constexpr int32_t kMostStoredLevel = kMostStored - 1;

constexpr auto kStoredRanges = std::to_array<StoredRange>({
    // Balance, stocks and brilliance.
    {"Coin", 0, kMostStored},
    {"HintRnd", 0, kMostStored},
    {"HintChs", 0, kMostStored},
    {"Rocket", 0, kMostStored},
    {"Brilliance", 0, kMostStored},
    // The pointer and the unlock marks.
    {"Group", 0, kMostStoredLevel},
    {"IdGroup", 1, kMostStoredLevel},
    {"Level", 0, kMostStoredLevel},
    {"LevelShow", 1, kMostStoredLevel},
    {"MaxLevel", 1, kMostStoredLevel},
    {"MaxGroup", 0, kMostStoredLevel},
    {"MaxMember", 1, kMostStoredLevel},
    {"MaxMemberAll", 1, kMostStoredLevel},
    // The snapshot of the level in play.
    {"GroupPlaying", 0, kMostStoredLevel},
    {"MemberPlaying", 1, kMostStoredLevel},
    {"LevelPlaying", 0, kMostStoredLevel},
    {"DailyButerCollect", 0, kMostStored},
    // The daily puzzle.
    {"DailyPuzzlePassed", -1, 1},
    {"DayDailyPuzzle", 0, 31},
    {"MonthDailyPuzzle", 0, 12},
    {"DayMapDaily", 0, kMostStored},
    {"DateDailyPuzzle", 0, 99991231},
    {"ItemDaily1", 0, kMostStored},
    {"ItemDaily2", 0, kMostStored},
    {"ItemDaily3", 0, kMostStored},
    {"ItemDaily4", 0, kMostStored},
    {"NumShowTipDailyScreen", 0, kMostStored},
    // Settings, prompts and tutorials.
    {"Music", 0, 1},
    {"Sound", 0, 1},
    {"Policy", 0, 1},
    {"Rate", 0, 1},
    {"Tut1", 0, 2},
    {"Tut2", 0, 1},
    {"Tut3", 0, 1},
    {"Tut4", 0, 1},
    {"TutBonusWord", 0, 1},
    {"TutBullEyes", 0, 1},
    {"TutRocket", 0, 1},
    {"TutDailyPuzzleMain", 0, 1},
    {"TutDailyPuzzleGame1", 0, 1},
    {"TutDailyPuzzleGame2", 0, 1},
    // Gifts: the free-gift videos and the date number of the last daily gift.
    {"FreeGift", 0, kMostStored},
    {"_date", 0, kMostStored},
});

}  // namespace

// Writes `value` over what `key` holds, with the one line that says so.
void mendStoredKey(engine::PrefsStore& store, std::string_view key, const std::string& held,
                   int32_t value, const std::string& why) {
  engine::log::warning("prefs: '" + std::string(key) + "' holds " + held + ", " + why + "; using " +
                       std::to_string(value));
  store.setInt(key, value);
}

int32_t keepStoredInRange(engine::PrefsStore& store, std::string_view key, int32_t lo, int32_t hi,
                          int32_t defaultValue, int& mended) {
  if (!store.hasKey(key)) return std::clamp(defaultValue, lo, hi);
  // Text under a number's key reads as whatever default is asked for.
  const int32_t value = store.getInt(key, 0);
  const bool isText = value != store.getInt(key, 1);
  const int32_t kept = isText ? std::clamp(defaultValue, lo, hi) : std::clamp(value, lo, hi);
  if (isText || kept != value) {
    const std::string held = isText ? "text" : std::to_string(value);
    mendStoredKey(store, key, held, kept,
                  "outside " + std::to_string(lo) + ".." + std::to_string(hi));
    ++mended;
  }
  return kept;
}

namespace {

// The daily gift's timer: empty (never claimed), "Standby" (claimed, time not yet known) or the
// claim's time of day, "HH:MM:SS".
bool isGiftTimer(std::string_view text) {
  if (text.empty() || text == "Standby") return true;
  auto two = [&](size_t at, int below) {
    const char a = text[at], b = text[at + 1];
    return a >= '0' && a <= '9' && b >= '0' && b <= '9' && (a - '0') * 10 + (b - '0') < below;
  };
  return text.size() == 8 && text[2] == ':' && text[5] == ':' && two(0, 24) && two(3, 60) &&
         two(6, 60);
}

// A timer that is none of these reads as never claimed (the gift is due), as the gift's own
// check would take it; it is written so, with its line.
int mendGiftTimer(engine::PrefsStore& store) {
  constexpr std::string_view kTimer = "_timer";
  if (!store.hasKey(kTimer)) return 0;
  const std::string text = store.getString(kTimer, "");
  const bool isText = text == store.getString(kTimer, "-");
  if (isText && isGiftTimer(text)) return 0;
  // Appended piece by piece: GCC 12 warns falsely on a literal + a substring.
  std::string line = "prefs: '_timer' holds ";
  if (isText)
    line.append("\"").append(text, 0, 32).append("\"");
  else
    line.append("a number");
  engine::log::warning(line.append(", not a gift timer; using \"\""));
  store.setString(kTimer, "");
  return 1;
}

}  // namespace

std::span<const StoredRange> storedRanges() { return kStoredRanges; }

int mendStoredRanges(engine::PrefsStore& store) {
  int mended = 0;
  const engine::PrefsStore::Step step = store.beginStep();
  for (const StoredRange& range : kStoredRanges) {
    const int32_t value = keepStoredInRange(store, range.key, range.lo, range.hi, range.lo, mended);
    // A date number names a real day, or none (0).
    if (range.key == "_date" && value != 0 && !daily::CalendarDate::FromDateNumber(value)) {
      mendStoredKey(store, range.key, std::to_string(value), 0, "not a date");
      ++mended;
    }
  }
  return mended + mendGiftTimer(store);
}
