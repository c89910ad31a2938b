// The rocket button of the game screen: paid as the wallet decides (from the stock, else with
// its price in coins), in the store step that keeps the cells it reveals.
#include <optional>

#include "board/map_manager.h"
#include "board/model/wallet.h"
#include "board/stored_wallet.h"
#include "engine/engine_context.h"
#include "engine/prefs_store.h"
#include "game/game_context.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

void UIGameScreen::BtnRocketOnClick() {
  MapManager* board = boardInPlay();
  if (!board || board->isChoosing || board->isRocket) return;
  // Nothing left to reveal (the level ending): a press would only pay for nothing.
  if (!board->isPlaying || board->HiddenAnswerCells().empty()) return;
  PlaySound(SoundEffect::BoosterPress);
  engine::PrefsStore& prefs = engine::current().prefs;
  // The payment and the cells it buys are one store step.
  const std::optional<model::Payment> payment =
      model::PayFor(StoredWallet(prefs), model::Booster::Rocket);
  if (payment && payment->fromStock) {
    prefs.step([&] {
      board->Rocket();
      if (controller())
        controller()->SetRocket(-1);
      else
        prefs.addInt("Rocket", -1);
    });
    CheckSupport();
    return;
  }
  if (!payment) {
    if (controller()) controller()->ShowNotEnoughCoins();
    return;
  }
  prefs.step([&] {
    board->Rocket();
    SetCoin(-payment->coins);
  });
  GameContext::current().tracking().PlayUseMoneyValue(board->isDailyPuzzle ? -1 : board->lv,
                                                      -payment->coins);
}
