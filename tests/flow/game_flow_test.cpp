// The level-to-level flow of the game scene: Play opens the pointer level, a completed level
// shows the level complete screen and Next opens the next one, and Escape leaves the level
// for the main screen, from where Play reopens it with its found words restored. Also the
// notices' slides.
#include "engine/image.h"
#include "engine/text.h"
#include "engine/time.h"
#include "engine/view.h"
#include "flow_fixture.h"
#include "ui/ui_controller.h"
#include "ui/ui_game_screen.h"

namespace {

TEST_F(FlowTest, PlayOpensThePointerLevelAndTheScreenFadesIn) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 1, 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  EXPECT_TRUE(game.ui->mainScreen->activeInHierarchy());
  EXPECT_FALSE(game.ui->gameScreen->activeInHierarchy());
  EXPECT_FALSE(game.board->isPlaying);
  h->runFor(0.7);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->lv, 1);
  EXPECT_EQ(game.board->levelShow, 2);
  EXPECT_EQ(game.board->txtLevel->text(), "LEVEL 2");
  EXPECT_FLOAT_EQ(game.game->bg->color.a, 1.0f);
  // The back button has slid in from the left anchor; the main screen has gone.
  h->runFor(0.5);
  EXPECT_NEAR(game.ui->btnBackGame->localPosition().x, game.ui->posOutLeft->localPosition().x + 150,
              0.5);
  EXPECT_NEAR(game.game->btnSwap->localPosition().x, game.game->posLeftIn->localPosition().x, 0.5);
  EXPECT_FALSE(game.ui->mainScreen->activeSelf());
  EXPECT_GE(played(SoundEffect::LevelStart), 1);
}

TEST_F(FlowTest, ACompletedLevelShowsTheCompleteScreenAndNextOpensTheNextLevel) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  pointAt(0, 2, 0, 4);  // the first SUN level of Noon, in the middle of its member
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  h->runFor(0.7);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  trace("SUN");
  ASSERT_TRUE(h->runUntil([this] { return !game.board->isPlaying; }, 2.0));
  ASSERT_TRUE(h->runUntil([this] { return game.ui->completeScreen->activeInHierarchy(); }, 3.0));
  EXPECT_FALSE(game.ui->gameScreen->activeInHierarchy());
  EXPECT_EQ(prefs().getInt("LevelShow", 1), 5);
  EXPECT_EQ(game.board->levelShow, 4);  // nothing opens by itself

  h->runFor(2.0);
  const int opened = game.board->levelGeneration();
  game.ui->BtnNextLevelOnClick();
  // The old level's flags still read "playable" until the next level has opened.
  ASSERT_TRUE(h->runUntil([&] { return game.board->levelGeneration() != opened; }, 1.0));
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->idgroup, 2);
  EXPECT_EQ(game.board->lv, 1);
  EXPECT_EQ(game.board->levelShow, 5);
  EXPECT_TRUE(game.ui->gameScreen->activeInHierarchy());
  h->runFor(0.5);
  EXPECT_FALSE(game.ui->completeScreen->activeSelf());  // hidden 0.3 s after Next
}

TEST_F(FlowTest, EscapeLeavesTheLevelForTheMainScreenAndPlayRestoresItsWords) {
  prefs().setInt("Policy", 1);
  prefs().setInt("Tut1", 2);
  pointAt(0, 1, 1, 2);
  boot();
  ASSERT_TRUE(h->runUntil([this] { return game.ui->isLoaded(); }, 3.5));
  h->runFor(0.7);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  trace("EAT");
  h->runFor(1.2);

  // With the finger down on the wheel it calls the trace off; the release judges nothing.
  trace("TEA", false);
  h->pressKey(engine::Key::Escape);
  EXPECT_TRUE(game.board->isPlaying);
  h->release();
  h->runFor(1.2);
  trace("TEA");
  h->runFor(1.2);

  h->pressKey(engine::Key::Escape);
  EXPECT_FALSE(game.board->isPlaying);
  ASSERT_TRUE(h->runUntil([this] { return game.ui->mainScreen->activeInHierarchy(); }, 2.0));
  EXPECT_FALSE(game.ui->gameScreen->activeSelf());
  h->runFor(1.0);
  h->tap(game.ui->btnPlay);
  ASSERT_TRUE(waitPlayable());
  EXPECT_EQ(game.board->lv, 1);
  EXPECT_EQ(prefs().getString("MapPlaying"), "EAT,TEA,");
  int found = 0;
  for (const InfoWord& w : game.board->play().answers()) found += w.isCheck ? 1 : 0;
  EXPECT_EQ(found, 2);
}

TEST_F(FlowTest, NoticesDropInForTwoSecondsAndGoBack) {
  boot();
  h->runFrames(2);
  engine::View* notice = game.ui->LetterWarning;
  EXPECT_EQ(notice->localPosition(), (engine::Vec3{0, 195, 0}));
  game.ui->ShowLetterWarning("2");
  EXPECT_EQ(game.ui->txtLetterWarning->text(), "No 2 letter words");
  h->runFor(0.35);
  EXPECT_NEAR(notice->localPosition().y, 0, 0.01);
  h->runFor(1.9);
  EXPECT_NEAR(notice->localPosition().y, 0, 0.01);
  h->runFor(0.5);
  EXPECT_NEAR(notice->localPosition().y, 195, 0.01);

  game.ui->ShowBonusWordWarning();
  h->runFor(0.35);
  EXPECT_NEAR(game.ui->BonusWordWarning->localPosition().y, 0, 0.01);
}

}  // namespace
