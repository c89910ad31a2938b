/*
 * Runs each explanation as a step that opens, waits and closes. A Play method calls OpenStep and
 * then lifts what it explains; the matching confirm handler checks that its step is still open,
 * stores the prefs key, counts the step and calls CloseStep, which restores the lifted views.
 * open_ names the step on screen, while lifted_ and disabled_ remember what to restore. Lifting
 * has to follow OpenStep, because replacing another step puts every lifted view back.
 */
#include "ui/tutorial/tutorial_controller.h"

#include <string>
#include <utility>

#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/button.h"
#include "engine/ease.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_tracking.h"
#include "game/sound_effect.h"
#include "ui/tutorial/tutorial_progress.h"
#include "ui/ui_controller.h"

namespace {

engine::PrefsStore& prefs() { return engine::current().prefs; }
bool keyUnset(std::string_view key) { return prefs().getInt(key, 0) == 0; }

constexpr float kFade = 0.25f;

engine::Color overlayColor(const UIController* ui) {
  if (ui) return ui->groupPopupColorActive;
  return engine::Color::black().withAlpha(0.6f);
}

engine::Button* buttonOf(engine::View* v) {
  return v ? v->getComponent<engine::Button>() : nullptr;
}

// Steps that belong to a level in play and go when the board leaves it.
bool onBoard(TutorialController::Step step) {
  using Step = TutorialController::Step;
  // These two steps are shown outside a level, so update() must not close them for want of a board
  // in play.
  return step != Step::DailyMain && step != Step::DailyScreen;
}

}  // namespace

// --- Lifecycle ---------------------------------------------------------------------------------

void TutorialController::awake() {
  GameContext::current().tutorial = this;
  if (blackPanel) {
    blackPanel->color = engine::Color::black().withAlpha(0);
    blackPanel->view()->setBlocksRaycasts(false);
    blackPanel->view()->setActive(false);
  }
}

void TutorialController::start() {
  if (MapManager* board = boardInPlay()) board->SetTutorial(this);
  tutorial::MendOldProgress(prefs());
}

// The context is cleared only if it still points here, so a controller registered since then keeps
// its place.
void TutorialController::onDestroy() {
  if (MapManager* board = MapManager::Ins()) board->WithdrawTutorial(this);
  if (GameContext::current().tutorial == this) GameContext::current().tutorial = nullptr;
}

// Closing a step this way stores no key and counts nothing, so a keyed tutorial can open again
// later. The coin shower holds it off until the gift has finished.
void TutorialController::update() {
  // A level left with its tutorial still up (a day change, a test): nothing stays dimmed.
  if (open_ && onBoard(*open_) && !BoardInPlay() && !showering_) {
    const Step step = *open_;
    StopHand();
    CloseStep(step);
  }
}

// With no UI controller there is no queue to wait in, so the result is false and the caller opens
// its step at once. On true the caller must return, since `open` will run the request again.
bool TutorialController::WaitForClearScreen(std::string key, std::function<void()> open) {
  UIController* ui = controller();
  if (!ui || !ui->OverlayOpen()) return false;
  ui->overlays.request(std::move(key), std::move(open));
  return true;
}

// Stricter than boardInPlay(), which returns the board whether or not its level is being played.
bool TutorialController::BoardInPlay() const {
  const MapManager* board = boardInPlay();
  return board && board->isPlaying;
}

// --- Steps -------------------------------------------------------------------------------------

void TutorialController::OpenStep(Step step) {
  if (open_ && *open_ != step) {
    // One dialog at a time: the one up gives way at once.
    const Step was = *open_;
    StopHand();
    CloseStep(was);
  }
  open_ = step;
  engine::log::plain("tutorial " + std::to_string(static_cast<int>(step)) + " at " +
                     std::to_string(engine::current().time.timeAsDouble()) + " s");
  engine::View* panel = lstStep[static_cast<size_t>(step)];
  if (blackPanel) {
    // When one step replaces another, CloseStep has just started fading the overlay out; that fade
    // must stop before the new one begins.
    engine::tween::kill(blackPanel);
    blackPanel->color = engine::Color::black().withAlpha(0);
    blackPanel->view()->setActive(true);
    engine::tween::color(blackPanel, overlayColor(controller()), kFade).ease(engine::Ease::InSine);
    blackPanel->view()->setBlocksRaycasts(true);
  }
  if (!panel) return;
  engine::tween::kill(panel);
  panel->setActive(true);
  panel->setOpacity(0);
  engine::tween::fade(panel, 1.0f, kFade);
  if (panel->children().empty()) return;
  engine::View* dialog = panel->children().front().get();
  engine::tween::kill(dialog);
  // The dialog pops from 0 to 1.05 in 0.25 s and settles at 1.0 in another 0.1 s, while the
  // panel's own 0.25 s fade runs alongside.
  dialog->setScale(0.0f);
  auto seq = engine::tween::sequence();
  // Ties the sequence to the dialog, so that tween::kill(dialog) in CloseStep can stop a pop-up
  // still running.
  seq.setTarget(dialog);
  seq.append(engine::tween::scale(dialog, 1.05f, 0.25f).ease(engine::Ease::OutSine));
  seq.append(engine::tween::scale(dialog, 1.0f, 0.1f).ease(engine::Ease::InSine));
}

