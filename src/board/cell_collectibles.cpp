// The collectibles of a cell: the coin of a coin word, which pays one coin when its letter is
// revealed and flies to the balance, and the daily puzzle's butterfly, which glides onto the
// cell, flies to the progress bar when collected, or simply goes when a booster reveals it.
#include "board/arc_flight.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "framework/game/game_tracking.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

constexpr int kCoinFlightOrder = 7;
constexpr int kCoinRestOrder = 4;
constexpr float kCoinBend = -10.0f;
constexpr float kCoinFlight = 0.5f;
constexpr float kButterflyBend = 3.0f;
constexpr float kButterflyFlight = 1.0f;
constexpr int kSoundCollected = 30;

void playSound(int index) {
  if (SoundController::Ins) SoundController::Ins->PlaySound(index, 1.0f);
}

// The balance the coin flies to: the controller's counter, else the game screen's label.
engine::View* balanceDisplay() {
  if (UIController::Ins && UIController::Ins->coinCounter) return UIController::Ins->coinCounter;
  if (UIGameScreen::Ins && UIGameScreen::Ins->txtCoin) return UIGameScreen::Ins->txtCoin->view();
  return nullptr;
}

void payOneCoin() {
  if (UIGameScreen::Ins) {
    UIGameScreen::Ins->SetCoin(1);
  } else if (UIController::Ins) {
    UIController::Ins->SetCoin(1);
  } else {
    auto& prefs = engine::PrefsStore::instance();
    prefs.setInt("Coin", prefs.getInt("Coin", 0) + 1);
  }
}

}  // namespace

// --- Coins -------------------------------------------------------------------------------

void Cell::SetCoin(const std::string& direct) {
  const bool daily = MapManager::Ins && MapManager::Ins->isDailyPuzzle;
  isCoin = !daily && (direct == "HB" || direct == "VB");
  if (coin) coin->setActive(isCoin);
}

void Cell::MoveCoin() {
  if (!isCoin) return;  // a coin pays once
  isCoin = false;
  payOneCoin();
  const MapManager* board = MapManager::Ins;
  GameTracking::Ins().PlayAddMoneyValue(board && !board->isDailyPuzzle ? board->lv : -1, 1);
  if (!coin) return;
  engine::View* target = balanceDisplay();
  coin->setSortingOrder(kCoinFlightOrder);
  coin->setActive(true);
  engine::View* mover = coin;
  auto land = [mover] {
    mover->setActive(false);
    mover->setLocalPosition({0, 0, 0});
    mover->setSortingOrder(kCoinRestOrder);
    playSound(kSoundCollected);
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
  isButerfly = true;
  SetButterFlyMoveIn();
}

void Cell::SetButterFlyMoveIn() {
  if (!buterflyIn) return;
  engine::tween::kill(buterflyIn);
  buterflyIn->setLocalPosition(buterflyInPos ? buterflyInPos->localPosition()
                                             : engine::Vec3{0, 0, 0});
  buterflyIn->setActive(true);
  engine::tween::moveLocal(buterflyIn, {0, 0, 0}, 0.2f);
}

void Cell::SetCollectButerfly() {
  if (!isButerfly) return;
  isButerfly = false;
  MapManager* board = MapManager::Ins;
  if (board) {
    ++board->buterflyCollect;
    engine::PrefsStore::instance().setInt("DailyButerCollect", board->buterflyCollect);
  }
  SetButterflyMoveOut();
  if (board) board->SetRandomButerfly();
}

void Cell::SetHintButerfly() {
  if (!isButerfly) return;
  if (buterflyIn) buterflyIn->setActive(false);
  if (buterflyOut) buterflyOut->setActive(false);
  isButerfly = false;
  if (MapManager::Ins) MapManager::Ins->SetRandomButerfly();
}

void Cell::SetButterflyMoveOut() {
  if (buterflyIn) {
    engine::tween::kill(buterflyIn);
    buterflyIn->setActive(false);
  }
  engine::View* fly = buterflyOut;
  // Without a flying view or a landing point the count still moves the bar.
  const MapManager* board = MapManager::Ins;
  engine::View* landing = board ? board->objPosMoveButter : nullptr;
  auto arrive = [fly] {
    if (fly) {
      engine::tween::kill(fly);
      fly->setActive(false);
      fly->setLocalPosition({0, 0, 0});
      fly->setRotation(0);
    }
    if (MapManager::Ins) MapManager::Ins->SetProgressBar();
    playSound(kSoundCollected);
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
  if (buterflyIn) buterflyIn->setSortingOrder(8);
}

void Cell::DownLayerButter() {
  if (buterflyIn) buterflyIn->setSortingOrder(5);
}
