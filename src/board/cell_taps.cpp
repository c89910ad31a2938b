// A tap on a grid cell: the bull's-eye shot on a target, a found word's definition elsewhere.
// The handler is switched off on every other cell, so a hidden cell never takes a press.
#include "board/board_host.h"
#include "board/cell.h"
#include "board/map_manager.h"
#include "engine/button.h"

void Cell::OnTap() {
  if (shotTarget_) {
    CellHintClick();
    return;
  }
  MapManager* board = owner();
  // The shot's mode owns the grid while it is open, and a level's end sequence is not to be
  // interrupted by a card.
  if (!inFoundWord_ || !board || board->BullseyeModeOpen() || !board->isPlaying) return;
  std::vector<std::string> words = board->FoundWordsAt(this);
  if (!words.empty()) CurrentBoardHost().ShowDefinitions(words);
}

void Cell::setFoundWordTap(bool on) {
  inFoundWord_ = on;
  applyTapHandler();
}

void Cell::applyTapHandler() {
  if (!btnHintClick) return;
  // Switched off outright, not only made inert: an inert button still takes the press, and a
  // hidden cell at scale 0 would then swallow presses meant for the wheel.
  const bool on = shotTarget_ || inFoundWord_;
  btnHintClick->interactable = on;
  btnHintClick->setEnabled(on);
}
