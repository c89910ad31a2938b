// The two guided words of level 1. A hand glides over the letters of "NEW" (then "WE") again
// and again; a press on a letter pauses it, a wrong or too short word brings it back, and the
// word found closes the step. Word 2 opens 1.5 s after word 1; finishing it cancels any
// reopening still pending. The board itself accepts only the word the hand shows.
#include <string>
#include <vector>

#include "board/btn_char.h"
#include "board/map_manager.h"
#include "engine/engine_context.h"
#include "engine/line_renderer.h"
#include "engine/prefs_store.h"
#include "engine/tween.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_tracking.h"
#include "ui/tutorial/tutorial_controller.h"

namespace {

constexpr float kReopenWord2 = 1.5f;
constexpr float kHandHop = 1.0f;

int tut1() { return engine::current().prefs.getInt("Tut1", 0); }

// The wheel's buttons that spell `word`, one distinct button per letter (empty when the
// wheel cannot). The level's own letter order does not matter, nor a shuffle.
std::vector<engine::View*> buttonsFor(std::string_view word) {
  std::vector<engine::View*> path;
  const MapManager* board = MapManager::Ins();
  if (!board) return path;
  std::vector<bool> taken(board->lstBtnChar.size(), false);
  for (char c : word) {
    bool placed = false;
    for (size_t i = 0; i < board->lstBtnChar.size() && !placed; ++i) {
      const BtnChar* b = board->lstBtnChar[i];
      if (taken[i] || !b || b->str.size() != 1 || b->str[0] != c) continue;
      taken[i] = true;
      path.push_back(b->view());
      placed = true;
    }
    if (!placed) return {};
  }
  return path;
}

}  // namespace

void TutorialController::PlayTut1() {
  const int tut = tut1();
  if (tut >= 2 || !BoardInPlay()) return;
  const Step step = tut == 0 ? Step::FirstWord1 : Step::FirstWord2;
  if (open_ != step) {
    if (tut == 0) GameContext::current().tracking().TrackTutorialStart();
    OpenStep(step);
  }
  LiftBoardForTracing();
  StartHand(tut == 0 ? 1 : 2);
}

void TutorialController::StartHand(int word) {
  firstWord_ = word;
  if (word == 1) isPauseStep1 = false;
  if (word == 2) isPauseStep2 = false;
  if (line) line->view()->setActive(false);
  if (line2) line2->view()->setActive(false);
  if (hand) hand->setActive(true);
  stopRoutine(handRoutine_);
  handRoutine_ = startRoutine(word == 1 ? HandStep1() : HandStep2());
}

void TutorialController::StopHand() {
  stopRoutine(handRoutine_);
  handRoutine_ = {};
  if (hand) {
    engine::tween::kill(hand);
    hand->setActive(false);
  }
  if (line) line->view()->setActive(false);
  if (line2) line2->view()->setActive(false);
}

void TutorialController::ShowGuide(engine::LineRenderer* guide, std::string_view word) {
  if (!guide) return;
  guide->points.clear();
  for (engine::View* b : buttonsFor(word)) guide->points.push_back(b->worldPosition());
  guide->view()->setActive(!guide->points.empty());
}

namespace {

// The wheel grows in from nothing: the hand starts once its letters are in place.
bool wheelUp() {
  const MapManager* board = MapManager::Ins();
  return !board || board->isMapLoaded;
}

}  // namespace

// Each pass draws the guide afresh: the letters may have been shuffled since the last one.
engine::Routine TutorialController::HandStep1() {
  co_await engine::until(wheelUp);
  while (!isPauseStep1) {
    ShowGuide(line, "NEW");
    co_await HandGesture("NEW");
  }
}

engine::Routine TutorialController::HandStep2() {
  co_await engine::until(wheelUp);
  while (!isPauseStep2 && tut1() == 1) {
    ShowGuide(line2, "WE");
    co_await HandGesture("WE");
  }
}

// One pass of the hand: on the first letter, a short rest, then a glide to each next letter.
engine::Routine TutorialController::HandGesture(std::string word) {
  const std::vector<engine::View*> path = buttonsFor(word);
  if (!hand || path.empty()) {
    co_await engine::wait(kHandHop);
    co_return;
  }
  engine::tween::kill(hand);
  hand->setWorldPosition(path.front()->worldPosition());
  co_await engine::wait(0.1f);
  for (size_t i = 1; i < path.size(); ++i) {
    engine::tween::moveWorld(hand, path[i]->worldPosition(), kHandHop);
    co_await engine::wait(kHandHop);
  }
}

void TutorialController::PauseStep1() {
  if (firstWord_ != 1 || open_ != Step::FirstWord1) return;
  isPauseStep1 = true;
  StopHand();
}

void TutorialController::PauseStep2() {
  if (firstWord_ != 2 || open_ != Step::FirstWord2) return;
  isPauseStep2 = true;
  StopHand();
}

void TutorialController::ContinueStep1() {
  if (open_ != Step::FirstWord1) return;
  StartHand(1);
}

void TutorialController::ContinueStep2() {
  if (open_ != Step::FirstWord2) return;
  StartHand(2);
}

void TutorialController::StopFirstStep(int word) {
  StopHand();
  firstWord_ = 0;
  // The word counts as learnt even when traced before its hand came up.
  const Step step = word == 1 ? Step::FirstWord1 : Step::FirstWord2;
  Finish(step);
  if (open_ == step) CloseStep(step);
}

void TutorialController::StopStep1() {
  StopFirstStep(1);
  invoke("PlayTut1", kReopenWord2, [this] { PlayTut1(); });
}

void TutorialController::StopStep2() {
  cancelInvoke("PlayTut1");
  StopFirstStep(2);
  stopAllRoutines();
}
