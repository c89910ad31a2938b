#pragma once
// The stored keys of the daily puzzle, spelt as saved games have them.
#include <array>
#include <string_view>

namespace daily::keys {

inline constexpr std::string_view kMaxLevel = "MaxLevel";  // highest level reached, default 1
inline constexpr std::string_view kMonthDailyPuzzle = "MonthDailyPuzzle";
inline constexpr std::string_view kDayDailyPuzzle = "DayDailyPuzzle";
inline constexpr std::string_view kDayMapDaily = "DayMapDaily";
// The whole date of the prepared day as year * 10000 + month * 100 + day (0: none yet, as in
// saves from before it was kept), so a clock set back never prepares a day a second time.
inline constexpr std::string_view kDateDailyPuzzle = "DateDailyPuzzle";
// -1 prepared and not opened, 0 opened, 1 finished today.
inline constexpr std::string_view kDailyPuzzlePassed = "DailyPuzzlePassed";
inline constexpr std::string_view kMapDailyPlaying = "MapDailyPlaying";
inline constexpr std::string_view kCellDailyPlaying = "CellDailyPlaying";
inline constexpr std::string_view kDailyButerCollect = "DailyButerCollect";
inline constexpr std::string_view kNumShowTipDailyScreen = "NumShowTipDailyScreen";
inline constexpr std::string_view kCoin = "Coin";
// Stars held by the month's four reward pictures, picture 1 to 4.
inline constexpr std::array<std::string_view, 4> kItemDaily = {"ItemDaily1", "ItemDaily2",
                                                               "ItemDaily3", "ItemDaily4"};

}  // namespace daily::keys
