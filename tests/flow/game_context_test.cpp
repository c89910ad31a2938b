// A test can build a whole game in a fresh context and throw it away: the components register
// in the context that is current while they live, and the outer one is left untouched.
#include "game/game_context.h"

#include <gtest/gtest.h>

#include "board/board_host.h"
#include "flow_fixture.h"
#include "ui/ui_controller.h"

namespace {

TEST_F(FlowTest, TheGameRegistersInTheCurrentContextAndLeavesTheOuterOneAlone) {
  GameContext& outer = GameContext::current();
  auto fresh = std::make_unique<GameContext>();
  boot();
  h->runFrames(2);
  EXPECT_EQ(&GameContext::current(), fresh.get());
  EXPECT_EQ(MapManager::Ins(), game.board);
  EXPECT_EQ(UIController::Ins(), game.ui);
  EXPECT_EQ(GameContext::current().sound, game.sound);
  EXPECT_EQ(fresh->boardHost, static_cast<BoardHost*>(game.ui));
  EXPECT_EQ(outer.board, nullptr);
  EXPECT_EQ(outer.controller, nullptr);
  h.reset();  // the scene goes and clears its slots
  EXPECT_EQ(fresh->board, nullptr);
  EXPECT_EQ(fresh->controller, nullptr);
  EXPECT_EQ(fresh->boardHost, nullptr);
  fresh.reset();
  EXPECT_EQ(&GameContext::current(), &outer);
}

}  // namespace
