// The daily puzzle on the board: its set-up from today's level file, its result settled in the
// store step of its last answer, and its end, which hands that result to the result screen.
#include <algorithm>
#include <optional>
#include <string>

#include "board/board_host.h"
#include "board/map_manager.h"
#include "content/level_map_manager.h"
#include "daily/daily_levels.h"
#include "daily/monthly_rewards.h"
#include "daily/time_manager.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_prefs.h"

bool MapManager::LoadMapDaily() {
  const daily::TimeManager* clock = GameContext::current().timeManager;
  const std::optional<daily::CalendarDate> today = clock ? clock->today() : std::nullopt;
  if (!today) {
    engine::log::warning("daily puzzle: the day clock is not set yet");
    return false;
  }
  std::string why;
  std::optional<std::vector<Level>> levels =
      daily::ReadDailyLevels(engine::current().resources, *today, &why);
  if (!levels) {
    engine::log::warning("daily puzzle: " + why);
    return false;
  }

  // Opened before any normal level this session: the player's pointer stands in for it.
  if (!haveLevel_) {
    play_.Open({prefs().getInt("Group", 0), prefs().getInt("IdGroup", 1), lv,
                std::max(prefs().getInt("LevelShow", 1), 1), isDailyPuzzle});
  }
  // Whatever the last level left animating must not touch this one.
  ++generation_;
  stopAllRoutines();
  cancelInvoke();
  ResetBoardState();
  demWordNoButter = 0;
  // The group, member and shown number of the last normal level stay: the daily puzzle takes
  // its colour from them and Next goes back to them.
  play_.Open({groupLv, idgroup, 0, levelShow, true});
  for (engine::Text* caption : {txtLevel, txtMember}) {
    if (!caption) continue;
    caption->setText("");
    engine::tween::kill(caption);
  }

  lstLevel = std::move(*levels);
  level_ = lstLevel.front();
  haveLevel_ = true;
  const LevelMapManager* catalogue = LevelMapManager::Ins;
  const bool haveGroup =
      catalogue && groupLv >= 0 && groupLv < static_cast<int>(catalogue->lstGroupLv.size());
  StyleLevel(haveGroup ? catalogue->lstGroupLv[static_cast<size_t>(groupLv)].c : std::string());

  SetGridMap();
  SetCoinAutoLayer();
  return true;
}

void MapManager::SettleDailyPuzzle() {
  // The bar counts the answers when the grid is shown; the result must not depend on it.
  // The butterflies as stored: a restored board settles before its bar has read them.
  play_.SettleDailyProgress(prefs().getInt("DailyButerCollect", 0));
  if (prefs().getInt("DailyPuzzlePassed", -1) == 1) {
    // Settled before (the board was left solved): it shows its stars again and pays nothing.
    dailyResult_ = daily::DailyResult{};
    dailyResult_->stars = daily::StarsEarned(butterflyCollect, totalWords);
    return;
  }
  dailyResult_ = daily::SettleDailyResult(prefs(), butterflyCollect, totalWords,
                                          static_cast<int>(play_.bonusWords().size()));
  play_.SettleOutcome(true);  // a bonus word found after this pays its coin at once
  engine::log::plain("daily puzzle solved: " + std::to_string(dailyResult_->stars) + " stars, " +
                     std::to_string(dailyResult_->coins()) + " coins");
}

void MapManager::FinishDailyPuzzle() {
  StoreLevelOutcome();  // a no-op unless the puzzle was solved some other way
  if (engine::Image* disc = Disc()) disc->view()->setScale(1.0f);
  CurrentBoardHost().DailyCompleted(dailyResult_.value_or(daily::DailyResult{}));
}
