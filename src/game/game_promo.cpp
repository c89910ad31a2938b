/*
 * Ties the promotion manager to the game context for consent and for quiet moments.
 */
#include "game/game_promo.h"

#include "board/map_manager.h"
#include "game/game_context.h"

void GamePromo::start() {
  if (listUrl.empty()) return;
  fetchAfterConsent_ =
      GameContext::current().consent().whenGiven([this] { FetchPromoData(listUrl); });
}

bool GamePromo::isQuiet() const {
  const GameContext& game = GameContext::current();
  // A missing board counts as no level in play.
  const bool levelInPlay = game.board && game.board->isPlaying;
  return !levelInPlay && !game.adOnScreen;
}
