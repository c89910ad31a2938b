// The board's side of the collectibles: the coins' drawing layer, where the daily puzzle's
// butterfly lands next, the count of answered words without it (and the tip it triggers), the
// daily progress bar with its three star marks, and the shading the tutorials focus with.
#include <algorithm>
#include <cstdlib>

#include "board/cell.h"
#include "board/map_manager.h"
#include "board/model/grid.h"
#include "board/tutorial_hooks.h"
#include "engine/engine_context.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/prefs_store.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/view.h"

namespace {

// Null is allowed, so callers can pass optional views and star slots without testing them first.
void show(engine::View* v, bool on) {
  if (v) v->setActive(on);
}

}  // namespace

// The layer is one above the zone's own sorting order, or 1 when there is no zone or it carries no
// order.
void MapManager::SetCoinAutoLayer() {
  // At a level load the answer cells are not known yet (their letters come 0.3 s later), so
  // every cell of the grid gets the layer; coins only ever show on answer cells.
  const int order = (zone && zone->sortingOrder() ? *zone->sortingOrder() : 0) + 1;
  for (Cell* c : lstCellAll)
    if (c->coin) c->coin->setSortingOrder(order);
}

// --- Open words --------------------------------------------------------------------------------

const InfoWord* MapManager::FirstOpenWord() const {
  // A negative index means every answer is found, and callers get null. Otherwise the pointer
  // leads into the answer list held by play_, so use it at once rather than keep it.
  const int open = play_.FirstOpen();
  return open < 0 ? nullptr : &play_.answers()[static_cast<size_t>(open)];
}

// The daily hint takes its target from here too: HintRandom asks once for the cell to save and
// HintRandomDailyPuzzle asks again, and both must get the same cell, so nothing may be revealed
// between the two calls.
Cell* MapManager::FirstOpenCell() {
  const int square = model::ButterflySquare(GridState());
  return square < 0 ? nullptr : lstCellAll[static_cast<size_t>(square)];
}

// --- Butterflies ---------------------------------------------------------------------------------

void MapManager::SetRandomButterfly() {
  // The generation is captured now and compared when the call fires half a second later, so a
  // butterfly scheduled before generation_ changed is dropped instead of landing on a different
  // board.
  const int generation = generation_;
  invoke("SetButterflyToCell", 0.5f, [this, generation] {
    if (generation == generation_) SetButterflyToCell();
  });
}

void MapManager::SetButterflyToCell() {
  if (Cell* c = FirstOpenCell()) c->SetButterflyRandom();
}

// Only the count moves here, in play_ and in the store. The bar follows later, when the cell's
// butterfly lands and calls SetProgressBar; SetProgressStart reads the same key back.
int MapManager::CatchButterfly() {
  const int caught = play_.CatchButterfly();
  engine::current().prefs.setInt("DailyButerCollect", caught);
  return caught;
}

// This has to run before the word's cells give up their butterfly: TakeButterfly clears
// isButterfly, and the word that caught it would then count as a miss.
void MapManager::CheckNumWordNoButter(const InfoWord& word) {
  if (!isDailyPuzzle) return;
  bool held = false;
  for (const Cell* c : CellsOf(word)) held = held || c->isButterfly;
  if (held) {
    demWordNoButter = 0;
    return;
  }
  ++demWordNoButter;
  // Misses must be consecutive: two words without a butterfly, then one with it, put the count
  // back to 0. The count is not reset here when the tip is scheduled.
  if (demWordNoButter >= 3) {
    const int generation = generation_;
    invoke("ShowTip3WordNoButter", 0.5f, [this, generation] {
      if (generation == generation_) ShowTip3WordNoButter();
    });
  }
}

void MapManager::ShowTip3WordNoButter() { tutorial->PlayTip3WordNoButter(); }

// --- Progress bar
// ------------------------------------------------------------------------------------

MapManager::StarThresholds MapManager::StarThresholdsFor(int n) {
  // The last star stands three words short of the total, and the others at one and two times a
  // third of that, rounded down. With 20 words t3 is 17, t1 is 17 / 3 = 5 and t2 is 10.
  const int t3 = n - 3;
  const int t1 = t3 / 3;
  return {t1, 2 * t1, t3};
}

int MapManager::StarsReached() const {
  const StarThresholds t = StarThresholdsFor(totalWords);
  return (butterflyCollect >= t.t1 ? 1 : 0) + (butterflyCollect >= t.t2 ? 1 : 0) +
         (butterflyCollect >= t.t3 ? 1 : 0);
}

void MapManager::PlaceProgressMarks() {
  // One word's share of the bar. With a distance of 600 and 20 words it is 30, so the mark for 5
  // sits 150 past startPoint; with no words every mark falls on startPoint.
  const float unit = totalWords > 0 ? distance / static_cast<float>(totalWords) : 0.0f;
  auto xAt = [&](int count) { return startPoint + std::abs(unit * static_cast<float>(count)); };
  if (objPosMoveButter) {
    // The landing point takes the first star's height when there is one, and its own otherwise.
    // SetButterflyMoveOut aims the flight at this view.
    const float y = lstStar.empty() || !lstStar[0] ? objPosMoveButter->localPosition().y
                                                   : lstStar[0]->localPosition().y;
    objPosMoveButter->setLocalPosition(xAt(butterflyCollect), y);
  }
  const StarThresholds t = StarThresholdsFor(totalWords);
  const int marks[3] = {t.t1, t.t2, t.t3};
  for (size_t k = 0; k < 3; ++k) {
    if (k < lstStar.size() && lstStar[k]) {
      engine::View* star = lstStar[k];
      star->setLocalPosition(xAt(marks[k]), star->localPosition().y);
      if (auto* label = star->getComponentInChildren<engine::Text>(true))
        label->setText(std::to_string(marks[k]));
    }
    if (k < lstStarCollect.size() && lstStarCollect[k]) {
      engine::View* lit = lstStarCollect[k];
      lit->setLocalPosition(xAt(marks[k]), lit->localPosition().y);
    }
  }
}

