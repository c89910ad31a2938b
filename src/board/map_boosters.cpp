// The boosters on the board: the random hint, the bull's-eye mode (the shot itself is the
// cell's), the rocket with its projectiles, the lock they share, and the hint button's idle
// nudge after a trace.
#include <algorithm>

#include "board/board_host.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "board/model/grid.h"
#include "board/trajectory.h"
#include "engine/animator.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"

namespace {

constexpr float kNudgeDelay = 7.0f;
constexpr size_t kRocketTargets = 5;

void fadeSquareOut(Cell* c) {
  if (!c->square) return;
  engine::tween::kill(c->square);
  engine::Image* square = c->square;
  engine::tween::color(square, square->color.withAlpha(0), 0.3f).onComplete([square] {
    square->view()->setActive(false);
  });
}

}  // namespace

void MapManager::SetBoosterLock() { isHint = isBull = isRocket = true; }

std::vector<Cell*> MapManager::HiddenAnswerCells() const {
  return CellsAt(model::HiddenSquares(GridState()));
}

namespace {
int drawBelow(int n) { return engine::current().random.range(0, n); }
}  // namespace

// --- Random hint -------------------------------------------------------------------------------

void MapManager::HintRandom() {
  SetBoosterLock();
  if (isDailyPuzzle) {
    Cell* target = FirstOpenCell();
    HintRandomDailyPuzzle();
    GameContext::current().tracking().UseBooster("hint", -1, levelShow);
    SaveCells(target ? std::vector<Cell*>{target} : std::vector<Cell*>{});
    return;
  }
  // With no hidden letter left there is nothing to draw for.
  const int square = model::HintSquare(GridState(), drawBelow);
  if (square < 0) {
    ScheduleCompleteCheck();
    return;
  }
  Cell* target = lstCellAll[static_cast<size_t>(square)];
  target->CellHintRandom();
  target->SetCheck(true);
  ScheduleCompleteCheck();
  GameContext::current().tracking().UseBooster("hint", lv, levelShow);
  SaveCells({target});  // with the coin of its square
}

void MapManager::HintRandomDailyPuzzle() {
  Cell* target = FirstOpenCell();
  if (!target) return;
  target->CellHintRandom();
  target->SetCheck(true);
  ScheduleCompleteCheck();
}

// --- Bull's-eye mode -----------------------------------------------------------------------------

void MapManager::HintChoose() {
  // The mode pays when its shot lands: until it closes, no other booster may spend the balance
  // it counts on (the shot's own flag stays free for the tap).
  isHint = isRocket = true;
  bullseyeOpen_ = true;
  const engine::Color plate = levelShow < 9 ? engine::Color::white() : engine::Color::black();
  for (Cell* c : lstCellAnswer) {
    if (c->isCheck()) {
      c->SetHintClickable(false);
      c->ShowShadow();
      continue;
    }
    c->SetHintClickable(true);
    if (!c->square) continue;
    engine::tween::kill(c->square);
    c->square->view()->setActive(true);
    engine::tween::color(c->square, plate, 0.3f);
  }
}

void MapManager::CloseHintChoose() {
  bullseyeOpen_ = false;
  for (Cell* c : lstCellAnswer) {
    c->SetHintClickable(false);
    fadeSquareOut(c);
    c->OffShadow();
  }
  SaveCellPlaying();
  CheckWordHint();
  ScheduleCompleteCheck();
}

// --- Rocket
// ----------------------------------------------------------------------------------------

void MapManager::Rocket() {
  // The cells are drawn and stored now, in the step of the caller's payment: the flight that
  // follows only shows what was bought.
  const std::vector<Cell*> targets =
      CellsAt(model::RocketSquares(GridState(), drawBelow, kRocketTargets));
  SaveCells(targets);
  startRoutine(RocketRoutine(targets));
  SetBoosterLock();
  GameContext::current().tracking().UseBooster("rocket", isDailyPuzzle ? -1 : lv, levelShow);
}

engine::Routine MapManager::RocketRoutine(std::vector<Cell*> targets) {
  engine::View* screen = CurrentBoardHost().EffectsLayer();
  if (!screen) screen = view();
  engine::View* launcher = nullptr;
  if (rocket) {
    launcher = engine::View::instantiate(*rocket, screen);
    launcher->setActive(true);
    if (auto* animator = launcher->getComponent<engine::Animator>())
      animator->play("Firework Fight");
    // Should this routine be cut short (the level left), the launcher still goes.
    engine::tween::delayedCall(2.0f, [launcher] {
      if (!launcher->isPendingDestroy()) launcher->destroy();
    }).setTarget(launcher);
  }
  co_await engine::wait(0.5f);

  engine::Vec3 from = launcher && launcher->childCount() > 0 ? launcher->child(0)->worldPosition()
                      : launcher                             ? launcher->worldPosition()
                                                             : view()->worldPosition();
  from = from + engine::Vec3{0, 1, 0};
  if (fireworkRocket) {
    for (Cell* target : targets) {
      engine::View* shot = engine::View::instantiate(*fireworkRocket, screen);
      shot->setActive(true);
      shot->setWorldPosition(from);
      if (auto* flight = shot->getComponent<Trajectory>()) {
        flight->startPos = from;
        flight->endPos = target->view()->worldPosition();
        flight->isFly = true;
      }
    }
  }
  co_await engine::wait(1.0f);

  if (launcher && !launcher->isPendingDestroy()) launcher->destroy();
  for (Cell* target : targets) {
    target->CellRocket();
    target->SetCheck(true);
  }
  CheckWordHint();
  ScheduleCompleteCheck();
}

// --- Idle nudge of the hint button ---------------------------------------------------------------

void MapManager::CheckShakeHint() {
  CurrentBoardHost().RestHintButton();
  cancelInvoke("ShakeHint");
  isShakeHint = true;
  invoke("ShakeHint", kNudgeDelay, [this] { ShakeHint(); });
}

void MapManager::StopShakeHint() {
  cancelInvoke("ShakeHint");
  isShakeHint = false;
  CurrentBoardHost().RestHintButton();
}

void MapManager::ShakeHint() {
  isShakeHint = false;
  // A level that has ended keeps its buttons where they slid to.
  if (!isPlaying || play_.Unfound() == 0) return;
  if (CurrentBoardHost().NudgeHintButton()) PlaySound(SoundEffect::HintNudge);
}
