// The soak's extra moves (Options::soak): leaving a level half solved for the main screen and
// resuming it with Play, and replaying the level just finished from the level list, whose Next
// leads back to the level the player had reached.
#include <string>

#include "board/map_manager.h"
#include "bot/autoplay.h"
#include "engine/engine_context.h"
#include "engine/time.h"
#include "engine/view.h"
#include "ui/level_item.h"
#include "ui/ui_controller.h"

namespace {

// The level button of a 0-based global level number, while the open list shows it.
LevelItem* shownLevelItem(int levelShowIndex) {
  UIController* ui = UIController::Ins();
  if (!ui || !ui->levelScreen) return nullptr;
  for (LevelItem* item : ui->levelScreen->getComponentsInChildren<LevelItem>())
    if (item->IdLevelShow == levelShowIndex && item->view()->activeInHierarchy()) return item;
  return nullptr;
}

}  // namespace

bool Autoplay::resumeDue() const {
  return options_.soak && completed_ % kResumeEvery == kResumeEvery - 1;
}

bool Autoplay::replayDue() const {
  return options_.soak && completed_ > 0 && completed_ % kReplayEvery == 0;
}

engine::Routine Autoplay::BackAndResume() {
  co_await BackToMain();
  if (timedOut()) co_return;
  co_await OpenLevel();
  if (!timedOut()) ++resumes_;
}

engine::Routine Autoplay::ReplayFromList() {
  UIController* ui = UIController::Ins();
  // Once the next level is in play (after a member change, if any), replay the one before.
  co_await OpenLevel();
  if (timedOut()) co_return;
  const int replayIndex = MapManager::Ins()->levelShow - 2;
  if (replayIndex < 0) co_return;
  co_await BackToMain();
  co_await TapUntil([ui] { return ui->btnLevel; }, [ui] { return ui->isSelectLevel; });
  // The newest member unfolds once the list has popped in.
  const double giveUp = engine::current().time.timeAsDouble() + 3.0;
  co_await engine::until([this, replayIndex, giveUp] {
    return shownLevelItem(replayIndex) || engine::current().time.timeAsDouble() > giveUp ||
           timedOut();
  });
  if (timedOut()) co_return;
  if (!shownLevelItem(replayIndex)) {  // folded away (a member's first level): back instead
    co_await TapUntil([ui] { return ui->btnBackLv; }, [ui] { return !ui->isSelectLevel; });
    co_return;
  }
  // A few taps; a button scrolled out of the list's window does not answer, and then the
  // list is left as it came.
  for (int tries = 0; tries < 3 && !MapManager::Ins()->isPlaying && !timedOut(); ++tries) {
    if (LevelItem* item = shownLevelItem(replayIndex)) co_await Tap(item->view());
    co_await engine::wait(0.5f);
  }
  if (timedOut()) co_return;
  if (!MapManager::Ins()->isPlaying) {
    co_await TapUntil([ui] { return ui->btnBackLv; }, [ui] { return !ui->isSelectLevel; });
    co_return;
  }
  co_await WaitForNewLevel();
  if (timedOut()) co_return;
  co_await PlayLevel();
  co_await engine::until([this, ui] {
    return (!MapManager::Ins()->isPlaying && ui->completeScreen &&
            ui->completeScreen->activeInHierarchy()) ||
           timedOut();
  });
  if (timedOut()) co_return;
  ++replays_;
  co_await LeaveComplete();
}

std::string Autoplay::SoakText() const {
  return options_.soak
             ? ", soak resumes " + std::to_string(resumes_) + " replays " + std::to_string(replays_)
             : std::string();
}