void MapManager::SetProgressStart() {
  for (engine::View* lit : lstStarCollect) show(lit, false);
  if (groupStarResult) groupStarResult->setScale(1.0f);
  for (size_t k = 0; k < lstStarResult.size(); ++k) {
    engine::View* star = lstStarResult[k];
    if (!star) continue;
    if (k < lstPosStarResult.size() && lstPosStarResult[k])
      star->setLocalPosition(lstPosStarResult[k]->localPosition());
    star->setActive(false);
    star->setScale(0.6f);
  }
  show(groupStarResult, false);

  // The stored count is read before the caption, the fill and the marks, which are all drawn from
  // butterflyCollect.
  play_.ReadDailyProgress(engine::current().prefs.getInt("DailyButerCollect", 0));
  if (txtCount) txtCount->setText(std::to_string(butterflyCollect));
  if (progress) {
    engine::tween::kill(progress);
    progress->fillAmount = 0;
    const float fill = totalWords > 0 ? static_cast<float>(butterflyCollect) / totalWords : 0.0f;
    engine::tween::fillAmount(progress, std::clamp(fill, 0.0f, 1.0f), 0.2f);
  }
  PlaceProgressMarks();
  // Stars already earned are lit at once, without the particle burst that SetProgressBar plays for
  // a new one.
  const int reached = StarsReached();
  for (int k = 0; k < reached && k < static_cast<int>(lstStarCollect.size()); ++k)
    show(lstStarCollect[static_cast<size_t>(k)], true);
}

void MapManager::SetProgressBar() {
  if (txtCount) txtCount->setText(std::to_string(butterflyCollect));
  PlaceProgressMarks();
  auto lightStars = [this] {
    // Capped to the list's size because the value is used as an index below.
    const int reached = std::min(StarsReached(), static_cast<int>(lstStarCollect.size()));
    if (reached == 0) return;
    engine::View* highest = lstStarCollect[static_cast<size_t>(reached - 1)];
    // The burst plays only while the highest reached star is still dark, so this test must come
    // before the loop that lights it. With 20 words the fifth butterfly sets it off, and the sixth
    // finds the star lit and does not.
    if (highest && !highest->activeSelf() && starEff) {
      starEff->view()->setWorldPosition(highest->worldPosition());
      starEff->play();
    }
    for (int k = 0; k < reached; ++k) show(lstStarCollect[static_cast<size_t>(k)], true);
  };
  if (!progress) {
    lightStars();
    return;
  }
  // A second landing within 0.2 s replaces the running fill, so two tweens never pull at the same
  // bar.
  engine::tween::kill(progress);
  const float fill = totalWords > 0 ? static_cast<float>(butterflyCollect) / totalWords : 0.0f;
  engine::tween::fillAmount(progress, std::clamp(fill, 0.0f, 1.0f), 0.2f).onComplete(lightStars);
}

// --- Tutorial focus ------------------------------------------------------------------------------

void MapManager::ShadeAllAnswerCells() {
  // Squares where words cross are visited twice, which changes nothing, as the same shade is set
  // again.
  for (const InfoWord& w : play_.answers()) {
    for (Cell* c : CellsOf(w)) {
      if (!c->imgShadow) continue;
      engine::tween::kill(c->imgShadow);
      c->imgShadow->color = engine::Color::black().withAlpha(0.5f);
      c->imgShadow->view()->setActive(true);
    }
  }
}

// Shading comes first and the open word is cleared afterwards, so its squares shared with other
// words end up clear as well.
void MapManager::SetFocusWord() {
  ShadeAllAnswerCells();
  if (const InfoWord* w = FirstOpenWord())
    for (Cell* c : CellsOf(*w)) c->OffShadow();
}

void MapManager::SetFocusWordCoin() {
  ShadeAllAnswerCells();
  const InfoWord* w = FirstOpenWord();
  // When the first open word is not a coin word, nothing is cleared and all the answers stay
  // shaded until SetUnFocusWord.
  if (w && w->IsCoin())
    for (Cell* c : CellsOf(*w)) c->OffShadow();
}

void MapManager::SetUnFocusWord() {
  for (Cell* c : lstCellAnswer) c->OffShadow();
}

// Raised, a butterfly has order 8, above even a coin in flight at 7; lowered, it has 5, above a
// landed coin at 4.
void MapManager::SetButterLayerUp() {
  for (Cell* c : lstCellAnswer) c->UpLayerButter();
}

void MapManager::SetButterLayerDown() {
  for (Cell* c : lstCellAnswer) c->DownLayerButter();
}
