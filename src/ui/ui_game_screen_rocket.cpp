// The rocket button of the game screen: paid from the stock, else with 300 coins, in the store
// step that keeps the cells it reveals.
#include "board/map_manager.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "game/game_context.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {
constexpr int kRocketPrice = 300;
}  // namespace

void UIGameScreen::BtnRocketOnClick() {
  MapManager* board = MapManager::Ins();
  if (!board || board->isChoosing || board->isRocket) return;
  // Nothing left to reveal (the level ending): a press would only pay for nothing.
  if (!board->isPlaying || board->HiddenAnswerCells().empty()) return;
  PlaySound(SoundEffect::BoosterPress);
  engine::PrefsStore& prefs = engine::current().prefs;
  // The payment and the cells it buys are one store step.
  if (prefs.getInt("Rocket", 0) > 0) {
    prefs.step([&] {
      board->Rocket();
      if (UIController::Ins())
        UIController::Ins()->SetRocket(-1);
      else
        prefs.addInt("Rocket", -1);
    });
    CheckSupport();
    return;
  }
  if (prefs.getInt("Coin", 0) < kRocketPrice) {
    if (UIController::Ins()) UIController::Ins()->ShowNotEnoughCoins();
    return;
  }
  prefs.step([&] {
    board->Rocket();
    SetCoin(-kRocketPrice);
  });
  GameContext::current().tracking().PlayUseMoneyValue(board->isDailyPuzzle ? -1 : board->lv,
                                                      -kRocketPrice);
}
