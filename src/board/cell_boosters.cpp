// What the boosters show on a cell: the random hint's sparkle, the rocket's flash and the
// bull's-eye shot (the cell's tap handler in the bull's-eye mode), each revealing the letter
// and collecting the cell's coin.
#include <optional>

#include "board/board_host.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "board/model/wallet.h"
#include "board/stored_wallet.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"

namespace {

int reportLevel(const MapManager& board) { return board.isDailyPuzzle ? -1 : board.lv; }

}  // namespace

engine::View* Cell::SpawnEffect(const engine::View* templ, engine::Vec3 at) {
  if (!templ) return nullptr;
  engine::View* copy = engine::View::instantiate(*templ, view());
  copy->setActive(true);
  copy->setLocalPosition(at);
  effects_.push_back(copy);
  return copy;
}

void Cell::DropEffects() {
  for (engine::View* v : effects_)
    if (v && !v->isPendingDestroy()) v->destroy();
  effects_.clear();
}

void Cell::SetHintClickable(bool on) {
  shotTarget_ = on;
  applyTapHandler();
}

void Cell::ShowRevealedLetter() {
  if (!txtChar) return;
  engine::tween::kill(txtChar);
  const bool dark = darkLetters();
  txtChar->color = dark ? engine::Color::black() : engine::Color::white();
  showRevealMark();
}

// --- Random hint -------------------------------------------------------------------------------

void Cell::CellHintRandom() { startRoutine(HintRandomRoutine()); }

engine::Routine Cell::HintRandomRoutine() {
  SpawnEffect(effHint, {0, 0, 0});
  SpawnEffect(effThunder, {0, 0, 0});
  co_await engine::wait(0.4f);
  ShowRevealedLetter();
  MoveCoin();
  FlyCoin();
  if (MapManager* map = owner()) map->CheckWordHint();
  co_await engine::wait(1.0f);
  DropEffects();
}

// --- Rocket ------------------------------------------------------------------------------------

void Cell::CellRocket() {
  ShowRevealedLetter();
  if (thunder) {
    auto* flash = thunder->getComponent<engine::Image>();
    engine::View* holder = thunder;
    if (flash) {
      engine::tween::kill(flash);
      flash->color = engine::Color::white().withAlpha(0);
      holder->setActive(true);
      engine::tween::color(flash, engine::Color::white(), 0.3f).onComplete([flash, holder] {
        engine::tween::color(flash, engine::Color::white().withAlpha(0), 0.5f)
            .delay(0.3f)
            .onComplete([holder] { holder->setActive(false); });
      });
    }
  }
  MoveCoin();
  FlyCoin();
}

// --- Bull's-eye shot ---------------------------------------------------------------------------

void Cell::CellHintClick() {
  const MapManager* board = owner();
  // One shot per opening, and a letter already shown (by a hint meanwhile) is not paid for.
  if (!board || board->isBull || !isAnswer || isCheck()) return;
  startRoutine(HintClickRoutine());
}

engine::Routine Cell::HintClickRoutine() {
  owner()->SetBoosterLock();
  if (engine::View* eye = SpawnEffect(bullEyes, {0, 10, 0}))
    if (auto* animator = eye->getComponent<engine::Animator>()) animator->play("Bulleyes Shoot");
  co_await engine::wait(0.5f);
  PlaySound(SoundEffect::BullseyeHit);
  co_await engine::wait(1.0f);
  DropEffects();

  MapManager* board = owner();
  const int level = board ? reportLevel(*board) : -1;
  BoardHost& host = CurrentBoardHost();
  engine::PrefsStore& prefs = engine::current().prefs;
  // Paid when the shot lands, from the stock if there is one at that moment, else in coins if
  // the balance still covers it; the payment, the letter and the closed mode are one step.
  const std::optional<model::Payment> payment =
      model::PayFor(StoredWallet(prefs), model::Booster::Bullseye);
  prefs.step([&] {
    if (payment) {
      ShowRevealedLetter();
      SetCheck(true);
      MoveCoin();
      FlyCoin();
      if (payment->fromStock) {
        host.ChangeBullseyeStock(-1);
      } else {
        host.ChangeCoins(-payment->coins);
        GameContext::current().tracking().PlayUseMoneyValue(level, -payment->coins);
      }
      GameContext::current().tracking().UseBooster("bullseye", level, board ? board->levelShow : 0);
    } else {
      engine::log::warning("bull's-eye: the balance no longer covers the shot; nothing paid");
    }
    if (!host.CloseBullseyeMode() && board) board->CloseHintChoose();
  });
}
