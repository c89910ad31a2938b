// A test can build a whole game in a fresh context and throw it away: the components register
// in the context that is current while they live, and the outer one is left untouched.
#include "game/game_context.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_host.h"
#include "engine/engine_context.h"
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

// The privacy notice's answer: what waits for it runs once it is given, in order, and never
// after its owner went; once given, a new wait runs at once.
TEST(Consent, WaitingActionsRunWhenItIsGivenAndNotAfterTheirOwnerWent) {
  engine::EngineContext engine;
  Consent consent;
  ASSERT_FALSE(consent.given());
  std::vector<int> ran;
  Consent::Handle first = consent.whenGiven([&] { ran.push_back(1); });
  Consent::Handle gone = consent.whenGiven([&] { ran.push_back(2); });
  Consent::Handle third = consent.whenGiven([&] { ran.push_back(3); });
  gone.reset();
  EXPECT_TRUE(ran.empty());
  consent.give();
  consent.give();
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  Consent::Handle late = consent.whenGiven([&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
  // A later start reads the stored answer.
  engine::current().prefs.setInt("Policy", 1);
  EXPECT_TRUE(Consent().given());
}
