// Finishing words whose letters are all shown (after restore and booster reveals) and the
// praise banner.
#include "board/board_host.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/text.h"

void MapManager::CheckWordHint() {
  bool leftOnce = false;
  bool highlightOnce = false;
  for (size_t i = 0; i < play_.answers().size(); ++i) {
    const InfoWord& w = play_.answers()[i];
    if (w.isCheck) continue;
    std::vector<Cell*> cells = CellsOf(w);
    bool allShown = cells.size() == w.word.size();
    for (const Cell* c : cells) allShown = allShown && c->isCheck();
    if (allShown) {
      for (size_t k = 0; k < cells.size(); ++k) cells[k]->SetText(w.word.substr(k, 1));
      if (isDailyPuzzle)
        for (Cell* c : cells) c->SetCollectButterfly();  // counted now or by the reveal's step
      play_.MarkShown(static_cast<int>(i));
    } else if (isDailyPuzzle) {
      // A booster showed the butterfly's letter without finishing its word: it flies off.
      for (Cell* c : cells)
        if (c->isButterfly && c->isCheck()) c->SetHintButterfly();
    }
    int lastUnfound = -1;
    int n = play_.Unfound(&lastUnfound);
    engine::log::plain("num " + std::to_string(n));
    // One pass leaves the controls and starts the highlight at most once.
    if (n == 0 && !leftOnce) {
      ControlsLeave();
      leftOnce = true;
    }
    if (n == 1 && !highlightOnce) {
      startRoutine(WordFinalRoutine(play_.answers()[static_cast<size_t>(lastUnfound)]));
      highlightOnce = true;
    }
  }
}

void MapManager::ShowTip(std::string text) { startRoutine(ShowTipRoutine(std::move(text))); }

engine::Routine MapManager::ShowTipRoutine(std::string text) {
  if (!CurrentBoardHost().HasTip()) co_return;
  CurrentBoardHost().ShowTip(text);
  co_await engine::wait(1.0f);
  CurrentBoardHost().HideTip();
}
