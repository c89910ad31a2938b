/*
 * Passes each pause or resume on to the current game's services.
 */
#include "game/services_pause_relay.h"

#include "game/game_context.h"
#include "game/game_services.h"

void ServicesPauseRelay::onApplicationPause(bool paused) {
  GameContext::current().services().ApplicationPause(paused);
}
