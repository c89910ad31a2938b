// The daily area: the main screen's daily button, opening the daily board, the calendar and
// the result screen, the way back, and the day checks that keep the button on the right day.
#include <algorithm>
#include <optional>

#include "board/map_manager.h"
#include "daily/daily_check.h"
#include "daily/monthly_rewards.h"
#include "daily/time_manager.h"
#include "engine/engine_context.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "ui/daily_puzzle_screen.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_main_screen.h"

namespace {

daily::TimeManager* dayClock() { return GameContext::current().timeManager; }

std::optional<daily::CalendarDate> today() {
  const daily::TimeManager* clock = dayClock();
  return clock ? clock->today() : std::nullopt;
}

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

void toBack(engine::View* v) {
  if (v) v->setAsFirstSibling();
}

}  // namespace

void UIController::BtnDailyPuzOnClick() {
  if (isDailyPuz) return;
  // The button's own tutorial is done by pressing it; its action follows.
  if (TutorialController* tut = GameContext::current().tutorial) tut->BtnGeTuttDailyPuzzleMain();
  const daily::DailyOffer offer =
      daily::GetDailyOffer(prefs(), today(), engine::current().resources);
  switch (offer) {
    case daily::DailyOffer::Locked:
      return;
    case daily::DailyOffer::Waiting:
    case daily::DailyOffer::Unavailable:
      // The button waits for the day clock, or says there is no puzzle today; nothing opens.
      BtnScaleOnClick(btnDailyPuz, 1.0f, 0.8f, nullptr);
      return;
    case daily::DailyOffer::Done:
    case daily::DailyOffer::Play:
      break;
  }
  isDailyPuz = true;
  const bool done = offer == daily::DailyOffer::Done;
  BtnScaleOnClick(btnDailyPuz, 1.0f, 0.8f, [this, done] {
    if (done) {
      if (main) main->Off();
      BtnSettingMoveOut();
      BtnLevelMoveOut();
      BtnBackDailyMoveIn();
      invoke("ShowDailyPuz", 0.2f, [this] { ShowDailyPuz(); });
    } else {
      PlayDailyPuzzle();
    }
  });
}

void UIController::PlayDailyPuzzle() {
  MapManager* board = boardInPlay();
  if (!board || !board->LoadMapDaily()) {
    // No puzzle to open after all (the day moved on, the file went): back to the main screen.
    engine::log::warning("daily puzzle: nothing to open");
    isDailyPuz = false;
    ShowMain();
    return;
  }
  LeaveMainForBoard();
  // The first entry of the day marks the puzzle opened and reports its start, once.
  if (prefs().getInt("DailyPuzzlePassed", -1) < 0) {
    prefs().setInt("DailyPuzzlePassed", 0);
    GameContext::current().tracking().TrackDailyStart();
  }
}

DailyPuzzleScreen* UIController::openDailyScreen(const daily::DailyResult* result) {
  if (!makeDailyPuzScreen) return nullptr;
  if (DailyPuzzleScreen* open = GameContext::current().dailyPuzzleScreen) open->view()->destroy();
  engine::View* parent = screenParent ? screenParent : view();
  DailyPuzzleScreen* screen = makeDailyPuzScreen(*parent);
  if (!screen) return nullptr;
  if (const std::optional<daily::CalendarDate> date = today()) {
    screen->month = date->month;
    screen->day = date->day;
  }
  if (result) {
    screen->isResult = true;
    screen->result = *result;
  }
  screen->view()->setAsLastSibling();
  screen->view()->setActive(true);
  return screen;
}

void UIController::ShowDailyPuz() { openDailyScreen(nullptr); }

void UIController::PlayDailyFromCalendar() {
  isDailyPuz = true;
  BtnBackDailyMoveOut();
  invoke("PlayDailyPuzzle", 0.3f, [this] { PlayDailyPuzzle(); });
}

void UIController::BtnBackDailyPuzOnClick() {
  if (!isDailyPuz || isChangeUI) return;
  isDailyPuz = false;
  takeLock();
  BtnScaleOnClick(btnBackDailyPuz, 0.8f, 0.6f, [this] {
    if (DailyPuzzleScreen* open = GameContext::current().dailyPuzzleScreen) open->OffScreen();
    BtnSettingMoveIn();
    BtnLevelMoveIn();
    BtnBackDailyMoveOut();
    invoke("ShowMain", 0.4f, [this] { ShowMain(); });
  });
}

void UIController::DailyCompleted(const daily::DailyResult& result) {
  setActive(gameScreen, false);
  MapManager* board = boardInPlay();
  if (board && board->circle && board->circle->parent()) board->circle->parent()->setScale(1.0f);
  openDailyScreen(&result);
  BtnBackDailyMoveIn();
}

void UIController::DailyNextLevel() {
  if (MapManager* board = boardInPlay())
    board->LoadMap(prefs().getInt("Group", 0), prefs().getInt("IdGroup", 1),
                   prefs().getInt("Level", 0), prefs().getInt("LevelShow", 1));
  toBack(mainScreen);
  toBack(levelScreen);
  StartGamePlay();
  BtnSettingMoveOut();
  BtnLevelMoveOut();
  BtnBackDailyMoveOut();
  isDailyPuz = false;
}

void UIController::ShowDailyProgress() {
  if (!ProgressDaily) return;
  ProgressDaily->setActive(true);
  ProgressDailyMoveIn();
}

// --- Day checks -------------------------------------------------------------------------------

void UIController::checkDailyUnlock() {
  const int maxLevel = prefs().getInt("MaxLevel", 1);
  const bool reached =
      maxLevelSeen_ < daily::kDailyFirstLevel && maxLevel >= daily::kDailyFirstLevel;
  maxLevelSeen_ = std::max(maxLevelSeen_, maxLevel);
  if (reached)
    if (daily::TimeManager* clock = dayClock()) clock->CheckDailyPuzzle();
}

void UIController::OnDayChecked(daily::DayCheck result) {
  if (main) main->RefreshDailyButton();
  const bool newDay = result == daily::DayCheck::NewDay || result == daily::DayCheck::NewMonth;
  const MapManager* board = boardInPlay();
  if (newDay && board && board->isDailyPuzzle && board->isPlaying) {
    engine::log::plain("daily puzzle: a new day began; yesterday's puzzle closes");
    leaveStaleDaily();
  }
}

// Yesterday's board must not write into today's saved board or finish today's puzzle: it
// leaves as by the back arrow, as soon as the back arrow would be taken (not mid-trace).
void UIController::leaveStaleDaily() {
  const MapManager* board = boardInPlay();
  if (!board || !board->isDailyPuzzle || !board->isPlaying) return;
  BtnBackGameOnClick();
  if (boardInPlay()->isPlaying) invoke("LeaveStaleDaily", 0.2f, [this] { leaveStaleDaily(); });
}
