/*
 * Chooses and presses at most one booster per call, then follows the board's flags until the
 * effect has ended. UseBoosters lets the board settle, asks choose() for a kind, checks that
 * enough cells are hidden and sends the press through Tap, which the bot's other files share. The
 * level generation read at the start tells it after a wait whether the board still holds the same
 * level. A count rises only once the board shows that the booster took effect.
 */
#include "bot/autoplay_boosters.h"

#include <cmath>
#include <string>

#include "board/cell.h"
#include "board/map_manager.h"
#include "board/model/wallet.h"
#include "board/stored_wallet.h"
#include "engine/app.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace autoplay {
namespace {

enum class Kind { None, Hint, Bullseye, Rocket };

bool affordable(model::Booster booster) {
  return model::CanAfford(StoredWallet(engine::current().prefs), booster);
}

// On screen, at rest and pressable: what a player could tap.
bool pressable(const engine::View* button) {
  if (!button || !button->activeInHierarchy() || engine::tween::isTweening(button)) return false;
  const auto* b = button->getComponent<engine::Button>();
  if (b && (!b->enabled() || !b->interactable)) return false;
  const engine::Vec2 at = button->canvasPosition();
  // Canvas x is measured from the centre, so this refuses buttons still slid out to the side: on a
  // canvas 1000 wide, 459 passes and 460 does not.
  return std::fabs(at.x) < engine::kCanvasWidth / 2 - 40;
}

bool boardIdle(const MapManager& board) {
  return board.isPlaying && board.isMapLoaded && !board.isChoosing && !board.isCheckWord &&
         !board.isWordTrue && !board.isHint && !board.isBull && !board.isRocket;
}

// The first kind that is both pressable and affordable wins. A hint gets its turn at levelsPlayed
// 0, 3, 6 and so on, and only when neither other booster can be used.
Kind choose(int levelsPlayed, const UIGameScreen& screen) {
  if (pressable(screen.btnRocket) && affordable(model::Booster::Rocket)) return Kind::Rocket;
  if (pressable(screen.btnBull) && affordable(model::Booster::Bullseye)) return Kind::Bullseye;
  if (levelsPlayed % 3 == 0 && pressable(screen.btnHint) && affordable(model::Booster::Hint))
    return Kind::Hint;
  return Kind::None;
}

}  // namespace

engine::Routine UseBoosters(Scene scene, int levelsPlayed, BoosterCounts* counts,
                            std::function<bool()> timedOut) {
  MapManager* board = scene.board;
  UIGameScreen* screen = GameContext::current().gameScreen;
  if (!board || !screen || !counts) co_return;
  const int generation = board->levelGeneration();
  auto sameLevel = [board, generation] { return board->levelGeneration() == generation; };
  // Like a player, after the buttons have slid in and the board has settled.
  co_await engine::until([&] { return !sameLevel() || boardIdle(*board) || timedOut(); });
  co_await engine::wait(0.4f);
  // Checked again because the level may have changed or the board become busy during the pause.
  if (!sameLevel() || timedOut() || !boardIdle(*board)) co_return;

  const Kind kind = choose(levelsPlayed, *screen);
  if (kind == Kind::None) co_return;
  // The level still ends with a traced word: the booster leaves letters hidden.
  const size_t reveals = kind == Kind::Rocket ? 5 : 1;
  // With 5 cells hidden a rocket is skipped, with 6 it goes ahead. No other booster is tried in
  // its place.
  if (board->HiddenAnswerCells().size() <= reveals) co_return;
  if (kind == Kind::Bullseye) {
    co_await Tap(screen->btnBull);
    UIController* ui = scene.ui;
    const bool open = ui && ui->btnCloseHintChoose && ui->btnCloseHintChoose->activeInHierarchy();
    // The close button being visible is the sign that choosing mode opened; without it there is
    // nothing to aim.
    if (!open) co_return;
    co_await engine::wait(0.4f);  // the hidden cells light up
    std::vector<Cell*> hidden = board->HiddenAnswerCells();
    // Choosing mode is open by now, so leaving without a shot has to close it first.
    if (!sameLevel() || hidden.empty()) {
      if (ui) ui->BtnCloseHintChooseOnClick();
      co_return;
    }
    Cell* target = hidden.back();
    co_await Tap(target->view());
    co_await engine::until([&] { return !sameLevel() || target->isCheck() || timedOut(); });
    if (sameLevel() && target->isCheck()) ++counts->bullseye;
  } else {
    // Rocket and hint both show through isHint, so kind decides which count rises.
    co_await Tap(kind == Kind::Rocket ? screen->btnRocket : screen->btnHint);
    // The effect has started when the lock is set.
    if (sameLevel() && board->isHint) ++(kind == Kind::Rocket ? counts->rocket : counts->hint);
  }
  // Done when the completion check has released the lock (or the level ended).
  co_await engine::until([&] {
    return !sameLevel() || !board->isPlaying || (!board->isHint && !board->isBull) || timedOut();
  });
}

// The position is read once and the target is not touched after the press, so a view that goes
// away in response does no harm here. The last frame lets the release take effect before the
// caller looks at the result.
engine::Routine Tap(engine::View* target) {
  engine::App* app = engine::current().app;
  if (!app || !target) co_return;
  const engine::Vec2 at = target->canvasPosition();
  app->pointerDown(at);
  co_await engine::nextFrame();
  app->pointerUp(at);
  co_await engine::nextFrame();
}

std::string BoosterCountsText(const BoosterCounts& counts) {
  return "boosters hint " + std::to_string(counts.hint) + " bullseye " +
         std::to_string(counts.bullseye) + " rocket " + std::to_string(counts.rocket);
}

}  // namespace autoplay
