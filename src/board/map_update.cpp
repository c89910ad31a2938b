// The board's lifecycle and its per-frame work: the elastic line follows the finger and the
// seconds spent tracing are counted for the level's play time.
#include <cmath>

#include "board/map_manager.h"
#include "board/tutorial_hooks.h"
#include "engine/app.h"
#include "engine/engine_context.h"
#include "engine/input.h"
#include "engine/line_renderer.h"
#include "engine/log.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/view.h"
#include "game/game_context.h"
#include "game/game_tracking.h"

// Registers the board in the game context, where Ins finds it, and stretches the elastic line to
// the finger each frame. awake registers the board; onDestroy and the destructor take it back.
// While a trace runs, update depends on the wheel's press handlers: they fill lstBtnCharChoose and
// set the line's fixed end, and update moves the free end and counts the time.
MapManager* MapManager::Ins() { return GameContext::current().board; }

MapManager::MapManager() : tutorial(&TutorialHooks::none()) {}

MapManager::~MapManager() {
  // Another board may have registered itself since, so the entry is cleared only while it still
  // points here.
  if (GameContext::current().board == this) GameContext::current().board = nullptr;
}

void MapManager::awake() { GameContext::current().board = this; }

void MapManager::onDestroy() {
  if (GameContext::current().board == this) GameContext::current().board = nullptr;
}

void MapManager::start() {
  engine::Vec2 size =
      engine::current().app ? engine::current().app->screenSize() : engine::App::kDefaultCanvas;
  engine::log::plain("SIZE " + std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)));
  // One finger is followed: the engine's input routing ignores other touches while one is down.
  lstLevel.clear();
}

void MapManager::onDisable() {
  if (circle) circle->setScale(1.0f);
}

void MapManager::update() {
  if (!line2) return;
  auto hideElastic = [this] {
    line2->setPositionCount(2);
    line2->setPosition(0, {0, 0, 0});
    line2->setPosition(1, {0, 0, 0});
    line2->view()->setActive(false);
  };
  if (!isPlaying || !isMapLoaded) {
    hideElastic();
    // The unreported fraction of a second is dropped, so it cannot count toward the next stretch
    // of play.
    playTimeCount = 0;
    return;
  }
  if (txtChoose && haveLevel_ && txtChoose->text().size() >= level_.b.size()) {
    hideElastic();
    return;
  }
  if (lstBtnCharChoose.empty()) return;
  engine::Vec3 finger = engine::current().input.pointerWorldPosition(90);
  line2->setPosition(1, {finger.x, finger.y, 90});
  playTimeCount += engine::current().time.deltaTime();
  if (playTimeCount > 1.0f) {
    // Whole seconds are reported and the rest is kept: 1.02 reports 1 and leaves 0.02, and a long
    // frame that reaches 2.3 reports 2 and leaves 0.3.
    float whole = std::floor(playTimeCount);
    GameContext::current().tracking().AddPlayTime(isDailyPuzzle ? -1 : lv, static_cast<int>(whole));
    playTimeCount -= whole;
  }
}
