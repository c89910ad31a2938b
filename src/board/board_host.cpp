/*
 * Finds the board's host, or one shared do-nothing default without one.
 */
#include "board/board_host.h"

#include "game/game_context.h"

BoardHost& CurrentBoardHost() {
  static BoardHost quiet;
  BoardHost* host = GameContext::current().boardHost;
  return host ? *host : quiet;
}
