// The collectibles of a cell: the coin of a coin word, which pays one coin when its letter is
// revealed and flies to the balance, and the daily puzzle's butterfly, which glides onto the
// cell, flies to the progress bar when collected, or simply goes when a booster reveals it.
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
  const bool daily = MapManager::Ins() && MapManager::Ins()->isDailyPuzzle;
  isCoin = !daily && (direct == "HB" || direct == "VB");
  if (coin) coin->setActive(isCoin);
}

void Cell::MoveCoin() {
  if (!isCoin) return;  // a coin pays once
  isCoin = false;
  const MapManager* board = MapManager::Ins();
  // The coin and its count in the level's figures are one step.
  engine::current().prefs.step([board] {
    payOneCoin();
    GameContext::current().tracking().PlayAddMoneyValue(
        board && !board->isDailyPuzzle ? board->lv : -1, 1);
  });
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
  if (!isButterfly) return;
  isButterfly = false;
  MapManager* board = MapManager::Ins();
  if (board) {
    ++board->butterflyCollect;
    engine::current().prefs.setInt("DailyButerCollect", board->butterflyCollect);
  }
  SetButterflyMoveOut();
  if (board) board->SetRandomButterfly();
}

void Cell::SetHintButterfly() {
  if (!isButterfly) return;
  if (butterflyIn) butterflyIn->setActive(false);
  if (butterflyOut) butterflyOut->setActive(false);
  isButterfly = false;
  if (MapManager::Ins()) MapManager::Ins()->SetRandomButterfly();
}

void Cell::SetButterflyMoveOut() {
  if (butterflyIn) {
    engine::tween::kill(butterflyIn);
    butterflyIn->setActive(false);
  }
  engine::View* fly = butterflyOut;
  // Without a flying view or a landing point the count still moves the bar.
  const MapManager* board = MapManager::Ins();
  engine::View* landing = board ? board->objPosMoveButter : nullptr;
  auto arrive = [fly] {
    if (fly) {
      engine::tween::kill(fly);
      fly->setActive(false);
      fly->setLocalPosition({0, 0, 0});
      fly->setRotation(0);
    }
    if (MapManager::Ins()) MapManager::Ins()->SetProgressBar();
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
