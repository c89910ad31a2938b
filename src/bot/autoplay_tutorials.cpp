#include "bot/autoplay_tutorials.h"

#include <cmath>

#include "board/map_manager.h"
#include "bot/autoplay_boosters.h"
#include "daily/daily_check.h"
#include "daily/time_manager.h"
#include "engine/affine.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "ui/tutorial/tutorial_controller.h"
#include "ui/ui_controller.h"

namespace autoplay {
namespace {

using Step = TutorialController::Step;

// On screen, responding and grown in from its pop: a finger could press it now.
bool pressable(const engine::View* v) {
  if (!v || !v->activeInHierarchy() || !v->interactable() || GameAds::IsFullShowing()) return false;
  const engine::Button* b = v->getComponent<engine::Button>();
  if (!b || !b->interactable) return false;
  const engine::Affine m = v->localToCanvas();
  const engine::Vec2 unit = m.apply({1, 0}) - m.apply({0, 0});
  return std::hypot(unit.x, unit.y) > 0.3f;  // some buttons rest at 0.6
}

// The dialog's own button, once it is up; the daily button's tutorial is left to the bot's
// way through the screens.
engine::View* waitingButton() {
  const TutorialController* tut = GameContext::current().tutorial;
  if (!tut || !tut->openStep() || *tut->openStep() == Step::DailyMain) return nullptr;
  engine::View* button = tut->confirmButton(*tut->openStep());
  return pressable(button) ? button : nullptr;
}

// The daily button's tutorial is up while the button would open no puzzle (it waits for the
// clock, today has none, or today's is done): the bot's own way never presses it then.
bool dailyButtonInTheWay() {
  const TutorialController* tut = GameContext::current().tutorial;
  if (!tut || tut->openStep() != Step::DailyMain) return false;
  const daily::TimeManager* clock = GameContext::current().timeManager;
  return daily::GetDailyOffer(engine::current().prefs, clock ? clock->today() : std::nullopt,
                              engine::current().resources) != daily::DailyOffer::Play;
}

// Presses the daily button as a player would to get past its tutorial, and comes back from
// the calendar if that opened it. First a moment in which the bot's own way may press it.
engine::Routine ClearDailyButtonTutorial() {
  co_await engine::wait(1.5f);
  UIController* ui = UIController::Ins();
  if (!ui || !dailyButtonInTheWay() || !pressable(ui->btnDailyPuz)) co_return;
  co_await Tap(ui->btnDailyPuz);
  co_await engine::wait(1.0f);
  for (int tries = 0; tries < 20 && ui->isDailyPuz && !MapManager::Ins()->isDailyPuzzle; ++tries) {
    if (pressable(ui->btnBackDailyPuz)) co_await Tap(ui->btnBackDailyPuz);
    co_await engine::wait(0.5f);
  }
}

}  // namespace

bool TutorialWaits() {
  const TutorialController* tut = GameContext::current().tutorial;
  return tut && tut->WaitsForConfirm();
}

std::string TutorialWord() {
  const TutorialController* tut = GameContext::current().tutorial;
  return tut ? std::string(tut->wordAsked()) : std::string();
}

int TutorialsCompleted() {
  const TutorialController* tut = GameContext::current().tutorial;
  return tut ? tut->completedThisRun() : 0;
}

engine::Routine ConfirmTutorials(std::optional<double> holdAt) {
  for (;;) {
    co_await engine::until([] { return waitingButton() != nullptr || dailyButtonInTheWay(); });
    if (dailyButtonInTheWay()) {
      co_await ClearDailyButtonTutorial();
      continue;
    }
    co_await engine::wait(0.6f);  // a player reads the dialog first
    const double now = engine::current().time.timeAsDouble();
    if (holdAt && now < *holdAt && *holdAt - now < 4.0)
      co_await engine::until(
          [holdAt] { return engine::current().time.timeAsDouble() > *holdAt + 0.05; });
    if (engine::View* button = waitingButton()) co_await Tap(button);
    co_await engine::wait(0.3f);
  }
}

}  // namespace autoplay