// open_ is cleared at once, but the panel stays active until its dialog has shrunk, 0.25 s later;
// `then` runs after that. Without a dialog both happen immediately.
void TutorialController::CloseStep(Step step, std::function<void()> then) {
  if (open_ == step) open_.reset();
  if (blackPanel && !open_) {
    engine::tween::kill(blackPanel);
    blackPanel->view()->setBlocksRaycasts(false);
    engine::tween::fade(blackPanel, 0.0f, kFade).ease(engine::Ease::InSine).onComplete([this] {
      // Another step may have opened during the fade and needs the overlay.
      if (!open_) blackPanel->view()->setActive(false);
    });
  }
  engine::View* panel = lstStep[static_cast<size_t>(step)];
  engine::View* dialog =
      panel && !panel->children().empty() ? panel->children().front().get() : nullptr;
  // Put back at once, so the lifted buttons work again as soon as the dialog starts going.
  PutBackAll();
  auto done = [panel, then = std::move(then)] {
    if (panel) panel->setActive(false);
    if (then) then();
  };
  if (!dialog) return done();
  engine::tween::kill(dialog);
  engine::tween::scale(dialog, 0.0f, kFade).ease(engine::Ease::InSine).onComplete(done);
}

void TutorialController::Finish(Step) { ++completed_; }

void TutorialController::SetKey(std::string_view key, int value) { prefs().setInt(key, value); }

// --- Lifting -------------------------------------------------------------------------------------

void TutorialController::Lift(engine::View* v, int order, bool keepPressable) {
  if (!v) return;
  // Only the first lift records the view's own order. If circleTray has order 5 and is lifted to
  // 33 and then to 32, PutBack still returns it to 5. Likewise, a button's pressable state is
  // saved once, before it is switched off.
  if (!lifted_.count(v)) lifted_[v] = v->sortingOrder();
  v->setSortingOrder(order);
  if (engine::Button* b = buttonOf(v); b && !keepPressable && !disabled_.count(v)) {
    disabled_[v] = b->interactable;
    b->interactable = false;
  }
}

void TutorialController::PutBack(engine::View* v) {
  auto it = lifted_.find(v);
  if (it == lifted_.end()) return;
  // An empty optional means the view had no order of its own, so the override is removed rather
  // than set to a number.
  if (it->second)
    v->setSortingOrder(*it->second);
  else
    v->clearSortingOrder();
  lifted_.erase(it);
  if (auto d = disabled_.find(v); d != disabled_.end()) {
    if (engine::Button* b = buttonOf(v)) b->interactable = d->second;
    disabled_.erase(d);
  }
}

void TutorialController::PutBackAll() {
  while (!lifted_.empty()) PutBack(lifted_.begin()->first);
  // The grid's coins follow its layer back down.
  if (MapManager* board = boardInPlay()) board->SetCoinAutoLayer();
}

// The wheel, the trace lines, the traced word and the found word over the overlay: tracing
// works through it.
void TutorialController::LiftBoardForTracing() {
  for (engine::View* v : {traceLine, traceLine2, circleTray, circle, boardAnswer})
    Lift(v, kLiftOrder, true);
  Lift(txtDone, kLiftTopOrder, true);
}

// The butterflies' orders are set directly, not through Lift, so PutBackAll does not know them;
// the confirm handlers call UnfocusGrid for the grid's focus and butterfly layer.
void TutorialController::FocusGrid(bool coinWord) {
  MapManager* board = boardInPlay();
  if (!board) return;
  if (coinWord)
    board->SetFocusWordCoin();
  else
    board->SetFocusWord();
  Lift(boardCell, kLiftLowOrder, true);
  // Has to follow the Lift, because the coins take their layer from the grid's.
  board->SetCoinAutoLayer();
  if (!coinWord) {
    board->SetButterLayerUp();
    for (Cell* c : board->lstCellAnswer)
      if (c->butterflyIn) c->butterflyIn->setSortingOrder(kLiftTopOrder);
  }
}

void TutorialController::UnfocusGrid() {
  MapManager* board = boardInPlay();
  if (!board) return;
  board->SetUnFocusWord();
  board->SetButterLayerDown();
  PutBack(boardCell);
  board->SetCoinAutoLayer();
}

// --- The keyed tutorials -------------------------------------------------------------------------

