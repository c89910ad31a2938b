#include "bot/autoplay_definitions.h"

#include "board/cell.h"
#include "board/map_manager.h"
#include "bot/autoplay_boosters.h"
#include "engine/view.h"
#include "ui/definition_card.h"
#include "ui/ui_controller.h"

namespace autoplay {
namespace {

constexpr float kReadingTime = 1.5f;  // game seconds the card stays up
constexpr float kCardWait = 0.5f;     // a card that has not opened by then will not

bool boardIdle(const MapManager& board) {
  return board.isPlaying && board.isMapLoaded && !board.isChoosing && !board.isCheckWord &&
         !board.isWordTrue && !board.BullseyeModeOpen();
}

}  // namespace

engine::Routine LookUpFoundWord(Scene scene, std::function<bool()> timedOut) {
  MapManager* board = scene.board;
  UIController* ui = scene.ui;
  DefinitionCard* card = ui ? ui->definitionCard : nullptr;
  if (!board || !card) co_return;
  co_await engine::until(
      [board, &timedOut] { return boardIdle(*board) || !board->isPlaying || timedOut(); });
  if (!board->isPlaying) co_return;
  Cell* square = nullptr;
  for (Cell* c : board->lstCellAnswer)
    if (c->InFoundWord() && c->view()->activeInHierarchy()) {
      square = c;
      break;
    }
  if (!square || timedOut()) co_return;
  co_await Tap(square->view());
  co_await engine::wait(kCardWait);
  if (!card->IsOpen()) co_return;
  co_await engine::wait(kReadingTime);
  co_await Tap(card->view());  // the card's middle: the backdrop closes it
}

}  // namespace autoplay
