#include "bot/autoplay_tutorials.h"

#include <cmath>

#include "bot/autoplay_boosters.h"
#include "engine/affine.h"
#include "engine/button.h"
#include "engine/time.h"
#include "engine/view.h"
#include "framework/game/game_ads.h"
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
  return std::hypot(unit.x, unit.y) > 0.9f;
}

// The dialog's own button, once it is up; the daily button's tutorial is left to the bot's
// way through the screens.
engine::View* waitingButton() {
  const TutorialController* tut = TutorialController::Ins();
  if (!tut || !tut->openStep() || *tut->openStep() == Step::DailyMain) return nullptr;
  engine::View* button = tut->confirmButton(*tut->openStep());
  return pressable(button) ? button : nullptr;
}

}  // namespace

bool TutorialWaits() {
  const TutorialController* tut = TutorialController::Ins();
  return tut && tut->WaitsForConfirm();
}

std::string TutorialWord() {
  const TutorialController* tut = TutorialController::Ins();
  return tut ? std::string(tut->wordAsked()) : std::string();
}

int TutorialsCompleted() {
  const TutorialController* tut = TutorialController::Ins();
  return tut ? tut->completedThisRun() : 0;
}

engine::Routine ConfirmTutorials(std::optional<double> holdAt) {
  for (;;) {
    co_await engine::until([] { return waitingButton() != nullptr; });
    co_await engine::wait(0.6f);  // a player reads the dialog first
    const double now = engine::Time::timeAsDouble();
    if (holdAt && now < *holdAt && *holdAt - now < 4.0)
      co_await engine::until([holdAt] { return engine::Time::timeAsDouble() > *holdAt + 0.05; });
    if (engine::View* button = waitingButton()) co_await Tap(button);
    co_await engine::wait(0.3f);
  }
}

engine::Routine ClearDailyButtonTutorial(std::function<bool()> timedOut) {
  const TutorialController* tut = TutorialController::Ins();
  UIController* ui = UIController::Ins();
  if (!tut || !ui || tut->openStep() != Step::DailyMain) co_return;
  co_await engine::until([&] { return pressable(ui->btnDailyPuz) || timedOut(); });
  co_await engine::wait(0.25f);
  co_await Tap(ui->btnDailyPuz);
  co_await engine::wait(1.0f);
  // Today's puzzle done already: the button opened the calendar; back to the main screen.
  while (ui->isDailyPuz && !timedOut()) {
    if (pressable(ui->btnBackDailyPuz)) co_await Tap(ui->btnBackDailyPuz);
    co_await engine::wait(0.5f);
  }
  co_await engine::wait(0.5f);
}

}  // namespace autoplay