void TutorialController::PlayTut(std::string_view key) {
  tutorial::MendOldProgress(prefs());
  if (!keyUnset(key)) return;
  // The daily board keeps the player's level number; only its own tutorial belongs there.
  if (const MapManager* board = boardInPlay();
      board && board->isDailyPuzzle && key != "TutDailyPuzzleGame1")
    return;
  if (key == "Tut2") PlayTut2();
  if (key == "Tut3") PlayTut3();
  if (key == "Tut4") PlayTut4();
  if (key == "TutRocket") PlayTutRocket();
  if (key == "TutBullEyes") PlayTutBullEyes();
  if (key == "TutDailyPuzzleGame1") PlayTutDailyPuzzleGame1();
}

void TutorialController::PlayTut2() {
  OpenStep(Step::HintSwap);
  Lift(btnHint, kLiftOrder);
  Lift(btnSwap, kLiftOrder);
}

void TutorialController::BtnGetTut2Click() {
  // CloseStep clears open_ immediately, so a second press while the dialog shrinks stops here and
  // the step is counted once.
  if (open_ != Step::HintSwap) return;
  SetKey("Tut2", 1);
  Finish(Step::HintSwap);
  CloseStep(Step::HintSwap);
}

void TutorialController::PlayTut3() {
  OpenStep(Step::CoinWords);
  FocusGrid(true);
}

void TutorialController::BtnGetTut3Click() {
  if (open_ != Step::CoinWords) return;
  UnfocusGrid();
  SetKey("Tut3", 1);
  Finish(Step::CoinWords);
  CloseStep(Step::CoinWords);
}

void TutorialController::PlayTutBullEyes() {
  // The button may still be hidden when its tutorial comes; closing the step leaves it visible.
  if (btnBull) btnBull->setActive(true);
  OpenStep(Step::BullEyes);
  Lift(btnBull, kLiftOrder);
}

void TutorialController::BtnGetTutBullEyes() {
  if (open_ != Step::BullEyes) return;
  SetKey("TutBullEyes", 1);
  Finish(Step::BullEyes);
  CloseStep(Step::BullEyes);
  // Runs straight away, while the tutorial's dialog may still be shrinking.
  if (keyUnset("Rate") && onRatePrompt) onRatePrompt();
}

void TutorialController::PlayTutRocket() {
  if (btnRocket) btnRocket->setActive(true);
  OpenStep(Step::Rocket);
  Lift(btnRocket, kLiftOrder);
}

void TutorialController::BtnGetTutRocketClick() {
  if (open_ != Step::Rocket) return;
  SetKey("TutRocket", 1);
  Finish(Step::Rocket);
  CloseStep(Step::Rocket);
}

void TutorialController::PlayTutBonusWord() {
  // The board calls this directly rather than through PlayTut, so the key is checked here.
  if (!keyUnset("TutBonusWord") || !BoardInPlay()) return;
  OpenStep(Step::BonusWord);
  Lift(btnBonus, kLiftOrder);
}

void TutorialController::BtnGetTutBonusWord() {
  if (open_ != Step::BonusWord) return;
  SetKey("TutBonusWord", 1);
  Finish(Step::BonusWord);
  CloseStep(Step::BonusWord);
}

void TutorialController::ShowRate() {
  if (keyUnset("Rate") && onRatePrompt) onRatePrompt();
}

// --- Keyboard ------------------------------------------------------------------------------------

bool TutorialController::WaitsForConfirm() const {
  // During the coin shower this is true even with no step open, which keeps input blocked until
  // the gift is done. With neither a step nor a shower it is false.
  if (!open_ || showering_) return showering_;
  return confirmButton(*open_) != nullptr;
}

engine::View* TutorialController::confirmButton(Step step) const {
  return btnConfirm[static_cast<size_t>(step)];
}

bool TutorialController::KeyConfirm(bool escape) {
  if (showering_) return true;  // the gift is on its way: the keys wait for it
  if (!open_ || !confirmButton(*open_)) return false;
  // Only the welcome coins have a separate close action; on other steps Escape acts as the
  // confirm.
  if (escape && *open_ == Step::WelcomeCoins) {
    BtnExitTut4Click();
    return true;
  }
  // Raises the button's own click event, so keys and pointer run the same handlers. The key counts
  // as used even if the view has no button.
  if (engine::Button* b = buttonOf(confirmButton(*open_))) b->onClick.raise();
  return true;
}

// The daily word is a view into the board's answer list, so callers should use it at once and not
// keep it across a level change.
std::string_view TutorialController::wordAsked() const {
  if (!open_) return {};
  if (*open_ == Step::FirstWord1) return "NEW";
  if (*open_ == Step::FirstWord2) return "WE";
  if (*open_ == Step::DailyGame1) {
    const MapManager* board = boardInPlay();
    if (board && !board->play().answers().empty()) return board->play().answers().front().word;
  }
  return {};
}

MapManager* TutorialController::boardInPlay() const { return board_ ? board_ : MapManager::Ins(); }

// Callers must allow for null: overlayColor then uses black at 60% and WaitForClearScreen does not
// queue.
UIController* TutorialController::controller() const {
  return controller_ ? controller_ : UIController::Ins();
}
