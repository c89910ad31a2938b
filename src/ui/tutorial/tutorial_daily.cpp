// The daily tutorials: the main screen's daily button, the first daily puzzle (only its first
// answer counts until it is traced, then the butterfly explained 1 s later), the calendar tip
// and the tip after three words in a row without the butterfly.
#include <string>

#include "board/map_manager.h"
#include "engine/engine_context.h"
#include "engine/line_renderer.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "ui/tutorial/tutorial_controller.h"

namespace {

engine::PrefsStore& prefs() { return engine::current().prefs; }
constexpr float kDailyGame2Delay = 1.0f;

}  // namespace

void TutorialController::PlayTutDailyPuzzleMain() {
  if (prefs().getInt("TutDailyPuzzleMain", 0) != 0 || !btnDailyPuzzle) return;
  if (!btnDailyPuzzle->activeInHierarchy()) return;
  if (WaitForClearScreen("TutDailyPuzzleMain", [] {
        if (TutorialController* tut = GameContext::current().tutorial)
          tut->PlayTutDailyPuzzleMain();
      }))
    return;
  OpenStep(Step::DailyMain);
  // The button explained is the one to press: it stays pressable over the overlay.
  Lift(btnDailyPuzzle, kLiftOrder, true);
}

void TutorialController::BtnGeTuttDailyPuzzleMain() {
  if (prefs().getInt("TutDailyPuzzleMain", 0) != 0) return;
  prefs().setInt("TutDailyPuzzleMain", 1);
  if (open_ == Step::DailyMain) {
    Finish(Step::DailyMain);
    CloseStep(Step::DailyMain);
  }
}

void TutorialController::PlayTutDailyPuzzleGame1() {
  MapManager* board = boardInPlay();
  if (!board || !board->isDailyPuzzle || board->play().answers().empty()) return;
  if (txtTutDailyGame1)
    txtTutDailyGame1->setText("Play the word <color=#EA20BC>" +
                              board->play().answers().front().word +
                              "</color> to collect a butterfly!");
  OpenStep(Step::DailyGame1);
  FocusGrid(false);
  LiftBoardForTracing();
  Lift(circleTray, kLiftLowOrder, true);
  ShowGuide(line, board->play().answers().front().word);
}

// Run by the word check when the first answer was traced: from now on every answer counts.
void TutorialController::BtnGetTuttDailyPuzzleGame1() {
  prefs().setInt("TutDailyPuzzleGame1", 1);
  if (open_ != Step::DailyGame1) return;
  if (line) line->view()->setActive(false);
  UnfocusGrid();
  Finish(Step::DailyGame1);
  CloseStep(Step::DailyGame1);
  invoke("PlayTutDailyPuzzleGame2", kDailyGame2Delay, [this] { PlayTutDailyPuzzleGame2(); });
}

void TutorialController::PlayTutDailyPuzzleGame2() {
  const MapManager* board = boardInPlay();
  if (prefs().getInt("TutDailyPuzzleGame2", 0) != 0 || !board || !board->isDailyPuzzle ||
      !board->isPlaying)
    return;
  OpenStep(Step::DailyGame2);
  FocusGrid(false);
}

void TutorialController::BtnGetTuttDailyPuzzleGame2() {
  if (open_ != Step::DailyGame2) return;
  UnfocusGrid();
  prefs().setInt("TutDailyPuzzleGame2", 1);
  Finish(Step::DailyGame2);
  CloseStep(Step::DailyGame2);
}

void TutorialController::PlayTutDailyPuzzleScreen1() {
  if (WaitForClearScreen("TutDailyPuzzleScreen1", [] {
        if (TutorialController* tut = GameContext::current().tutorial)
          tut->PlayTutDailyPuzzleScreen1();
      }))
    return;
  OpenStep(Step::DailyScreen);
}

void TutorialController::BtnGetTuttDailyPuzzleScreen1() {
  if (open_ != Step::DailyScreen) return;
  CloseStep(Step::DailyScreen);
}

void TutorialController::PlayTip3WordNoButter() {
  if (!BoardInPlay() || open_) return;  // never over another explanation
  OpenStep(Step::Tip3Word);
  FocusGrid(false);
}

void TutorialController::BtnGetTip3WordNoButter() {
  if (open_ != Step::Tip3Word) return;
  UnfocusGrid();
  CloseStep(Step::Tip3Word);
}
