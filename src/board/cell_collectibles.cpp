// The collectibles of a cell: the coin of a coin word, which pays one coin in the step that
// reveals its letter and then flies to the balance, and the daily puzzle's butterfly, which
// glides onto the cell, counts in the step of the answer that collects it and then flies to the
// progress bar, or simply goes when a booster reveals it.
#include "board/arc_flight.h"
#include "board/board_host.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"

namespace {

constexpr int kCoinFlightOrder = 7;
constexpr int kCoinRestOrder = 4;
constexpr float kCoinBend = -10.0f;
constexpr float kCoinFlight = 0.5f;
constexpr float kButterflyBend = 3.0f;
constexpr float kButterflyFlight = 1.0f;

void payOneCoin() {
  if (CurrentBoardHost().PayCoinWordSquare()) return;
  engine::current().prefs.addInt("Coin", 1);
}

}  // namespace

// --- Coins -------------------------------------------------------------------------------

void Cell::SetCoin(const std::string& direct) {
  const MapManager* map = owner();
  const bool daily = map && map->isDailyPuzzle;
  isCoin = !daily && (direct == "HB" || direct == "VB");
  if (coin) coin->setActive(isCoin);
}

void Cell::MoveCoin() {
  if (TakeCoin()) FlyCoin();
}

bool Cell::TakeCoin() {
  if (!isCoin) return false;  // a coin pays once
  isCoin = false;
  coinTaken_ = true;
  const MapManager* board = owner();
  // The coin and its count in the level's figures are one step.
  engine::current().prefs.step([board] {
    payOneCoin();
    GameContext::current().tracking().PlayAddMoneyValue(
        board && !board->isDailyPuzzle ? board->lv : -1, 1);
  });
  return true;
}

void Cell::FlyCoin() {
  if (!coinTaken_) return;
  coinTaken_ = false;
  if (!coin) return;
  engine::View* target = CurrentBoardHost().CoinTarget();
  coin->setSortingOrder(kCoinFlightOrder);
  coin->setActive(true);
  engine::View* mover = coin;
  auto land = [mover] {
    mover->setActive(false);
    mover->setLocalPosition({0, 0, 0});
    mover->setSortingOrder(kCoinRestOrder);
    PlaySound(SoundEffect::CollectibleArrives);
  };
  if (!target || !view()->activeInHierarchy()) {
    land();
    return;
  }
  startRoutine(FollowArc(mover, view()->worldPosition().xy(), target->worldPosition().xy(),
                         kCoinBend, kCoinFlight, land));
}

// --- Butterflies -----------------------------------------------------------------------------

void Cell::SetButterflyRandom() {
  isButterfly = true;
  SetButterflyMoveIn();
}

void Cell::SetButterflyMoveIn() {
  if (!butterflyIn) return;
  engine::tween::kill(butterflyIn);
  butterflyIn->setLocalPosition(butterflyInPos ? butterflyInPos->localPosition()
                                               : engine::Vec3{0, 0, 0});
  butterflyIn->setActive(true);
  engine::tween::moveLocal(butterflyIn, {0, 0, 0}, 0.2f);
}

void Cell::SetCollectButterfly() {
  TakeButterfly();
  ShowButterflyCollected();
}

bool Cell::TakeButterfly() {
  if (!isButterfly) return false;
  isButterfly = false;
  butterflyTaken_ = true;
  if (MapManager* board = owner()) board->CatchButterfly();
  return true;
}

void Cell::ShowButterflyCollected() {
  if (!butterflyTaken_) return;
  butterflyTaken_ = false;
  SetButterflyMoveOut();
  if (MapManager* board = owner()) board->SetRandomButterfly();
}

void Cell::SetHintButterfly() {
  if (!isButterfly) return;
  if (butterflyIn) butterflyIn->setActive(false);
  if (butterflyOut) butterflyOut->setActive(false);
  isButterfly = false;
  if (MapManager* map = owner()) map->SetRandomButterfly();
}

void Cell::SetButterflyMoveOut() {
  if (butterflyIn) {
    engine::tween::kill(butterflyIn);
    butterflyIn->setActive(false);
  }
  engine::View* fly = butterflyOut;
  // Without a flying view or a landing point the count still moves the bar.
  const MapManager* board = owner();
  engine::View* landing = board ? board->objPosMoveButter : nullptr;
  auto arrive = [this, fly] {
    if (fly) {
      engine::tween::kill(fly);
      fly->setActive(false);
      fly->setLocalPosition({0, 0, 0});
      fly->setRotation(0);
    }
    if (MapManager* map = owner()) map->SetProgressBar();
    PlaySound(SoundEffect::CollectibleArrives);
  };
  if (!fly || !landing || !view()->activeInHierarchy()) {
    arrive();
    return;
  }
  engine::tween::kill(fly);
  fly->setLocalPosition({0, 0, 0});
  fly->setRotation(0);
  fly->setActive(true);
  engine::tween::rotate(fly, -30.0f, 1.5f).loops(-1, engine::LoopType::Yoyo);
  startRoutine(FollowArc(fly, view()->worldPosition().xy(), landing->worldPosition().xy(),
                         kButterflyBend, kButterflyFlight, arrive));
}

void Cell::UpLayerButter() {
  if (butterflyIn) butterflyIn->setSortingOrder(8);
}

void Cell::DownLayerButter() {
  if (butterflyIn) butterflyIn->setSortingOrder(5);
}
