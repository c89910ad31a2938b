// Finishing words whose letters are all shown (after restore and booster reveals), the praise
// banner, and the booster and collectible sides that later work fills in.
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/text.h"
#include "ui/ui_game_screen.h"

void MapManager::CheckWordHint() {
  bool leftOnce = false;
  bool highlightOnce = false;
  for (InfoWord& w : lstInfWord) {
    if (w.isCheck) continue;
    std::vector<Cell*> cells = CellsOf(w);
    bool allShown = cells.size() == w.word.size();
    for (const Cell* c : cells) allShown = allShown && c->isCheck;
    if (allShown) {
      for (size_t k = 0; k < cells.size(); ++k) cells[k]->SetText(w.word.substr(k, 1));
      w.isCheck = true;
    }
    int lastUnfound = -1;
    int n = CountUnfound(&lastUnfound);
    engine::log::plain("num " + std::to_string(n));
    // One pass leaves the controls and starts the highlight at most once.
    if (n == 0 && !leftOnce) {
      ControlsLeave();
      leftOnce = true;
    }
    if (n == 1 && !highlightOnce) {
      startRoutine(WordFinalRoutine(lstInfWord[lastUnfound]));
      highlightOnce = true;
    }
  }
}

void MapManager::ShowTip(std::string text) { startRoutine(ShowTipRoutine(std::move(text))); }

engine::Routine MapManager::ShowTipRoutine(std::string text) {
  UIGameScreen* screen = UIGameScreen::Ins;
  if (!screen) co_return;
  if (screen->txtTip) screen->txtTip->setText(text);
  if (screen->tipAnimator) screen->tipAnimator->play("Wow Text Perfect");
  co_await engine::wait(1.0f);
  if (UIGameScreen::Ins && UIGameScreen::Ins->tipAnimator)
    UIGameScreen::Ins->tipAnimator->play("Wow Text Normal");
}

// Coins on the cells of coin words come with the collectibles; nothing to lay out yet.
void MapManager::SetCoinAutoLayer() {}

// The hint button's idle nudge comes with the boosters; a trace only keeps the timer clear.
void MapManager::CheckShakeHint() { cancelInvoke("ShakeHint"); }
void MapManager::StopShakeHint() { cancelInvoke("ShakeHint"); }
