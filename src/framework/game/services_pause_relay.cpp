/*
 * Looks up the current game's services at each change and forwards the flag unchanged.
 */
#include "framework/game/services_pause_relay.h"

#include "framework/game/game_services.h"
#include "game/game_context.h"

void ServicesPauseRelay::onApplicationPause(bool paused) {
  GameContext::current().services().ApplicationPause(paused);
}
