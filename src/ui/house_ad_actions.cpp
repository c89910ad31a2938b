/*
 * Waits in a routine until the game has settled after an ad, then presses the same UI buttons a
 * player would use to reach the offer. Carry replaces any offer still waiting, so at most one is
 * pending. The waits in CRCarry share one deadline, and an offer that misses it is dropped
 * silently.
 */
#include "ui/house_ad_actions.h"

#include "board/map_manager.h"
#include "daily/daily_check.h"
#include "daily/time_manager.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "sdk/ads/house_source.h"
#include "ui/ui_controller.h"

namespace {

using sdk::ads::HouseSource;

// Done counts as unlocked too, so the card still opens the daily screen once the day's puzzle is
// solved.
bool dailyUnlocked() {
  const daily::TimeManager* clock = GameContext::current().timeManager;
  const daily::DailyOffer offer = daily::GetDailyOffer(
      engine::current().prefs, clock ? clock->today() : std::nullopt, engine::current().resources);
  return offer == daily::DailyOffer::Play || offer == daily::DailyOffer::Done;
}

// Needs a non-null ui; CRCarry's waits test it or have already returned without one.
bool onMainScreen(const UIController* ui) {
  return ui->mainScreen && ui->mainScreen->activeInHierarchy() && !ui->isChangeUI &&
         !ui->isSelectLevel && !ui->isDailyPuz;
}

bool levelInPlay() {
  const MapManager* board = MapManager::Ins();
  return board && board->isPlaying && board->isMapLoaded;
}

}  // namespace

void HouseAdActions::Carry(const std::string& action) {
  if (carrying_ && isRoutineRunning(carrying_)) stopRoutine(carrying_);
  carrying_ = startRoutine(CRCarry(action));
}

// The action is taken by value because the routine outlives Carry's reference to the caller's
// string.
engine::Routine HouseAdActions::CRCarry(std::string action) {
  const float until = engine::current().time.time() + kReachSeconds;
  auto late = [until] { return engine::current().time.time() > until; };
  UIController* ui = UIController::Ins();
  // The game first takes the ad's end its own way (the next level after an interstitial).
  co_await engine::until([ui, late] {
    // Being late also ends the wait, so each wait is followed by a check of late() before anything
    // is pressed.
    return late() || (ui && !GameAds::IsFullShowing() && !ui->isChangeUI &&
                      (levelInPlay() || onMainScreen(ui)));
  });
  if (late() || !ui) co_return;
  const MapManager* board = MapManager::Ins();
  if (board && board->isPlaying && board->isDailyPuzzle) co_return;
  if (action == HouseSource::kActionFreeGift) {
    if (!levelInPlay()) {
      ui->BtnPlayOnClick();
      co_await engine::until([late] { return late() || levelInPlay(); });
      if (late()) co_return;
    }
    ui->OpenGiftFreePopup();
    co_return;
  }
  const bool daily = action == HouseSource::kActionDaily;
  // Tested before leaving the level, so a locked offer doesn't throw the player out of a game.
  if (daily && !dailyUnlocked()) co_return;
  if (levelInPlay()) {
    ui->BtnBackGameOnClick();
    co_await engine::until([ui, late] { return late() || onMainScreen(ui); });
    if (late()) co_return;
  }
  if (daily)
    ui->BtnDailyPuzOnClick();
  else if (action == HouseSource::kActionLevels)
    ui->BtnLvOnClick();
}
