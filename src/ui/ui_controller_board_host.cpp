// What the board asks of the screens: the balance and stocks with their labels, the game
// screen's tip, disc and buttons, the slides at a level's end and the hand-over when a level
// is solved or left. A game screen that is not there is simply skipped.
#include "engine/animator.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/definition_card.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"
#include "ui/ui_level_screen.h"

// --- Balance and stock -------------------------------------------------------------------

void UIController::ShowBalance() {
  // SetCoin takes a signed delta, so 0 leaves the stored balance alone and only brings the label
  // up to date. The game screen's own SetCoin takes the call when that screen exists, the
  // controller's otherwise.
  if (UIGameScreen* screen = GameContext::current().gameScreen)
    screen->SetCoin(0);
  else
    SetCoin(0);
}

// A negative delta spends. The sum is not clamped at zero, so the caller has to check the balance
// before it charges.
void UIController::ChangeCoins(int delta) { SetCoin(delta); }

// The stock changes first, so that CheckSupport runs with the new count already stored.
void UIController::ChangeBullseyeStock(int delta) {
  SetHintChs(delta);
  if (UIGameScreen* screen = GameContext::current().gameScreen) screen->CheckSupport();
}

// The shared coin counter comes first, then the game screen's coin label. Null when neither is
// there, so a caller must be ready to have no target.
engine::View* UIController::CoinTarget() {
  if (coinCounter) return coinCounter;
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen && screen->txtCoin ? screen->txtCoin->view() : nullptr;
}

// --- The game screen's tip and views -----------------------------------------------------

void UIController::ShowTip(const std::string& text) {
  UIGameScreen* screen = GameContext::current().gameScreen;
  if (!screen) return;
  if (screen->txtTip) screen->txtTip->setText(text);
  if (screen->tipAnimator) screen->tipAnimator->play("Wow Text Perfect");
}

// Only the animation changes; the text of the last tip stays in txtTip until the next ShowTip
// replaces it.
void UIController::HideTip() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  if (screen && screen->tipAnimator) screen->tipAnimator->play("Wow Text Normal");
}

// True means that there is a game screen to show tips on, not that a tip is up at the moment.
bool UIController::HasTip() { return GameContext::current().gameScreen != nullptr; }

void UIController::ShowDefinitions(const std::vector<std::string>& words) {
  if (definitionCard) definitionCard->Show(words);
}

engine::Image* UIController::WheelDisc() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->circle : nullptr;
}

engine::Color UIController::WheelDiscColor(engine::Color fallback) {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->clrCircle : fallback;
}

engine::View* UIController::BonusListButton() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->btnBonus : nullptr;
}

engine::View* UIController::BullseyeButton() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->btnBull : nullptr;
}

engine::View* UIController::RocketButton() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->btnRocket : nullptr;
}

engine::View* UIController::BonusWordTarget() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->btnBonusWord : nullptr;
}

void UIController::SetBonusCount(int count) {
  UIGameScreen* screen = GameContext::current().gameScreen;
  if (screen && screen->txtBonus) screen->txtBonus->setText(std::to_string(count));
}

engine::View* UIController::EffectsLayer() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->view() : nullptr;
}

engine::Image* UIController::ScreenBackground() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  return screen ? screen->bg : nullptr;
}

// --- Button slides -----------------------------------------------------------------------

void UIController::SlideControlsOut(bool bonusButtonToo) {
  // The back button belongs to the controller, so it slides out even when there is no game screen.
  BtnBackGameMoveOut();
  if (UIGameScreen* screen = GameContext::current().gameScreen) {
    screen->BtnMoveOut();
    if (bonusButtonToo) screen->BtnBonusMoveOut();
  }
}

void UIController::SlideBonusButtonIn() {
  if (UIGameScreen* screen = GameContext::current().gameScreen) screen->BtnBonusMoveIn();
}

void UIController::SlideBackButtonOut(bool daily) {
  BtnBackGameMoveOut();
  if (daily) ProgressDailyMoveOut();
}

void UIController::HideDailyProgress() {
  // Switched off at once, without the slide of ProgressDailyMoveOut.
  if (ProgressDaily) ProgressDaily->setActive(false);
}

// The hint button back at its rest x, its own y kept; running moves stopped first.
void UIController::RestHintButton() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  if (!screen || !screen->btnHint) return;
  // A nudge still running would go on writing x and undo the position set below.
  engine::tween::kill(screen->btnHint);
  if (screen->posRightIn)
    screen->btnHint->setLocalPosition(screen->posRightIn->localPosition().x,
                                      screen->btnHint->localPosition().y);
}

// Shakes the button sideways and ends at its rest x. False means there was no button to shake.
bool UIController::NudgeHintButton() {
  UIGameScreen* screen = GameContext::current().gameScreen;
  if (!screen || !screen->btnHint) return false;
  engine::View* button = screen->btnHint;
  const float x = button->localPosition().x;
  // The shake swings around the current x but ends at posRightIn, so a nudge begun in the middle
  // of another move does not leave the button displaced. Without that marker it ends where it
  // started.
  const float rest = screen->posRightIn ? screen->posRightIn->localPosition().x : x;
  auto seq = engine::tween::sequence();
  // Ties the whole sequence to the button, which is what RestHintButton kills by.
  seq.setTarget(button);
  seq.append(engine::tween::moveLocalX(button, x - 5, 0.02f));
  // With x = 100 the button goes to 95, then 105, 95, 105, 95, 105, then to rest: 0.02 + 5 × 0.05
  // + 0.02 = 0.29 s.
  for (int k = 0; k < 5; ++k)
    seq.append(engine::tween::moveLocalX(button, k % 2 == 0 ? x + 5 : x - 5, 0.05f));
  seq.append(engine::tween::moveLocalX(button, rest, 0.02f));
  return true;
}

// --- Flow --------------------------------------------------------------------------------

void UIController::SetSwapping(bool on) { isSwap = on; }

bool UIController::CloseBullseyeMode() {
  BtnCloseHintChooseOnClick();
  return true;
}

void UIController::LevelCompleted() {
  if (UILevelScreen* list = GameContext::current().levelScreen) list->LoadGroupMaxGamePlay();
  // Runs before the complete screen comes up, so a level that reaches the daily puzzle's threshold
  // is noticed at this point.
  checkDailyUnlock();
  ShowComplete();
}

void UIController::LeftLevel(bool daily) {
  // This is the controller's own view pointer, not the context's gameScreen used above. It is
  // hidden for both ways out, before the next screen is shown.
  if (gameScreen) gameScreen->setActive(false);
  if (!daily) {
    ShowMainAfterBack();
    return;
  }
  // Out of the daily puzzle, back into the daily area: its calendar and its back button.
  ShowDailyPuz();
  BtnBackDailyMoveIn();
}
