#pragma once
// A fresh engine and game for one test: an empty in-memory prefs store, no components, the
// packaged resource roots. Both become current when made and are thrown away with it, so a
// test leaves nothing behind for the next. Make it before anything that uses them.
#include "engine/engine_context.h"
#include "game/game_context.h"

namespace test {

struct FreshGame {
  engine::EngineContext engine;
  GameContext game;
};

}  // namespace test
