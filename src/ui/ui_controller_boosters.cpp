// The booster buttons the screen controller answers: the random hint (paid in the step that
// stores its letter), the bull's-eye mode (opened here, paid for when the shot lands) and its
// close, and the notice for a booster the player cannot pay for.
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/image.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_ads.h"
#include "game/game_context.h"
#include "game/game_prefs.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"
#include "ui/sound_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

constexpr int kHintPrice = 100;
constexpr int kBullPrice = 200;

void setActive(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

// A press that could only pay for nothing: the level is not in play or every letter shows.
bool nothingToReveal(const MapManager& board) {
  return !board.isPlaying || board.HiddenAnswerCells().empty();
}

}  // namespace

void UIController::ShowNotEnoughCoins() {
  if (LetterWarning) {
    if (txtLetterWarning) txtLetterWarning->setText("Not enough coins");
    slideNotice(LetterWarning);
  }
  // A way forward: with a video ready, the watch-video popup offers coins for it.
  if (GameAds* ads = GameContext::current().ads; ads && ads->IsRewardAvailable("", "", true))
    OpenWhenClear("WatchVideo", [this] { OpenWatchVideo(); });
}

void UIController::BtnHintRandomOnClick() {
  MapManager* board = boardInPlay();
  if (!board || board->isChoosing || board->isHint || nothingToReveal(*board)) return;
  PlaySound(SoundEffect::BoosterPress);
  // The payment and the letter it reveals are one store step.
  if (prefs().getInt("HintRnd", 0) > 0) {
    prefs().step([&] {
      SetHintRnd(-1);
      board->HintRandom();
    });
    if (GameContext::current().gameScreen) GameContext::current().gameScreen->CheckSupport();
    return;
  }
  if (prefs().getInt("Coin", 0) < kHintPrice) {
    ShowNotEnoughCoins();
    return;
  }
  prefs().step([&] {
    SetCoin(-kHintPrice);
    board->HintRandom();
  });
  GameContext::current().tracking().PlayUseMoneyValue(board->isDailyPuzzle ? -1 : board->lv,
                                                      -kHintPrice);
}

void UIController::BtnHintChooseOnClick() {
  MapManager* board = boardInPlay();
  if (!board || board->isChoosing || board->isBull || nothingToReveal(*board)) return;
  if (prefs().getInt("HintChs", 0) <= 0 && prefs().getInt("Coin", 0) < kBullPrice) {
    ShowNotEnoughCoins();
    return;
  }
  PlaySound(SoundEffect::BullseyeMode);
  setActive(btnCloseHintChoose, true);
  setActive(tipBulleyes, true);
  if (blackPanel) {
    blackPanel->view()->setActive(true);
    engine::tween::kill(blackPanel);
    engine::tween::color(blackPanel, engine::Color::black().withAlpha(0.7f), 0.3f);
  }
  board->HintChoose();
}

void UIController::BtnCloseHintChooseOnClick() {
  setActive(btnCloseHintChoose, false);
  setActive(tipBulleyes, false);
  if (blackPanel) {
    engine::tween::kill(blackPanel);
    engine::Image* panel = blackPanel;
    engine::tween::color(panel, engine::Color::black().withAlpha(0), 0.3f).onComplete([panel] {
      panel->view()->setActive(false);
    });
  }
  if (MapManager* board = boardInPlay()) board->CloseHintChoose();
}
